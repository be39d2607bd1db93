// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Pictures the window draws that are known to be PNG files: its icon and the
// frame of its group boxes.
#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QStyle;
class QStyleOption;
class QWidget;

namespace ui {

/// The PNG picture at `path` (a file or one of Qt's resources), read as PNG.
/// A QPixmap or a QIcon given a file name lets the image reader ask every
/// image plugin whether it reads the file, which loads them all (JPEG, GIF,
/// ICO and their libraries): 5 % of the start-up's time. Qt reads PNG
/// itself. A null image when the file is missing or not a PNG.
QImage ReadPng(const QString& path);

/// Draws a group box's frame on `painter` as the Fusion style draws it,
/// from the same picture read by ReadPng. `base` is the style measuring the
/// title's room.
void DrawGroupBoxFrame(const QStyle* base, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget);

}  // namespace ui
