// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A text label that sizes its width to its caption and can report clicks.
// Its caption is shaped once, for its width and for every paint after.
#pragma once

#include <QLabel>
#include <QTextLayout>

namespace ui {

class Label : public QLabel {
  Q_OBJECT

 public:
  explicit Label(QWidget* parent = nullptr);

  /// Sets the text and makes the width that of the text in the label's font;
  /// the left edge and the height stay where they are.
  void setCaption(const QString& caption);

  /// The width a caption takes in this label's font (an empty caption counts as one space).
  int captionWidth(const QString& caption) const;

  /// A clickable label shows a hand cursor and emits clicked(); others let the
  /// mouse through to whatever lies under them.
  void setClickable(bool clickable);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  /// The caption laid out on one line in the label's font, or nullptr when
  /// QLabel must draw it (several lines, right to left, a frame, a margin...).
  const QTextLine* laidOutCaption();

  QTextLayout layout_;
  QTextLine line_;
  QString laidOutText_;
  bool laidOut_ = false;
  bool pressed_ = false;
  bool captioned_ = false;
};

}  // namespace ui
