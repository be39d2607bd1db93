// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/drawn_once.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

namespace ui {

std::optional<QImage::Format> CopyableTarget(const QPainter* painter) {
  const QTransform transform = painter->deviceTransform();
  QPaintDevice* target = painter->paintEngine() ? painter->paintEngine()->paintDevice() : nullptr;
  if (target == nullptr || target->devType() != QInternal::Image ||
      target->devicePixelRatioF() != 1.0 || transform.type() > QTransform::TxTranslate ||
      transform.dx() != int(transform.dx()) || transform.dy() != int(transform.dy())) {
    return std::nullopt;
  }
  return static_cast<QImage*>(target)->format();
}

QColor PlainColourUnder(const QWidget* widget) {
  const QWidget* parent = widget ? widget->parentWidget() : nullptr;
  if (parent == nullptr || !parent->autoFillBackground()) return {};
  const QBrush brush = parent->palette().brush(parent->backgroundRole());
  if (brush.style() != Qt::SolidPattern || !brush.isOpaque()) return {};
  for (const QObject* child : parent->children()) {
    if (child == widget) break;
    const auto* sibling = qobject_cast<const QWidget*>(child);
    if (sibling && !sibling->isHidden() && sibling->geometry().intersects(widget->geometry())) {
      return {};
    }
  }
  return brush.color();
}

}  // namespace ui
