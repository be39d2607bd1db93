// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A ring drawn on the edge of whichever control of an area has the keyboard
// focus, thick and dark enough for a pupil with low vision to find, from the
// first frame on and whether the focus came from the keyboard or the mouse.
// The styles' own focus marks are a dotted line or a one-pixel tint, and
// some appear only after the first Tab. It is painted over the control's
// own paint, so it needs no widget of its own and suits every style.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class FocusRing : public QObject {
  Q_OBJECT

 public:
  /// Follows the focus among the descendants of `area`.
  explicit FocusRing(QWidget* area);

  /// The ring's colour: at least 3:1 against the window's background and
  /// the controls' own.
  static QColor Colour();
  /// Its width in pixels, inside the control's edge.
  static constexpr int kWidth = 2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow(QWidget* focused);

  QWidget* area_;
  QPointer<QWidget> target_;
};

}  // namespace ui
