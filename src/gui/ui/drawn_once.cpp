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

void DrawnOnce::paint(QPainter& painter, const QRect& where, const QColor& under,
                      const QByteArray& look, const std::function<void(QPainter&)>& draw) {
  const std::optional<QImage::Format> format = CopyableTarget(&painter);
  if (!format || !under.isValid() || under.alpha() != 255 || where.isEmpty() ||
      painter.opacity() != 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    draw(painter);
    return;
  }
  // Drawn at whole-pixel offsets from where it is copied to, the same
  // coordinates fall on the same pixels: the copy is what drawing gives.
  const QByteArray key =
      (LookKey() << where << under.rgba() << int(*format) << int(painter.renderHints()) << look)
          .bytes();
  auto found = looks_.find(key);
  if (found == looks_.end()) {
    QImage image(where.size(), *format);
    image.fill(under);
    {
      QPainter on(&image);
      on.setRenderHints(painter.renderHints());
      on.setFont(painter.font());
      on.translate(-where.topLeft());
      draw(on);
    }
    if (looks_.size() >= most_) looks_.clear();
    found = looks_.insert(key, image);
  }
  painter.drawImage(where.topLeft(), *found);
}

}  // namespace ui
