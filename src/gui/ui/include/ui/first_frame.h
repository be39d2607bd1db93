// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What waits for the window's first painted frame: the work start-up can do
// without, and the end of the program when start-up is being timed.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace ui {

/// Installed on the application, ends the process as soon as the first frame
/// has been painted and handed to the display, skipping the teardown, so that
/// a script timing the program measures its start alone.
class ExitAfterFirstFrame : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool armed_ = false;
};

/// Runs `run` once, a moment after `painted` is first painted: the first
/// frame reaches the screen (and the pupil's eyes) before work that is not
/// needed for it, such as touching the disk or reading the window's icon.
/// Nothing is run if `painted` is never painted.
void RunAfterFirstFrame(QWidget* painted, std::function<void()> run);

}  // namespace ui
