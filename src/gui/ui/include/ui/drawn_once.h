// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What copying a look drawn once, instead of drawing it again, rests on:
// a target whose pixels a copy reproduces exactly, the plain colour under a
// widget, and the key of everything else a look depends on. The style that
// copies the window's frames and controls (edit_panel_style.h) uses them.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstddef>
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

/// The key of a look: the values it depends on, one after the other, as
/// bytes compared whole. Written at every paint of a copied control, so it
/// holds plain numbers and texts only, with no stream or device in between.
class LookKey {
 public:
  LookKey& operator<<(qint64 value) { return raw(&value, sizeof value); }
  LookKey& operator<<(int value) { return *this << qint64(value); }
  LookKey& operator<<(uint value) { return *this << qint64(value); }
  LookKey& operator<<(double value) { return raw(&value, sizeof value); }
  LookKey& operator<<(const QSize& size) { return *this << size.width() << size.height(); }
  LookKey& operator<<(const QRect& rect) { return *this << rect.topLeft() << rect.size(); }
  LookKey& operator<<(const QPoint& point) { return *this << point.x() << point.y(); }
  LookKey& operator<<(const QRectF& rect) {
    return *this << rect.x() << rect.y() << rect.width() << rect.height();
  }
  LookKey& operator<<(const QString& text) {
    *this << text.size();
    return raw(text.constData(), std::size_t(text.size()) * sizeof(QChar));
  }
  LookKey& operator<<(const QByteArray& bytes) {
    *this << bytes.size();
    bytes_.append(bytes);
    return *this;
  }
  const QByteArray& bytes() const { return bytes_; }

 private:
  LookKey& raw(const void* data, std::size_t size) {
    bytes_.append(static_cast<const char*>(data), qsizetype(size));
    return *this;
  }
  QByteArray bytes_;
};

}  // namespace ui
