// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/outlines.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>

namespace ui {

namespace {

// The controls whose edge the style draws too light.
bool HasEdge(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
         qobject_cast<const QRadioButton*>(widget);
}

}  // namespace

Outlines::Outlines(QWidget* area) : QObject(area), area_(area) {
  for (QWidget* widget : area->findChildren<QWidget*>()) {
    if (HasEdge(widget)) widget->installEventFilter(this);
  }
  // While another window is active (a message box, or none at all) the
  // ring stays on the control the focus will come back to.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { Follow(now ? now : area_->window()->focusWidget()); });
  Follow(area_->window()->focusWidget());
}

QColor Outlines::RingColour() {
  // A dark blue: 8.7:1 on the window's light grey, 10:1 on an edit's white,
  // and not the red of a refusal.
  return QColor(0x0b, 0x3d, 0x91);
}

QColor Outlines::EdgeColour() {
  return QColor(0x76, 0x76, 0x76);
}

void Outlines::Follow(QWidget* focused) {
  if (focused == focused_) return;
  if (focused_) {
    if (!HasEdge(focused_)) focused_->removeEventFilter(this);
    focused_->update();
  }
  focused_ = focused && area_->isAncestorOf(focused) ? focused : nullptr;
  if (focused_) {
    if (!HasEdge(focused_)) focused_->installEventFilter(this);
    focused_->update();
  }
}

bool Outlines::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
  // The control paints itself first, then its outline goes over its edge.
  auto* widget = static_cast<QWidget*>(watched);
  widget->removeEventFilter(this);
  QApplication::sendEvent(widget, event);
  widget->installEventFilter(this);
  Paint(widget);
  return true;
}

void Outlines::Paint(QWidget* widget) const {
  QPainter p(widget);
  p.setBrush(Qt::NoBrush);
  if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit->hasFrame()) {
    p.setPen(EdgeColour());
    p.drawRect(widget->rect().adjusted(0, 0, -1, -1));
  } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(widget);
    const bool round = qobject_cast<QRadioButton*>(widget) != nullptr;
    const QRect box = widget->style()->subElementRect(
        round ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, widget);
    p.setPen(EdgeColour());
    p.setRenderHint(QPainter::Antialiasing, round);
    if (round) {
      p.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
      p.drawRect(box.adjusted(0, 0, -1, -1));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
  }
  if (widget == focused_) {
    const QRect r = widget->rect();
    p.setPen(Qt::NoPen);
    p.setBrush(RingColour());
    p.setClipRegion(
        QRegion(r).subtracted(r.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth)));
    p.drawRect(r);
  }
}

}  // namespace ui
