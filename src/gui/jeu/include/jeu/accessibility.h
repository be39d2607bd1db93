// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What a pupil who does not see the screen hears: the explanations, the
// hints, each new step and the mathematics, spoken by the screen reader
// without the focus leaving the answer being typed, and the keys that read
// them again or go back to the answer.
#pragma once

#include <QString>

#include "exercise/progress.h"
#include "exercise/row.h"
#include "ui/announce.h"

class QMenu;
class QWidget;
class Tfm;

namespace jeu {

/// The exercise as it stands, to be heard: the system, each row done and
/// the question of the open row.
QString SpokenExercise(const exercise::Screen& screen);

/// The question of the open row, as the announcement of a new step says it.
QString StepQuestion(const exercise::Screen& screen);

/// Sets up what screen readers need in the window: window roles, the
/// announcements of the feedback panel, the keys of the menu `popup` that
/// read the panel or the exercise again and go to the answer.
void InstallAccessibility(Tfm& form, QMenu* popup);

/// Called by the window when a row newly opens: announces the step (after
/// an accepted answer, with a word saying so) and names its answer box
/// with the question.
void RowOpened(Tfm& form, exercise::Row row);

}  // namespace jeu
