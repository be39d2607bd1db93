// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Answers the message boxes a handler opens, and remembers what they said.
#pragma once

#include <QMessageBox>
#include <QString>
#include <vector>

#include "ui/message_box.h"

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
  ~ModalCatcher();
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
  ui::BoxAnswerer previous_;
};

/// From now on, a box that opens while no catcher is alive fails the running
/// test at once with its text, instead of waiting for a click that never
/// comes until the test's time runs out. Call it from initTestCase().
void RefuseUnexpectedBoxes();
