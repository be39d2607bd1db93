// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "jeu/system_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "exercise/system_reader.h"
#include "jeu/accessibility.h"
#include "ui/message_box.h"

namespace jeu {

namespace {

// The edits' width fits the widest equation within the bounds, with room
// for the spaces people type between terms.
constexpr int kEditMinimumWidth = 320;
constexpr int kMaxLength = 80;

// The system the dialog gives as its example, in its sentence and as the
// edits' placeholders: one it accepts, with its terms out of order and a
// leading minus sign, as a book may print them.
const char kExampleFirst[] = "3x+5y=-9";
const char kExampleSecond[] = "-7y+6x=33";

QLineEdit* MakeEdit(QWidget* parent, const QString& name, const QString& accessibleName,
                    const char* example) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setAccessibleName(accessibleName);
  edit->setAccessibleDescription(
      QStringLiteral("Une équation en x et y, par exemple %3\u00a0; coefficients entiers de "
                     "-%1 à %1, second membre de -%2 à %2.")
          .arg(exercise::kTypedCoefficientMax)
          .arg(exercise::kTypedRightHandSideMax)
          .arg(QLatin1String(example)));
  edit->setPlaceholderText(QLatin1String(example));
  edit->setMaxLength(kMaxLength);
  edit->setMinimumWidth(kEditMinimumWidth);
  return edit;
}

}  // namespace

SystemDialog::SystemDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("saisieSysteme"));
  setWindowTitle(QStringLiteral("Saisir un système"));
  setAccessibleName(QStringLiteral("Saisir un système"));
  setModal(true);

  auto* intro = new QLabel(
      QStringLiteral("Écrivez les deux équations du système, en x et y, comme dans le livre "
                     "(par exemple %3 et %4). Coefficients entiers de -%1 à %1, "
                     "seconds membres de -%2 à %2.")
          .arg(exercise::kTypedCoefficientMax)
          .arg(exercise::kTypedRightHandSideMax)
          .arg(QLatin1String(kExampleFirst), QLatin1String(kExampleSecond)),
      this);
  intro->setWordWrap(true);

  saisie1_ =
      MakeEdit(this, QStringLiteral("saisie1"), QStringLiteral("Première équation"), kExampleFirst);
  saisie2_ =
      MakeEdit(this, QStringLiteral("saisie2"), QStringLiteral("Seconde équation"), kExampleSecond);
  auto* label1 = new QLabel(QStringLiteral("Équation &1\u00a0:"), this);
  auto* label2 = new QLabel(QStringLiteral("Équation &2\u00a0:"), this);
  label1->setBuddy(saisie1_);
  label2->setBuddy(saisie2_);

  saisieErreur_ = ui::MakeRefusalLabel(this, QStringLiteral("saisieErreur"));
  buttons_ = ui::MakeOkCancel(this);

  // A sentence about the text that was refused no longer applies once the
  // text changes.
  for (QLineEdit* edit : {saisie1_, saisie2_}) {
    connect(edit, &QLineEdit::textEdited, this, [this] {
      saisieErreur_->clear();
      saisieErreur_->setAccessibleDescription(QString());
    });
  }

  auto* form = new QFormLayout;
  form->addRow(label1, saisie1_);
  form->addRow(label2, saisie2_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(form);
  layout->addWidget(saisieErreur_);
  layout->addWidget(buttons_);
  setTabOrder(saisie1_, saisie2_);
  saisie1_->setFocus();
}

void SystemDialog::SetTexts(const QString& first, const QString& second) {
  saisie1_->setText(first);
  saisie2_->setText(second);
}

QString SystemDialog::FirstText() const {
  return saisie1_->text();
}

QString SystemDialog::SecondText() const {
  return saisie2_->text();
}

void SystemDialog::accept() {
  const exercise::SystemReading reading =
      exercise::ReadSystem(saisie1_->text().toStdString(), saisie2_->text().toStdString());
  if (!reading.exercise) {
    const QString sentence = QString::fromStdString(reading.refusal);
    QLineEdit* atFault = reading.refusedEquation == 2 ? saisie2_ : saisie1_;
    ShowRefusal(sentence, atFault);
    return;
  }
  system_ = reading.exercise;
  saisieErreur_->clear();
  saisieErreur_->setAccessibleDescription(QString());
  QDialog::accept();
}

void SystemDialog::ShowRefusal(const QString& sentence, QLineEdit* atFault) {
  system_.reset();
  saisieErreur_->setText(sentence);
  // Screen readers announce the sentence, which appears away from the focus.
  saisieErreur_->setAccessibleDescription(sentence);
  atFault->setFocus();
  atFault->selectAll();
  // After the focus has moved, so that the sentence is not cut off by the
  // screen reader saying the edit.
  ui::Announce(this, sentence);
}

std::optional<exercise::Exercise> AskForSystem(QWidget* parent, QString& first, QString& second) {
  SystemDialog dialog(parent);
  dialog.SetTexts(first, second);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  first = dialog.FirstText();
  second = dialog.SecondText();
  if (!accepted) return std::nullopt;
  return dialog.System();
}

}  // namespace jeu
