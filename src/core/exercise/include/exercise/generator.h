// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Drawing a random system with small coefficients and an integer solution.
#pragma once

#include <cstdint>

#include "exercise/exercise.h"

namespace exercise {

/// A source of uniform integer draws; tests replace it with fixed draws.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  /// An integer drawn uniformly from 0 to bound - 1 (bound > 0).
  virtual int Below(int bound) = 0;
};

/// The program's generator: a fast 64-bit generator seeded from the clock.
class ClockRandom final : public RandomSource {
 public:
  ClockRandom();
  /// Seeds from the time of day, to the millisecond (and finer when available).
  void SeedFromClock();
  void Seed(std::uint64_t seed);
  int Below(int bound) override;

 private:
  std::uint64_t state_ = 0;
};

/// Stores in field a value drawn uniformly among the nonzero integers -20 … 19.
void RandomCoef(std::int16_t& field, RandomSource& random);

/// Draws a new system and its solution into ex (the other fields are kept).
void GenerateSystem(Exercise& ex, RandomSource& random);

}  // namespace exercise
