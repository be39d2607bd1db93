// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Edges and a focus ring a pupil with low vision can see, drawn over the
// controls of an area after they have painted themselves: the edges of
// edits, check boxes and radio buttons in a grey of 4.5:1 on white (the
// style's own read at 1.7 to 2:1), and around whichever control has the
// focus a ring of 2 pixels in a dark blue, from the first frame on and
// whether the focus came from the keyboard or the mouse (the style's mark
// is a dotted line or a one-pixel tint, some only after the first Tab).
// Drawn over the paint, they need no widget of their own, keep every
// control's size, and suit every style.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class Outlines : public QObject {
  Q_OBJECT

 public:
  /// Outlines the controls of `area` there now, and follows the focus.
  explicit Outlines(QWidget* area);

  /// The focus ring's colour and width.
  static QColor RingColour();
  static constexpr int kRingWidth = 2;
  /// The edges' colour.
  static QColor EdgeColour();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow(QWidget* focused);
  void Paint(QWidget* widget) const;

  QWidget* area_;
  QPointer<QWidget> focused_;
};

}  // namespace ui
