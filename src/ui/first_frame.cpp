// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/first_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>

namespace ui {

bool ExitAfterFirstFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && !armed_) {
    armed_ = true;
    // The frame is flushed once the paint events of this turn are done;
    // sync() then waits until the display has it.
    QTimer::singleShot(0, [] {
      QGuiApplication::sync();
      std::_Exit(0);
    });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ui
