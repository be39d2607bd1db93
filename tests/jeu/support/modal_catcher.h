// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The dialogs the test windows are built with: they answer the message boxes
// a handler opens, and the files and printers it asks for, as a teacher or a
// pupil would, and remember what the boxes said.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <vector>

#include "ui/message_box.h"

/// A box goes to the innermost answer alive (a BoxAnswer, a ModalCatcher);
/// with none it fails the test once RefuseUnexpectedBoxes() was called, and
/// otherwise runs its own modal loop as on the desktop. A file to save in is
/// the innermost SaveAnswer's (with none the test fails: a file dialog would
/// wait for ever); a printer the innermost PrinterAnswer's, else the
/// platform's print dialog.
class ScriptedDialogs final : public ui::Dialogs {
 public:
  using Box = std::function<void(QMessageBox& box)>;
  using Save = std::function<QString(const ui::SaveQuestion& question)>;

  void Run(QMessageBox& box) override;
  QString SavePath(QWidget* parent, const ui::SaveQuestion& question) override;
  ui::PrinterChooser PrintDialog() override { return printer; }

  Box box;
  Save save;
  ui::PrinterChooser printer;
  bool refuseUnanswered = false;
};

/// The one the test program's windows share; build windows with it
/// (`Tfm form(TestDialogs());`) so that their boxes reach the answers below.
ScriptedDialogs& TestDialogs();

/// While alive, `answer` answers the boxes (and the files, the printers)
/// instead of the one before it, which answers again afterwards.
template <typename Answer, Answer ScriptedDialogs::*slot>
class ScopedAnswer {
 public:
  explicit ScopedAnswer(Answer answer) : previous_(std::move(TestDialogs().*slot)) {
    TestDialogs().*slot = std::move(answer);
  }
  ~ScopedAnswer() { TestDialogs().*slot = std::move(previous_); }
  ScopedAnswer(const ScopedAnswer&) = delete;
  ScopedAnswer& operator=(const ScopedAnswer&) = delete;

 private:
  Answer previous_;
};
using BoxAnswer = ScopedAnswer<ScriptedDialogs::Box, &ScriptedDialogs::box>;
using SaveAnswer = ScopedAnswer<ScriptedDialogs::Save, &ScriptedDialogs::save>;
using PrinterAnswer = ScopedAnswer<ui::PrinterChooser, &ScriptedDialogs::printer>;

/// Answers a yes/no box with `button` (QMessageBox::Yes or No).
ScriptedDialogs::Box Clicking(QMessageBox::StandardButton button);

/// While alive, answers every box the program opens at once (OK, its only
/// button) instead of running the box's modal loop, and records it. Catchers
/// nest: the innermost one answers.
class ModalCatcher {
 public:
  struct Box {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QString shownText;  // what the box's text label displays
    Qt::TextFormat shownFormat = Qt::AutoText;
    int buttonCount = 0;
    bool hasOk = false;
  };

  ModalCatcher();
  ModalCatcher(const ModalCatcher&) = delete;
  ModalCatcher& operator=(const ModalCatcher&) = delete;

  /// The boxes answered so far, oldest first.
  const std::vector<Box>& boxes() const { return boxes_; }
  /// Forgets the boxes seen so far.
  void clear() { boxes_.clear(); }
  /// The only box seen since the last clear(); fails the test when there were none or several.
  Box single() const;

  /// What a box says and how it is built, read without showing it.
  static Box Read(const QMessageBox& box);

 private:
  std::vector<Box> boxes_;
  BoxAnswer answer_;
};

/// From now on, a box that opens while no answer is alive fails the running
/// test at once with its text, instead of waiting for a click that never
/// comes until the test's time runs out. Call it from initTestCase().
void RefuseUnexpectedBoxes();
