// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Systems worked by hand once, with their multipliers and choices, for the
// diagnosis tests: each sentence a test writes out is checked against the
// arithmetic written here.
#pragma once

#include <cstdint>

#include "exercise/exercise.h"
#include "systems.h"

namespace exercise::worked_systems {

inline Exercise With(Exercise ex, std::int32_t k1, std::int32_t k2, bool adding, bool yRemains) {
  ex.k1 = k1;
  ex.k2 = k2;
  ex.adding = adding;
  ex.yRemains = yRemains;
  return ex;
}

using fixtures::MakeSystem;

// 2x-3y=4, 5x+7y=39 (5; 2) by 3 and 2: 6x-9y=12 and 10x+14y=78.
inline const Exercise kRewrite = With(MakeSystem(2, -3, 4, 5, 7, 39, 5, 2), 3, 2, false, false);
// 3x+4y=10, 5x-7y=2 (2; 1): nothing cancels without multipliers.
inline const Exercise kMultipliers = MakeSystem(3, 4, 10, 5, -7, 2, 2, 1);
// 2x+3y=13, 4x-5y=-7 (2; 3) by 2 and 1: 4x+6y=26 minus 4x-5y=-7 is 0, +11,
// 33; 11y=33 and y = 33:11 = 3.
inline const Exercise kSubtract = With(MakeSystem(2, 3, 13, 4, -5, -7, 2, 3), 2, 1, false, true);
// The same by -2 and 1, added: -4x-6y=-26 plus 4x-5y=-7 is 0, -11, -33.
inline const Exercise kAdd = With(MakeSystem(2, 3, 13, 4, -5, -7, 2, 3), -2, 1, true, true);
// 2x+3y=13, 5x-6y=-8 (2; 3) by 2 and 1, added: 4x+6y=26 plus 5x-6y=-8 is 9,
// +0, 18.
inline const Exercise kZeroY = With(MakeSystem(2, 3, 13, 5, -6, -8, 2, 3), 2, 1, true, false);
// 3x+5y=-9, 6x-7y=33 (2; -3). y known, in equation 1: 5 × (-3) = -15 changes
// membre as +15, -9 + 15 = 6, 3x=6, x = 6:3 = 2. x known, in equation 2:
// 6 × 2 = 12 changes membre as -12, 33 - 12 = 21, -7y=21, y = 21:(-7) = -3.
inline const Exercise kYKnown = With(MakeSystem(3, 5, -9, 6, -7, 33, 2, -3), 1, 1, false, true);
inline const Exercise kXKnown = With(MakeSystem(3, 5, -9, 6, -7, 33, 2, -3), 1, 1, false, false);
// Coefficients 1 and -1, written "x" or "1x": x+y=5, x-y=1 (3; 2), nothing
// multiplied, subtracted: 0, +2, 4.
inline const Exercise kUnit = With(MakeSystem(1, 1, 5, 1, -1, 1, 3, 2), 1, 1, false, true);
// 2x+3y=1, 4x-5y=13 (2; -1) by 2 and 1: 4x+6y=2 minus 4x-5y=13 is 0, +11,
// -11; 11y=-11, y = -11:11.
inline const Exercise kEqualSizes = With(MakeSystem(2, 3, 1, 4, -5, 13, 2, -1), 2, 1, false, true);

}  // namespace exercise::worked_systems
