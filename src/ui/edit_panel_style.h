// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The application's style, with the frames of line edits and group boxes,
// and whole push buttons, check boxes and radio buttons, drawn once for each look they take
// and copied at the paints after.
#pragma once

#include <QHash>
#include <QImage>
#include <QProxyStyle>

namespace ui {

class EditPanelStyle : public QProxyStyle {
  Q_OBJECT

 public:
  /// A style of the same kind as the application's, which stays its own.
  EditPanelStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;

 private:
  mutable QHash<QByteArray, QImage> panels_;
  // A control as drawn, and the pixels it was drawn on where they were not
  // one plain colour.
  struct Copy {
    QImage under;
    QImage drawn;
  };
  mutable QHash<QByteArray, Copy> controls_;
};

}  // namespace ui
