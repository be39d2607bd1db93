// The two modal boxes the program speaks through, and the guard that turns an
// error raised inside an event handler into the error box.
#pragma once

#include <QString>
#include <exception>
#include <utility>

class QWidget;

namespace ui {

/// Modal box titled with the application's title: the text, no icon, one OK button.
void ShowMessage(QWidget* parent, const QString& text);

/// Modal error box: stop icon, one OK button, the message ending with a period.
void ShowErrorReport(QWidget* parent, const QString& message);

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
