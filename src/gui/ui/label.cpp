// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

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
  // The width comes from the line the paints will draw, shaped once for
  // both; trailing spaces, which that line leaves out, are measured apart.
  const QTextLine* line =
      caption.isEmpty() || caption.back().isSpace() ? nullptr : laidOutCaption();
  resize(line ? qRound(line->horizontalAdvance()) : captionWidth(caption), height());
  captioned_ = true;
}

const QTextLine* Label::laidOutCaption() {
  const QString caption = text();
  const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
  if (caption.isEmpty() || frameShape() != QFrame::NoFrame || margin() != 0 || indent() > 0 ||
      wordWrap() || buddy() != nullptr || textFormat() != Qt::PlainText ||
      (horizontal != Qt::AlignLeft && horizontal != Qt::AlignAbsolute) ||
      caption.contains(QLatin1Char('\n')) || caption.contains(QLatin1Char('\t')) ||
      caption.contains(QChar::LineSeparator) || caption.isRightToLeft()) {
    return nullptr;
  }
  if (laidOut_ && caption == laidOutText_) return &line_;
  // Laid out as QPainter::drawText lays out a label's text at each paint.
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  layout_.setText(caption);
  layout_.setFont(font());
  layout_.setTextOption(option);
  layout_.setCacheEnabled(true);
  layout_.beginLayout();
  line_ = layout_.createLine();
  line_.setLineWidth(0x01000000);
  line_.setPosition(QPointF(0, 0));
  layout_.endLayout();
  laidOutText_ = caption;
  laidOut_ = true;
  return &line_;
}

void Label::paintEvent(QPaintEvent* event) {
  const QTextLine* line = isEnabled() ? laidOutCaption() : nullptr;
  if (line == nullptr) {
    QLabel::paintEvent(event);
    return;
  }
  // Drawn where QLabel draws it: at the left edge, the line's height placed
  // by the vertical alignment. The painter is clipped to the label already.
  const qreal lineHeight = line->ascent() + line->descent();
  qreal top = 0;
  if (alignment() & Qt::AlignBottom) {
    top = height() - lineHeight;
  } else if (alignment() & Qt::AlignVCenter) {
    top = (height() - lineHeight) / 2;
  }
  QPainter painter(this);
  painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
  line->draw(&painter, QPointF(0, top));
}

void Label::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) laidOut_ = false;
  QLabel::changeEvent(event);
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
