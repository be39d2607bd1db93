// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/label.h"

#include <QFontMetrics>
#include <QMouseEvent>

namespace ui {

Label::Label(QWidget* parent) : QLabel(parent) {
  // Captions are the program's own texts or numbers: never markup.
  setTextFormat(Qt::PlainText);
  setClickable(false);
}

int Label::captionWidth(const QString& caption) const {
  const QFontMetrics metrics(font());
  const QString measured = caption.isEmpty() ? QStringLiteral(" ") : caption;
  return metrics.horizontalAdvance(measured);
}

void Label::setCaption(const QString& caption) {
  // The window renders every caption again after each answer: one already
  // set and sized is left alone, without measuring it again.
  if (captioned_ && caption == text()) return;
  setText(caption);
  resize(captionWidth(caption), height());
  captioned_ = true;
}

void Label::setClickable(bool clickable) {
  setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
  if (clickable) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}

void Label::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  // A click is a press and a release of the left button over the label.
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit clicked();
}

}  // namespace ui
