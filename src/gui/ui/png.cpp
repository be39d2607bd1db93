// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/png.h"

#include <qdrawutil.h>
#include <QGroupBox>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace ui {

QImage ReadPng(const QString& path) {
  QImageReader reader(path, "png");
  // Told the format, the reader still asks the plugins unless this is off.
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

void DrawGroupBoxFrame(const QStyle* base, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) {
  // The translucent picture Fusion stretches over the frame; one for the
  // whole program, like the style's own cache of it.
  static const QPixmap* const picture = new QPixmap(QPixmap::fromImage(
      ReadPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"))));
  // The frame starts below the title's line, or near the top when the box
  // has neither a title nor a check box.
  constexpr int kBelowTitle = 3;
  const auto* group = qobject_cast<const QGroupBox*>(widget);
  const int top = group && !group->isCheckable() && group->title().isEmpty()
                      ? kBelowTitle
                      : qMax(base->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight),
                             option->fontMetrics.height()) +
                            kBelowTitle;
  qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), *picture);
}

}  // namespace ui
