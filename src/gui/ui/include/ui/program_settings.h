// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What every part of the window shares to build its commands and remember
// the teacher's choices, so that they all land in one settings file.
#pragma once

#include <QKeySequence>
#include <QSettings>
#include <QString>
#include <optional>

#include "problems/problem.h"
#include "problems/teacher.h"

class QAction;
class QObject;

namespace ui {

/// The settings remembered from one run to the next (~/.config/Duvara/Duvara.conf).
/// The teacher's modes are read through session::Settings, never here.
QSettings ProgramSettings();

/// Where a save dialog suggests writing `fileName`: in the folder the teacher
/// last saved into, else the documents folder, else the home folder (a fresh
/// account may have no documents folder yet).
QString SuggestedSavePath(const QString& fileName);
/// Remembers the folder of a file just saved, for the next save dialog.
void RememberSaveFolder(const QString& savedPath);
/// The level's line and menu command for a system drawn for the pupil.
inline constexpr char kAdaptedLevelName[] = "Adapté à l'élève";

/// A command of the menu, with the object name tests and automation use.
QAction* MakeAction(QObject* parent, const char* name, const QString& text,
                    const QKeySequence& keys = {});

/// The settings' names of the fields of the teacher's problem, in the
/// dialog's order (the dialog names its edits with them too).
extern const char* const kTeacherKeys[6];

/// What the teacher's problem dialog keeps, read back field by field.
problems::TeacherInput SavedTeacherInput();

/// The problem the teacher last typed, as kept with the settings; nullopt
/// when none was typed or what is kept is no longer accepted.
std::optional<problems::Problem> SavedTeacherProblem();

}  // namespace ui
