// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The two modal boxes the program speaks through, and the guard that turns an
// error raised inside an event handler into the error box.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

class QMessageBox;
class QWidget;

namespace ui {

/// Modal box titled with the application's title: the text, no icon, one OK button.
void ShowMessage(QWidget* parent, const QString& text);

/// Modal error box: stop icon, one OK button, the message ending with a period.
void ShowErrorReport(QWidget* parent, const QString& message);

/// Modal question box: the text, "Oui" and "Non" ("Non" by default, and
/// what closing the box answers). True when "Oui" was chosen.
bool AskYesNo(QWidget* parent, const QString& text);

/// Who answers a box instead of the user: it gets the box fully built and
/// must return at once; the box is then closed without running its loop.
using BoxAnswerer = std::function<void(QMessageBox& box)>;

/// Installs an answerer for the boxes to come, for tests that cannot click a
/// modal loop; an empty one gives the boxes back to the user. Returns the
/// answerer it replaces. The program never installs one.
BoxAnswerer SetBoxAnswerer(BoxAnswerer answerer);

/// The error report's text: message with "." appended unless it already ends with one.
QString ErrorReportText(const QString& message);

/// Runs an event handler; an error it raises ends the handler and is reported,
/// and the program goes on with whatever the handler had already done.
template <typename Handler>
void RunHandler(QWidget* parent, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    ShowErrorReport(parent, QString::fromUtf8(error.what()));
  }
}

}  // namespace ui
