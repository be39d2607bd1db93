// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/message_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVariant>
#include <memory>

namespace ui {
namespace {

// Marks the box a window keeps; no object name, so that it is no control of
// the window's.
constexpr char kKeptBox[] = "duvaraKeptBox";

QMessageBox* KeptBox(QWidget* parent) {
  if (!parent) return nullptr;
  for (QMessageBox* box : parent->findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
    if (box->property(kKeptBox).toBool()) return box;
  }
  return nullptr;
}

QMessageBox* NewBox(QWidget* parent) {
  auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Duvara"), QString(),
                              QMessageBox::Ok, parent);
  // Pupils' texts end up in error messages: never interpret them as markup.
  box->setTextFormat(Qt::PlainText);
  // The style would make the text selectable with the mouse, which puts a
  // whole text document behind the label and lays it out on every box: a
  // third of the box's cost, for a selection no pupil needs.
  box->setTextInteractionFlags(Qt::NoTextInteraction);
  return box;
}

void ShowBox(Dialogs& dialogs, QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  // One box per window, built once and shown again for every message: a box
  // built, polished and laid out anew cost more than the rest of a whole
  // exercise. A box asked for while that one is open is a box of its own.
  QMessageBox* box = KeptBox(parent);
  std::unique_ptr<QMessageBox> own;
  if (box == nullptr || box->isVisible()) {
    const bool keep = parent && box == nullptr;
    box = NewBox(parent);
    if (keep) {
      box->setProperty(kKeptBox, true);
    } else {
      own.reset(box);
    }
  }
  box->setIcon(icon);
  box->setText(text);
  dialogs.Run(*box);
}

}  // namespace

void DesktopDialogs::Run(QMessageBox& box) {
  box.exec();
}

QString DesktopDialogs::SavePath(QWidget* parent, const SaveQuestion& question) {
  const QFileDialog::Options options =
      question.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
  return QFileDialog::getSaveFileName(parent, question.caption, question.suggested,
                                      question.filters, question.chosenFilter, options);
}

void ShowMessage(Dialogs& dialogs, QWidget* parent, const QString& text) {
  ShowBox(dialogs, parent, QMessageBox::NoIcon, text);
}

bool AskYesNo(Dialogs& dialogs, QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Duvara"), text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  dialogs.Run(box);
  return box.clickedButton() == box.button(QMessageBox::Yes);
}

QString ErrorReportText(const QString& message) {
  return message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
}

void ShowErrorReport(Dialogs& dialogs, QWidget* parent, const QString& message) {
  ShowBox(dialogs, parent, QMessageBox::Critical, ErrorReportText(message));
}

QLabel* MakeRefusalLabel(QWidget* parent, const QString& objectName) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setAccessibleName(QStringLiteral("Raison du refus"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setMinimumHeight(label->fontMetrics().lineSpacing() * 3);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setStyleSheet(QStringLiteral("color: #a40000;"));
  return label;
}

QDialogButtonBox* MakeOkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  // In French whatever translations Qt finds.
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace ui
