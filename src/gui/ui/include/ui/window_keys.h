// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Keys a window handles wherever its keyboard focus is.
#pragma once

#include <QObject>
#include <functional>

class QAction;
class QKeyEvent;
class QWidget;

namespace ui {

/// Watches every line edit and push button under `area`:
/// - a command's shortcut (one of `window`'s actions) works in a line edit
///   too, where the edit would otherwise take it for one of its own editing
///   keys (Ctrl+E, the end of the line on X11 desktops);
/// - Return or Enter on a focused push button presses it, as Space does.
class WindowKeys : public QObject {
 public:
  WindowKeys(QWidget* window, QWidget* area);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// The enabled command whose shortcut the key is, or nullptr.
  QAction* CommandFor(const QKeyEvent* key) const;

  QWidget* window_;
};

/// Runs `laidOut` each time `widget` is resized, and once now.
void OnResize(QWidget* widget, std::function<void()> laidOut);

}  // namespace ui
