// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The modal questions the program puts to the person at the screen (its
// boxes and the files it saves to), asked through the Dialogs of the window
// they come from, and the guard that turns an error raised inside an event
// handler into the error box.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QMessageBox;
class QPrinter;
class QWidget;

namespace ui {

/// A file to save in, as the program asks for one.
struct SaveQuestion {
  QString caption;
  /// The path offered first.
  QString suggested;
  /// The kinds of file offered, ";;" between two (Qt's file dialog filters).
  QString filters;
  /// The kind chosen, in and out, when the caller cares which; may be null.
  QString* chosenFilter = nullptr;
  /// False when the caller asks itself before replacing a file.
  bool confirmOverwrite = true;
};

/// Shows the print dialog for `printer`; true when the teacher confirms.
using PrinterChooser = std::function<bool(QWidget* parent, QPrinter& printer)>;

/// Everything modal the program asks goes through one of these: the boxes it
/// builds are run here and the files it saves to are chosen here, so that a
/// window answers whoever drives it (the pupil at the desktop through
/// DesktopDialogs, an automated pupil through its own).
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  /// Runs a box the program built (text, icon, buttons) until it is
  /// answered; the box's clickedButton() is then the answer.
  virtual void Run(QMessageBox& box) = 0;
  /// The path chosen, or empty when the teacher cancels.
  virtual QString SavePath(QWidget* parent, const SaveQuestion& question) = 0;
  /// The print dialog; empty for the platform's own, which only the print
  /// module can show (it alone links Qt's Print Support).
  virtual PrinterChooser PrintDialog() { return {}; }
};

/// The desktop's: each box runs its own modal loop, files are chosen in the
/// platform's file dialog.
class DesktopDialogs final : public Dialogs {
 public:
  void Run(QMessageBox& box) override;
  QString SavePath(QWidget* parent, const SaveQuestion& question) override;
};

/// Modal box titled with the application's title: the text, no icon, one OK button.
void ShowMessage(Dialogs& dialogs, QWidget* parent, const QString& text);

/// Modal error box: stop icon, one OK button, the message ending with a period.
void ShowErrorReport(Dialogs& dialogs, QWidget* parent, const QString& message);

/// Modal question box: the text, "Oui" and "Non" ("Non" by default, and
/// what closing the box answers). True when "Oui" was chosen.
bool AskYesNo(Dialogs& dialogs, QWidget* parent, const QString& text);

/// The error report's text: message with "." appended unless it already ends with one.
QString ErrorReportText(const QString& message);

/// Runs an event handler; an error it raises ends the handler and is reported,
/// and the program goes on with whatever the handler had already done.
template <typename Handler>
void RunHandler(Dialogs& dialogs, QWidget* parent, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    ShowErrorReport(dialogs, parent, QString::fromUtf8(error.what()));
  }
}

/// The refusal sentence under a dialog's fields: in red, room for three
/// lines, named "Raison du refus" for screen readers.
QLabel* MakeRefusalLabel(QWidget* parent, const QString& objectName);

/// OK (the default button) and Annuler, wired to the dialog's accept() and
/// reject().
QDialogButtonBox* MakeOkCancel(QDialog* dialog);

}  // namespace ui
