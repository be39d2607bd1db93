// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Hints on demand for the row that is open, in three levels: the method of
// the step, then a hint precise to this system, then the expected answer,
// which the pupil still has to type. A hint only reads the exercise.
#pragma once

#include <string>

#include "exercise/exercise.h"
#include "exercise/row.h"

namespace exercise {

/// The number of levels a row's hints have; the last one is the answer.
inline constexpr int kHintLevels = 3;

/// The hint of the given level (1 to kHintLevels; smaller counts as 1,
/// larger as the last) for `row`, in the exercise as it stands.
/// `equationIndex` is the item chosen for the substitution, read as the
/// checks read it. Level 3 begins "La réponse attendue est : ", or for the
/// multipliers, where several answers are right, "Une réponse possible : ".
std::string Hint(const Exercise& ex, Row row, int equationIndex, int level);

}  // namespace exercise
