// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The three levels a teacher chooses from: each is a rule set for drawing a
// system, from small numbers with a single multiplier to the full range.
#pragma once

#include <optional>
#include <string>

#include "exercise/exercise.h"
#include "exercise/generator.h"

namespace exercise {

enum class Level {
  One = 1,    ///< premiers pas: coefficients 2 to 6, solutions -5 to 5, one multiplier
  Two = 2,    ///< entraînement: coefficients 2 to 9, solutions -9 to 9
  Three = 3,  ///< confirmé: the full generator, coefficients up to 20
};

/// The level a new installation starts at: the full generator.
inline constexpr Level kDefaultLevel = Level::Three;

/// The level numbered 1, 2 or 3; nothing for any other number.
std::optional<Level> LevelFromNumber(int number);
int LevelNumber(Level level);

/// "Niveau 1 — premiers pas", as the menu and the record show it.
std::string LevelName(Level level);
/// One sentence a teacher reads to choose the level.
std::string LevelDescription(Level level);

/// Draws a new system and its solution into ex by the level's rules (the
/// other fields are kept). Level Three is GenerateSystem, draw for draw.
void GenerateSystem(Exercise& ex, RandomSource& random, Level level);

/// Whether one of the unknowns can be cancelled by multiplying a single
/// equation by a whole number other than 1 and -1, while no unknown cancels
/// without a multiplier: what level One promises.
bool NeedsExactlyOneMultiplier(const Exercise& ex);

}  // namespace exercise
