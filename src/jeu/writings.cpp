// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "jeu/writings.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

#include "feedback/diagnosis.h"
#include "feedback/reading.h"
#include "feedback/writing.h"
#include "jeu/jeu.h"

namespace jeu {

namespace {

// « text », with the no-break spaces French puts inside the quotes, and cut
// short so that a long paste cannot fill the box.
QString Quoted(const QString& text) {
  constexpr int kLongest = 40;
  const QString shown = text.size() > kLongest ? text.left(kLongest) + QChar(0x2026) : text;
  return QStringLiteral("«\u00a0%1\u00a0»").arg(shown);
}

}  // namespace

bool EquivalentWritingsAccepted(const QWidget& form) {
  const auto* action = form.findChild<QAction*>(QLatin1String(kEquivalentWritingsAction));
  return action != nullptr && action->isChecked();
}

QString ErrorReportFor(const QWidget& form, const exercise::PlatformError& error,
                       std::initializer_list<const QLineEdit*> read) {
  if (!EquivalentWritingsAccepted(form)) return QString::fromUtf8(error.what());
  if (dynamic_cast<const exercise::DivisionByZero*>(&error) != nullptr) {
    return QStringLiteral("Division par zéro\u00a0: impossible.");
  }
  for (const QLineEdit* edit : read) {
    if (edit == nullptr) continue;
    const std::string text = edit->text().toStdString();
    switch (exercise::DiagnoseConversion(text).kind) {
      case exercise::DiagnosisKind::Correct:
        continue;  // read without error: the next one failed
      case exercise::DiagnosisKind::ConversionEmpty:
        return QStringLiteral("La case est vide\u00a0: écrivez un nombre entier.");
      case exercise::DiagnosisKind::ConversionSpace:
        return QStringLiteral("%1 contient un espace\u00a0: un nombre entier s'écrit sans espace.")
            .arg(Quoted(edit->text()));
      case exercise::DiagnosisKind::ConversionTooLarge:
        return QStringLiteral("%1 est un nombre trop grand.").arg(Quoted(edit->text()));
      default:
        return QStringLiteral("%1 n'est pas un nombre entier.").arg(Quoted(edit->text()));
    }
  }
  return QStringLiteral("Ce n'est pas un nombre entier.");
}

QString RightButWrittenOtherwise(const std::vector<std::string>& usual) {
  QStringList quoted;
  for (const std::string& text : usual) quoted << Quoted(QString::fromStdString(text));
  QString list = quoted.join(QStringLiteral(", "));
  if (quoted.size() > 1) {
    list = quoted.mid(0, quoted.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") +
           quoted.last();
  }
  return QStringLiteral("Juste. On l'écrit d'habitude\u00a0: %1.").arg(list);
}

}  // namespace jeu

bool Tfm::AcceptWriting(exercise::Row row) {
  if (!jeu::EquivalentWritingsAccepted(*this)) return false;
  // The multipliers have their own acceptance (AcceptWrittenMultipliers).
  if (row == exercise::Row::Multipliers) return false;
  const std::vector<QLineEdit*> edits = EditsOf(row);
  if (edits.empty()) return false;
  std::vector<std::string> typed;
  for (const QLineEdit* edit : edits) typed.push_back(edit->text().toStdString());
  std::vector<std::string> answer = typed;
  std::vector<std::string> usual;
  if (row == exercise::Row::Column) {
    const exercise::ColumnAnswer column = progress_.ExpectedColumn();
    usual = {column.x, column.y, column.rhs};
  } else {
    usual = {progress_.Expected(row)};
  }
  // The diagnosis looks at the first box that differs: each box found right
  // but written otherwise takes its usual writing, and the next one is looked
  // at, until the whole answer is right or a box holds a real mistake.
  std::vector<std::string> rewritten;
  for (std::size_t pass = 0; pass <= answer.size(); ++pass) {
    const exercise::Diagnosis d =
        exercise::Diagnose(progress_.exercise(), row, progress_.equation(), answer);
    if (d.kind == exercise::DiagnosisKind::Correct) break;
    const auto field = static_cast<std::size_t>(d.field);
    if (!exercise::IsRightButWrittenOtherwise(d.kind) || field >= answer.size() ||
        answer[field] == usual[field]) {
      return false;
    }
    answer[field] = usual[field];
    rewritten.push_back(usual[field]);
  }
  if (rewritten.empty()) return false;
  const exercise::Verdict verdict = row == exercise::Row::Column
                                        ? progress_.SubmitColumn({answer[0], answer[1], answer[2]})
                                        : progress_.Submit(answer[0]);
  if (!verdict.accepted()) return false;
  // The usual writing goes in the box before the step moves on (which may
  // hide or empty it), so that the pupil sees what was accepted.
  for (std::size_t i = 0; i < edits.size(); ++i) {
    if (answer[i] != typed[i]) edits[i]->setText(QString::fromStdString(answer[i]));
  }
  Accept(row, verdict.message);
  exercise::Diagnosis said;
  said.kind = exercise::DiagnosisKind::Correct;
  said.text = jeu::RightButWrittenOtherwise(rewritten).toStdString();
  feedback_->Remark(said);
  return true;
}

bool Tfm::AcceptWrittenMultipliers() {
  if (!jeu::EquivalentWritingsAccepted(*this)) return false;
  // A multiplier is read by the platform's conversion, which refuses "2 "
  // or "−3": their writing without spaces, typographic minus made plain.
  QLineEdit* const edits[2] = {co1, co2};
  const QCheckBox* const boxes[2] = {M1, M2};
  std::optional<std::string> multipliers[2];
  std::vector<std::string> rewritten;
  for (int i = 0; i < 2; ++i) {
    if (!boxes[i]->isChecked()) continue;
    const std::string typed = edits[i]->text().toStdString();
    const std::string usual = exercise::reading::Compacted(typed).text;
    try {
      exercise::StrToInt(usual);
    } catch (const exercise::ConversionError&) {
      return false;
    }
    multipliers[i] = usual;
    if (usual != typed) rewritten.push_back(usual);
  }
  if (rewritten.empty()) return false;
  const exercise::Verdict verdict = progress_.SubmitMultipliers(multipliers[0], multipliers[1]);
  // Written as usual, the multipliers still cancel nothing: the box the
  // pupil would have had without the choice says why it was refused.
  if (!verdict.accepted()) return false;
  for (int i = 0; i < 2; ++i) {
    if (multipliers[i]) edits[i]->setText(QString::fromStdString(*multipliers[i]));
  }
  Accept(exercise::Row::Multipliers, verdict.message);
  exercise::Diagnosis said;
  said.kind = exercise::DiagnosisKind::Correct;
  said.text = jeu::RightButWrittenOtherwise(rewritten).toStdString();
  feedback_->Remark(said);
  return true;
}
