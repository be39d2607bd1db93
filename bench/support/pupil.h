// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The automated pupil of the benchmarks: for a drawn system, everything a
// pupil who makes no mistake types, step after step, up to the couple.
#pragma once

#include <cstdint>
#include <string>

#include "exercise/exercise.h"

namespace bench {

struct Answers {
  // The multipliers that make x vanish when the equations are subtracted.
  std::int32_t k1 = 1;
  std::int32_t k2 = 1;
  std::string first, second;  ///< the two rewritten equations
  std::string a, b, c;        ///< the column: x coefficient, signed y coefficient, right side
  bool divisionRow = true;    ///< false when the remaining coefficient is 1 or -1
  std::string division, value;
  // The substitution into the first equation.
  std::string transpose, sum, secondDivision, secondValue, couple;
};

/// The answers for the system of ex (its multipliers and flags are ignored).
Answers AnswersFor(const exercise::Exercise& ex);

/// The multipliers and flags the window holds once these answers are given.
exercise::Exercise Solved(const exercise::Exercise& ex);

}  // namespace bench
