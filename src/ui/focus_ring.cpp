// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/focus_ring.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace ui {

FocusRing::FocusRing(QWidget* area) : QObject(area), area_(area) {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
  Follow(QApplication::focusWidget());
}

QColor FocusRing::Colour() {
  // A dark blue: 8.7:1 on the window's light grey, 10:1 on an edit's white,
  // and not the red of a refusal.
  return QColor(0x0b, 0x3d, 0x91);
}

void FocusRing::Follow(QWidget* focused) {
  if (target_) {
    target_->removeEventFilter(this);
    target_->update();
  }
  target_ = focused && area_->isAncestorOf(focused) ? focused : nullptr;
  if (target_) {
    target_->installEventFilter(this);
    target_->update();
  }
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  if (watched != target_ || event->type() != QEvent::Paint) return false;
  // The control paints itself first, then the ring goes over its edge.
  auto* widget = static_cast<QWidget*>(watched);
  widget->removeEventFilter(this);
  QApplication::sendEvent(widget, event);
  widget->installEventFilter(this);
  QPainter p(widget);
  p.setPen(Qt::NoPen);
  p.setBrush(Colour());
  const QRect r = widget->rect();
  const QRegion ring = QRegion(r).subtracted(r.adjusted(kWidth, kWidth, -kWidth, -kWidth));
  p.setClipRegion(ring);
  p.drawRect(r);
  return true;
}

}  // namespace ui
