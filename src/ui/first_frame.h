// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Ends the program right after its first painted frame, for start-up timing.
#pragma once

#include <QObject>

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

}  // namespace ui
