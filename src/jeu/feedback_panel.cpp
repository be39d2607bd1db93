#include "jeu/feedback_panel.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "exercise/hints.h"

namespace {

// The side column, right of the described controls (which end at x 1001).
constexpr QRect kHintButton(1188, 8, 160, 33);
constexpr QRect kPanel(1016, 48, 332, 584);

int Index(exercise::Row row) {
  return static_cast<int>(row);
}

}  // namespace

FeedbackPanel::FeedbackPanel(QWidget* client) : QObject(client) {
  hintButton_ = new QPushButton(QStringLiteral("&Indice"), client);
  hintButton_->setObjectName(QStringLiteral("indice"));
  hintButton_->setGeometry(kHintButton);
  hintButton_->setAccessibleName(QStringLiteral("Indice"));
  hintButton_->setAccessibleDescription(QStringLiteral(
      "Donne un indice pour l'étape en cours : la méthode, puis une aide propre à ce système, "
      "puis la réponse attendue. Raccourci : Alt+I."));
  // A click keeps the focus in the answer being typed; Tab and Alt+I still reach it.
  hintButton_->setFocusPolicy(Qt::TabFocus);
  hintButton_->setAutoDefault(false);

  panel_ = new QLabel(client);
  panel_->setObjectName(QStringLiteral("conseil"));
  panel_->setGeometry(kPanel);
  panel_->setTextFormat(Qt::PlainText);
  panel_->setWordWrap(true);
  panel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  panel_->setFrameShape(QFrame::StyledPanel);
  panel_->setFrameShadow(QFrame::Sunken);
  panel_->setMargin(10);
  // A plain, large face reads better in a long sentence than the form's own.
  QFont font = panel_->font();
  font.setFamily(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(17);
  font.setItalic(false);
  font.setBold(false);
  panel_->setFont(font);
  // Set apart from the exercise by the light background of a tooltip.
  panel_->setBackgroundRole(QPalette::ToolTipBase);
  panel_->setForegroundRole(QPalette::ToolTipText);
  panel_->setAutoFillBackground(true);
  panel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  panel_->setAccessibleName(QStringLiteral("Conseil"));
}

void FeedbackPanel::Restart() {
  record_ = FeedbackRecord{};
  hintRow_ = exercise::Row::None;
  hintLevel_ = 0;
  Say("");
}

void FeedbackPanel::Refused(exercise::Row row, const exercise::Diagnosis& diagnosis) {
  ++record_.refusals[Index(row)];
  record_.diagnoses.push_back({row, diagnosis.kind});
  Say(diagnosis.text);
  emit refusalRecorded(row, diagnosis.kind);
}

void FeedbackPanel::Remark(const exercise::Diagnosis& diagnosis) {
  Say(diagnosis.text);
}

void FeedbackPanel::ShowHint(const exercise::Exercise& ex, exercise::Row row, int equationIndex) {
  if (row != hintRow_) {
    hintRow_ = row;
    hintLevel_ = 0;
  }
  hintLevel_ = std::min(hintLevel_ + 1, exercise::kHintLevels);
  ++record_.hints[Index(row)];
  Say(exercise::Hint(ex, row, equationIndex, hintLevel_));
  emit hintShown(row, hintLevel_);
}

void FeedbackPanel::Say(const std::string& text) {
  const QString shown = QString::fromStdString(text);
  panel_->setText(shown);
  // The accessible name stays "Conseil"; the text itself is the description,
  // and a screen reader is told that it changed, and alerted to read it.
  panel_->setAccessibleDescription(shown);
  QAccessibleEvent changed(panel_, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
  if (!shown.isEmpty()) {
    QAccessibleEvent alert(panel_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
  }
}
