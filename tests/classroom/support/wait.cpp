// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "support/wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace classtest {

// Tries the condition before looking at the deadline, so it is tested at least once, and runs the
// event loop between tries so queued signals get delivered.
bool WaitFor(const std::function<bool()>& condition, int seconds) {
  QDeadlineTimer deadline(seconds * 1000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

}  // namespace classtest
