// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The way a careful pupil goes about a system: which unknown to cancel, the
// smallest multipliers that cancel it, and whether to add or subtract. The
// hints and the worked solutions of a worksheet both follow it, so that what
// the program suggests and what it prints agree.
#pragma once

#include <cstdint>

#include "exercise/exercise.h"

namespace exercise {

struct Strategy {
  /// True when x is cancelled (y remains), false when y is.
  bool cancelX = true;
  /// The multipliers, positive; 1 means the equation is left as it is.
  std::int32_t k1 = 1;
  std::int32_t k2 = 1;
  /// True when the rewritten equations are added, false when subtracted.
  bool adding = false;
};

/// Least common multiple of |p| and |q| (both nonzero).
std::int64_t LeastCommonMultiple(std::int64_t p, std::int64_t q);

/// The plan that cancels x (cancelX) or y whose coefficients are p in
/// equation 1 and q in equation 2 (both nonzero): the smallest positive
/// multipliers that make them equal or opposite, then subtract or add.
Strategy CancelWith(bool cancelX, std::int64_t p, std::int64_t q);

/// The plan with the fewest multiplied equations (none, then one, then both),
/// then the smallest common multiple, x before y at a tie. Needs a system
/// with nonzero coefficients.
Strategy ChooseStrategy(const Exercise& ex);

/// The exercise with the strategy's multipliers and operation written in, as
/// the pupil's choices would leave it.
Exercise Apply(const Exercise& ex, const Strategy& strategy);

}  // namespace exercise
