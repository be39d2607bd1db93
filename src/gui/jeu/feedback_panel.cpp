// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "jeu/feedback_panel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "cahier/notebook_view.h"
#include "exercise/conversion.h"
#include "feedback/hints.h"
#include "jeu/jeu.h"
#include "jeu/solution_plot.h"
#include "ui/message_box.h"
#include "ui/window_keys.h"

namespace {

// The panel paints its text with each quotation held on one line, and keeps
// the message itself as its text.
class QuotingLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override {
    // A hint with underlined words is rich text, laid out by the label.
    if (textFormat() == Qt::RichText) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const int m = margin();
    const QRect room = contentsRect().adjusted(m, m, -m, -m);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    painter.drawText(room, static_cast<int>(alignment()) | Qt::TextWordWrap,
                     FeedbackPanel::AsLaidOut(text()));
  }
};

}  // namespace

// Each quotation « … » held on one line: a word joiner (U+2060, invisible)
// between its characters forbids a break after the "-" of "-960" or the ":"
// of "20:(-2)". A quotation too long for a narrow column may still break at
// its spaces.
QString FeedbackPanel::AsLaidOut(const QString& text) {
  constexpr int kLongest = 18;
  const QChar joiner(0x2060);
  QString shown;
  shown.reserve(text.size() * 2);
  for (int i = 0; i < text.size(); ++i) {
    const int end = text[i] == QChar(0x00AB) ? text.indexOf(QChar(0x00BB), i) : -1;
    if (end < 0) {
      shown += text[i];
      continue;
    }
    // What stands between "« " and " »".
    const bool longQuote = end - i - 3 > kLongest;
    for (int j = i; j <= end; ++j) {
      // Qt still breaks after a plain space that a joiner follows: a short
      // quotation's spaces are shown as no-break ones, which look the same.
      shown += !longQuote && text[j] == QLatin1Char(' ') ? QChar(0x00A0) : text[j];
      // Never between the two halves of a character outside the BMP.
      const bool split = text[j].isHighSurrogate();
      if (j < end && !split && !(longQuote && text[j] == QLatin1Char(' '))) shown += joiner;
    }
    i = end;
  }
  return shown;
}

namespace {

// The panel's title, above it in the side column.
constexpr int kTitleHeight = 30;

}  // namespace

FeedbackPanel::FeedbackPanel(QWidget* client) : QObject(client) {
  hintButton_ = new QPushButton(QStringLiteral("&Indice"), client);
  hintButton_->setObjectName(QStringLiteral("indice"));
  hintButton_->setFixedHeight(33);
  hintButton_->setAccessibleName(QStringLiteral("Indice"));
  hintButton_->setAccessibleDescription(QStringLiteral(
      "Donne un indice pour l'étape en cours\u00a0: la méthode, puis une aide propre à ce système, "
      "puis la réponse attendue. Raccourci\u00a0: Alt+I."));
  // A click keeps the focus in the answer being typed; Tab and Alt+I still reach it.
  hintButton_->setFocusPolicy(Qt::TabFocus);
  hintButton_->setAutoDefault(false);

  panel_ = new QuotingLabel(client);
  panel_->setObjectName(QStringLiteral("conseil"));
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

  // The title heads the panel, in its colours; the word of welcome stands
  // where the panel's text would, and follows its width on a narrow screen.
  title_ = new QLabel(QStringLiteral("Conseils"), client);
  title_->setObjectName(QStringLiteral("conseilTitre"));
  title_->setFixedHeight(kTitleHeight);
  QFont titleFont = font;
  titleFont.setBold(true);
  title_->setFont(titleFont);
  title_->setMargin(4);
  title_->setIndent(6);
  title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  title_->setBackgroundRole(QPalette::ToolTipBase);
  title_->setForegroundRole(QPalette::ToolTipText);
  title_->setAutoFillBackground(true);
  welcome_ = new QLabel(QStringLiteral("Cliquez sur «\u00a0Nouveau système\u00a0» pour commencer."),
                        panel_);
  welcome_->setObjectName(QStringLiteral("conseilAccueil"));
  welcome_->setWordWrap(true);
  welcome_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  welcome_->setFont(font);
  welcome_->setForegroundRole(QPalette::ToolTipText);
  // Where the panel's own text starts: inside its frame and its margin.
  ui::OnResize(panel_, [this] {
    const QRect room = panel_->contentsRect().adjusted(10, 10, -10, -10);
    welcome_->setGeometry(room);
  });
}

void FeedbackPanel::Restart() {
  started_ = true;
  remarkShown_ = false;
  Say("");
}

