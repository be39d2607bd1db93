// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What a screen reader says without the focus moving: any window of the
// program announces through one hidden widget, and the mathematics is
// spoken in words.
#pragma once

#include <QString>

class QWidget;

namespace ui {

/// The object name of the widget that carries a window's announcements:
/// the screen reader is given it with the notification role.
inline constexpr char kAnnouncerName[] = "annonce";

/// Has the screen reader speak `text` at once, without moving the focus:
/// an object of `near`'s window with the notification role, named with the
/// text, is shown anew, which is what a screen reader speaks unasked.
/// Empty text says nothing.
void Announce(QWidget* near, const QString& text);

/// The same once no message box is open: what the box says is heard
/// first, and this after the pupil has closed it.
void AnnounceAfterBoxes(QWidget* near, const QString& text);

/// An equation or a row as a screen reader should say it: the signs as
/// words ("plus", "moins", "égale", "fois", "divisé par"), the gap that
/// holds the drawn multiplication sign read "fois", spaces and the
/// underscore rules left out.
QString Spoken(const QString& text);

}  // namespace ui
