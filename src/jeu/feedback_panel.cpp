// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "jeu/feedback_panel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "exercise/conversion.h"
#include "feedback/hints.h"
#include "jeu/jeu.h"
#include "jeu/solution_plot.h"
#include "ui/message_box.h"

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

  panel_ = new QLabel(client);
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
}

void FeedbackPanel::Restart() {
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
  emit announced(shown);
}

// --- The window's side of the feedback ---------------------------------------------

void Tfm::BuildFeedback() {
  feedback_ = new FeedbackPanel(client_);
  plot_ = jeu::AddSolutionPlot(*this);
  // The side column comes after the described controls in the focus chain.
  QWidget::setTabOrder(Button12, feedback_->hintButton());
  connect(feedback_->hintButton(), &QPushButton::clicked, this,
          [this] { ui::RunHandler(this, [&] { IndiceClick(feedback_->hintButton()); }); });
}

void Tfm::IndiceClick(QObject*) {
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
