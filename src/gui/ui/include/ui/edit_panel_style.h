// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The application's style, with the frames of line edits and radio groups,
// and whole push buttons, check boxes and radio buttons, drawn once for each look they take
// and copied at the paints after. Group boxes take their frame's picture
// from Qt's resources without asking every image plugin to read it, under
// Fusion, whose picture it is; under another style as that style draws them.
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
  // An edit's or a group box's frame, as the application's style draws it.
  void drawFrame(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                 const QWidget* widget) const;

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
