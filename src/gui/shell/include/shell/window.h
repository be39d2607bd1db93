// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What a room that works inside the window (the notebook, the problems) may
// ask of it. The window links those rooms and calls them; they reach it only
// through this, so that neither room depends on the window's own library.
#pragma once

#include <QString>
#include <QWidget>

#include "exercise/levels.h"

class QLabel;

namespace pupils {
class PupilStore;
}
namespace ui {
class Dialogs;
}

namespace shell {

/// Where the side column starts: right of the described controls, which end
/// at 1001. The guided screen and the notebook, which covers it, stop before.
inline constexpr int kSideLeft = 1016;

class Window : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  ~Window() override;

  /// Where the window and what works in it ask their modal questions.
  virtual ui::Dialogs& dialogs() const = 0;
  /// The widget that holds the window's controls, which a room covers with
  /// its own screen.
  virtual QWidget* ClientArea() const = 0;
  /// Who is working and their events.
  virtual pupils::PupilStore* pupilStore() const = 0;
  /// Whether a new exercise is drawn for the pupil ("Adapté à l'élève").
  virtual bool Adapted() const = 0;

  /// The guided level, and the notebook's level of the whole chapter.
  virtual exercise::Level CurrentLevel() const = 0;
  virtual void SetLevel(exercise::Level level, bool remember) = 0;
  virtual void SetSecondeLevel() = 0;
  virtual bool SecondeLevel() const = 0;

  // The side column's panel, which a room speaks in while it is shown.
  virtual QLabel* SidePanel() const = 0;
  /// A word that judges nothing, told to screen readers too.
  virtual void SideNotice(const QString& text) = 0;
  /// The same with words underlined: `html` is the rich form of `plain`.
  virtual void SideNoticeMarked(const QString& html, const QString& plain) = 0;
  /// What the panel said before the room spoke there, shown again.
  virtual void SideRestore(const QString& text) = 0;
  /// Off while a room covers the guided screen, whose word of welcome
  /// would then point at what cannot be reached.
  virtual void SideWelcomeWanted(bool wanted) = 0;
};

}  // namespace shell
