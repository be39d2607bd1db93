// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Pixels drawn once for each look and copied at the paints after: what a
// widget paints the same way again and again (a fixed sentence, a plot's
// grid) costs a copy instead of laying out text or stroking lines anew.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace ui {

/// The format of the image `painter` draws on, when what is drawn there can
/// be copied pixel for pixel: the window's own image, at a whole-pixel
/// offset, on an unscaled screen. Nothing otherwise (a PDF, a printer, a
/// scaled screen where a widget may start between two device pixels).
std::optional<QImage::Format> CopyableTarget(const QPainter* painter);

/// The colour under `widget` when it paints: its parent's background, where
/// no visible sibling below the widget covers any of it. Invalid when that
/// cannot be told (no background, a pattern, a sibling under it).
QColor PlainColourUnder(const QWidget* widget);

class DrawnOnce {
 public:
  /// Keeps at most `mostLooks` looks; a new one past that starts afresh.
  explicit DrawnOnce(qsizetype mostLooks = 1) : most_(mostLooks) {}

  /// Paints what `draw` paints in `where` (in the painter's coordinates, over
  /// the plain opaque colour `under`), or copies what it painted before for
  /// the same `look`: the caller's key for everything else the pixels depend
  /// on. Where copying would not be exact, or `under` is not a plain opaque
  /// colour, `draw` paints on `painter` as usual.
  void paint(QPainter& painter, const QRect& where, const QColor& under, const QByteArray& look,
             const std::function<void(QPainter&)>& draw);

 private:
  qsizetype most_;
  QHash<QByteArray, QImage> looks_;
};

}  // namespace ui