void FeedbackPanel::Refused(exercise::Row row, const exercise::Diagnosis& diagnosis) {
  remarkShown_ = false;
  Say(diagnosis.text);
  emit refusalRecorded(row, diagnosis.kind);
}

void FeedbackPanel::Accepted() {
  remarkShown_ = false;
  if (!panel_->text().isEmpty()) Say("");
}

void FeedbackPanel::Remark(const exercise::Diagnosis& diagnosis) {
  remarkShown_ = true;
  Say(diagnosis.text);
}

void FeedbackPanel::Notice(const QString& text) {
  remarkShown_ = true;
  Say(text.toStdString());
}

void FeedbackPanel::Restore(const QString& text) {
  Say(text.toStdString());
}

void FeedbackPanel::NoticeMarked(const QString& html, const QString& plain) {
  Notice(plain);
  // Every other text is plain, so that a "<" in an answer is shown as typed.
  panel_->setTextFormat(Qt::RichText);
  panel_->setText(html);
}

void FeedbackPanel::SetWelcomeWanted(bool wanted) {
  welcomeWanted_ = wanted;
  welcome_->setVisible(welcomeWanted_ && !started_ && panel_->text().isEmpty());
}

void FeedbackPanel::ForgetRemark() {
  if (!remarkShown_) return;
  remarkShown_ = false;
  Say("");
}

void FeedbackPanel::ShowHint(const exercise::Exercise& ex, exercise::Row row, int equationIndex,
                             int level) {
  remarkShown_ = false;
  Say(exercise::Hint(ex, row, equationIndex, level));
  emit hintShown(row, level);
}

void FeedbackPanel::Say(const std::string& text) {
  const QString shown = QString::fromStdString(text);
  panel_->setTextFormat(Qt::PlainText);
  panel_->setText(shown);
  // Before the first exercise, the word of welcome stands where no feedback does.
  welcome_->setVisible(welcomeWanted_ && !started_ && shown.isEmpty());
  // The accessible name stays "Conseil"; the text itself is the description,
  // and a screen reader is told that it changed, and alerted to read it.
  panel_->setAccessibleDescription(shown);
  QAccessibleEvent changed(panel_, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
  if (!shown.isEmpty()) {
    QAccessibleEvent alert(panel_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
  }
  emit announced(shown);
}

// --- The window's side of the feedback ---------------------------------------------

void Tfm::BuildFeedback() {
  feedback_ = new FeedbackPanel(client_);
  plot_ = jeu::AddSolutionPlot(*this);
  // The side column comes after the described controls in the focus chain.
  QWidget::setTabOrder(Button12, feedback_->hintButton());
  connect(feedback_->hintButton(), &QPushButton::clicked, this, [this] {
    ui::RunHandler(dialogs_, this, [&] { IndiceClick(feedback_->hintButton()); });
  });
}

void Tfm::IndiceClick(QObject*) {
  if (cahier::NotebookHint(*this)) return;
  const exercise::Row row = progress_.row();
  feedback_->ShowHint(progress_.exercise(), row, progress_.equation(), session_.NextHint(row));
}

exercise::Diagnosis Tfm::DiagnoseRefusal(exercise::Row row) const {
  using exercise::Row;
  const auto text = [](const QLineEdit* edit) { return edit->text().toStdString(); };
  std::vector<std::string> typed;
  if (row == Row::Multipliers) {
    typed =
        exercise::MultiplierAnswer(progress_.ticked(1), text(co1), progress_.ticked(2), text(co2));
  } else if (row == Row::Operation) {
    typed = {RG1->itemIndex() == 0 ? "0" : "1"};
  } else {
    for (const QLineEdit* edit : EditsOf(row)) typed.push_back(text(edit));
  }
  return exercise::Diagnose(progress_.exercise(), row, progress_.equation(), typed,
                            session_.told());
}

void Tfm::ExplainCalculation() {
  // The operands as "=" read them: the second first, as its error is the one reported.
  for (const QLineEdit* operand : {Edit2, Edit1}) {
    try {
      exercise::StrToInt(operand->text().toStdString());
    } catch (const exercise::ConversionError&) {
      feedback_->Remark(exercise::DiagnoseConversion(operand->text().toStdString()));
      return;
    }
  }
  const std::optional<exercise::Diagnosis> remark = exercise::CalculatorRemark(
      operator_.toStdString(), exercise::StrToInt(Edit1->text().toStdString()),
      exercise::StrToInt(Edit2->text().toStdString()));
  if (remark) {
    feedback_->Remark(*remark);
  } else {
    feedback_->ForgetRemark();
  }
}
