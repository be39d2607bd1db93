// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "support/modal_catcher.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

void ScriptedDialogs::Run(QMessageBox& box) {
  if (this->box) {
    this->box(box);
  } else if (refuseUnanswered) {
    QTest::qFail(qPrintable(QStringLiteral("unexpected message box \"%1\"").arg(box.text())),
                 __FILE__, __LINE__);
  } else {
    box.exec();
  }
}

QString ScriptedDialogs::SavePath(QWidget*, const ui::SaveQuestion& question) {
  if (save) return save(question);
  QTest::qFail(qPrintable(QStringLiteral("unexpected file dialog \"%1\"").arg(question.caption)),
               __FILE__, __LINE__);
  return {};
}

ScriptedDialogs& TestDialogs() {
  static ScriptedDialogs dialogs;
  return dialogs;
}

ScriptedDialogs::Box Clicking(QMessageBox::StandardButton button) {
  return [button](QMessageBox& box) { box.button(button)->click(); };
}

ModalCatcher::ModalCatcher()
    : answer_([this](QMessageBox& box) { boxes_.push_back(ModalCatcher::Read(box)); }) {}

ModalCatcher::Box ModalCatcher::single() const {
  if (boxes_.size() != 1) {
    QTest::qFail(qPrintable(QStringLiteral("expected one message box, saw %1").arg(boxes_.size())),
                 __FILE__, __LINE__);
    // qFail records the failure but does not leave the function, so the caller still gets an empty
    // Box.
    return {};
  }
  return boxes_.front();
}

ModalCatcher::Box ModalCatcher::Read(const QMessageBox& box) {
  Box seen;
  seen.title = box.windowTitle();
  seen.icon = box.icon();
  seen.text = box.text();
  seen.format = box.textFormat();
  // Qt's own object name for the text label; when no such child is found, shownText stays empty.
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    seen.shownText = label->text();
    seen.shownFormat = label->textFormat();
  }
  seen.buttonCount = static_cast<int>(box.buttons().size());
  seen.hasOk = box.button(QMessageBox::Ok) != nullptr;
  return seen;
}

void RefuseUnexpectedBoxes() {
  TestDialogs().refuseUnanswered = true;
}
