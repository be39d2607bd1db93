// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/message_box.h"

#include <QMessageBox>
#include <QVariant>
#include <memory>
#include <utility>

namespace ui {
namespace {

BoxAnswerer& Answerer() {
  static BoxAnswerer answerer;
  return answerer;
}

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

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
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
  if (Answerer()) {
    Answerer()(*box);
    return;
  }
  box->exec();
}

}  // namespace

BoxAnswerer SetBoxAnswerer(BoxAnswerer answerer) {
  return std::exchange(Answerer(), std::move(answerer));
}

void ShowMessage(QWidget* parent, const QString& text) {
  ShowBox(parent, QMessageBox::NoIcon, text);
}

bool AskYesNo(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Duvara"), text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  if (Answerer()) {
    Answerer()(box);
  } else {
    box.exec();
  }
  return box.clickedButton() == box.button(QMessageBox::Yes);
}

QString ErrorReportText(const QString& message) {
  return message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
}

void ShowErrorReport(QWidget* parent, const QString& message) {
  ShowBox(parent, QMessageBox::Critical, ErrorReportText(message));
}

}  // namespace ui
