// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/edit_panel_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <optional>

#include "ui/drawn_once.h"
#include "ui/png.h"
#include "ui/radio_group.h"

namespace ui {

namespace {

// Few looks exist (focused or not, for a few sizes); a bound keeps a
// resized window from piling them up.
constexpr qsizetype kMostPanels = 64;
// Controls are larger (a radio button keeps the pixels it was drawn on as
// well) and their captions change with each system: fewer are kept, about
// 2 MiB at most.
constexpr qsizetype kMostControls = 32;

// The one colour of the pixels of `image` in `area`, if they are all the
// same opaque colour in one of the formats a QRgb reads. A row is compared
// whole with the first one, as memory.
std::optional<QRgb> PlainPixels(const QImage& image, const QRect& area) {
  const QImage::Format format = image.format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied) {
    return std::nullopt;
  }
  const auto* first = reinterpret_cast<const QRgb*>(image.constScanLine(area.top())) + area.left();
  const QRgb value = first[0];
  if (qAlpha(value) != 255 ||
      std::any_of(first, first + area.width(), [value](QRgb pixel) { return pixel != value; })) {
    return std::nullopt;
  }
  const std::size_t bytes = std::size_t(area.width()) * sizeof(QRgb);
  for (int y = area.top() + 1; y <= area.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + area.left();
    if (std::memcmp(row, first, bytes) != 0) return std::nullopt;
  }
  return value;
}

}  // namespace

EditPanelStyle::EditPanelStyle() : QProxyStyle(QApplication::style()->name()) {}

void EditPanelStyle::drawFrame(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  // The picture is Fusion's own: another style frames its boxes its way.
  const bool fusion =
      baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
  if (element == PE_FrameGroupBox && fusion) {
    DrawGroupBoxFrame(baseStyle(), option, painter, widget);
  } else {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void EditPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  // On a scaled screen a widget may start between two device pixels: the
  // frame is then drawn as usual. Of the group boxes, only the radio
  // groups, repainted at every answer, are worth keeping a picture of.
  const bool copied = element == PE_PanelLineEdit ||
                      (element == PE_FrameGroupBox && qobject_cast<const RadioGroup*>(widget));
  const QColor background = copied && frame ? PlainColourUnder(widget) : QColor();
  const std::optional<QImage::Format> target = CopyableTarget(painter);
  if (!background.isValid() || !target) {
    drawFrame(element, option, painter, widget);
    return;
  }
  // The frame is drawn on the colour it would be drawn on, in the format
  // of the image it goes to, from the same whole-pixel origin: the same
  // pixels, which are then copied as they are.
  const QImage::Format format = *target;
  LookKey look;
  look << frame->rect.size() << int(frame->state) << frame->palette.cacheKey()
       << int(frame->direction) << frame->lineWidth << frame->midLineWidth << int(frame->features)
       << background.rgba() << int(format) << int(painter->renderHints()) << int(element)
       << frame->fontMetrics.height();
  // A group box's frame leaves room for its title, when it has one.
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
    look << group->title() << int(group->isCheckable());
  }
  const QByteArray& key = look.bytes();
  auto found = panels_.constFind(key);
  if (found == panels_.constEnd()) {
    QImage panel(frame->rect.size(), format);
    panel.fill(background);
    {
      QPainter p(&panel);
      p.setRenderHints(painter->renderHints());
      QStyleOptionFrame moved = *frame;
      moved.rect.moveTopLeft(QPoint(0, 0));
      drawFrame(element, &moved, &p, widget);
    }
    if (panels_.size() >= kMostPanels) panels_.clear();
    found = panels_.insert(key, panel);
  }
  painter->drawImage(frame->rect.topLeft(), *found);
}

}  // namespace ui

namespace ui {

void EditPanelStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
  // A button, a check box or a radio button is repainted at every answer
  // that shows, hides or moves the focus near it; drawing it means shaping
  // its caption anew, and the button's gradient or the round indicator. Its
  // look depends only on the option, the painter's pen and font and the
  // pixels under it.
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  const bool whole =
      element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton;
  const std::optional<QImage::Format> format =
      whole && button ? CopyableTarget(painter) : std::nullopt;
  if (!format || !button->icon.isNull() || painter->opacity() != 1.0 ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  QColor background = PlainColourUnder(widget);
  // Where the parent is not one plain colour (a radio button in its group),
  // the pixels the parent just painted there are what the control is drawn
  // on: they are part of the look. Most often they are still one colour (the
  // group's inside, away from its frame), which is then the look's colour;
  // only pixels of several colours are kept and compared.
  QImage under;
  if (!background.isValid()) {
    const QTransform transform = painter->deviceTransform();
    const QRect there = button->rect.translated(int(transform.dx()), int(transform.dy()));
    const auto* target = static_cast<const QImage*>(painter->paintEngine()->paintDevice());
    if (target->depth() != 32 || !target->rect().contains(there) || there.isEmpty()) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    if (const std::optional<QRgb> plain = PlainPixels(*target, there)) {
      background = QColor::fromRgba(*plain);
    } else {
      under = target->copy(there);
    }
  }
  // The painter's pen and brushes enter the look as their colours: others
  // (a gradient, a texture, a dash pattern of its own) are drawn as usual.
  const QPen pen = painter->pen();
  const auto plain = [](const QBrush& brush) {
    return brush.style() == Qt::NoBrush || brush.style() == Qt::SolidPattern;
  };
  if (!plain(pen.brush()) || pen.style() == Qt::CustomDashLine || !plain(painter->brush()) ||
      !plain(painter->background())) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  LookKey look;
  look << int(element) << button->rect.size() << int(button->state) << button->palette.cacheKey()
       << int(button->direction) << int(button->features) << button->text
       << button->fontMetrics.height() << painter->font().key() << int(pen.style()) << pen.widthF()
       << int(pen.capStyle()) << int(pen.joinStyle()) << int(pen.isCosmetic())
       << int(pen.brush().style()) << pen.color().rgba() << int(painter->brush().style())
       << painter->brush().color().rgba() << int(painter->background().style())
       << painter->background().color().rgba() << int(painter->backgroundMode())
       << int(painter->layoutDirection()) << background.rgba() << int(*format)
       << int(painter->renderHints());
  if (!under.isNull()) {
    look << qint64(qHash(
        QByteArrayView(reinterpret_cast<const char*>(under.constBits()), under.sizeInBytes())));
  }
  const QByteArray& key = look.bytes();
  auto found = controls_.find(key);
  // Pixels under it that only hash the same are not the same look.
  if (found != controls_.end() && found->under != under) {
    controls_.erase(found);
    found = controls_.end();
  }
  if (found == controls_.end()) {
    QImage image = under.isNull() ? QImage(button->rect.size(), *format) : under.copy();
    if (under.isNull()) image.fill(background);
    {
      QPainter p(&image);
      p.setRenderHints(painter->renderHints());
      p.setFont(painter->font());
      p.setPen(painter->pen());
      p.setBrush(painter->brush());
      p.setBackground(painter->background());
      p.setBackgroundMode(painter->backgroundMode());
      p.setLayoutDirection(painter->layoutDirection());
      QStyleOptionButton moved = *button;
      moved.rect.moveTopLeft(QPoint(0, 0));
      QProxyStyle::drawControl(element, &moved, &p, widget);
    }
    if (controls_.size() >= kMostControls) controls_.clear();
    found = controls_.insert(key, Copy{under, image});
  }
  painter->drawImage(button->rect.topLeft(), found->drawn);
}

}  // namespace ui
