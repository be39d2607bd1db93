// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The exercise being solved: the drawn system, the pupil's multipliers and
// the two choices the later steps depend on.
#pragma once

#include <cstdint>

namespace exercise {

/// The current exercise. Starts with every number 0 and both flags false.
struct Exercise {
  // The system a1·x + b1·y = c1, a2·x + b2·y = c2, written by GenerateSystem.
  std::int16_t a1 = 0;
  std::int16_t b1 = 0;
  std::int16_t c1 = 0;
  std::int16_t a2 = 0;
  std::int16_t b2 = 0;
  std::int16_t c2 = 0;
  // The multipliers keep the whole converted value: every product built from
  // them is computed in 64 bits, so what is shown and what is checked agree
  // for any multiplier the pupil can type.
  std::int32_t k1 = 0;
  std::int32_t k2 = 0;
  std::int16_t xsol = 0;
  std::int16_t ysol = 0;
  /// True when the pupil adds the equations, false when they subtract.
  bool adding = false;
  /// True when the combined equation keeps y (its x coefficient is 0).
  bool yRemains = false;
};

/// The three numbers of one equation a·x + b·y = c, wide enough for any product.
struct Equation {
  std::int64_t a = 0;
  std::int64_t b = 0;
  std::int64_t c = 0;
  friend bool operator==(const Equation& l, const Equation& r) {
    return l.a == r.a && l.b == r.b && l.c == r.c;
  }
};

/// Puts the system and solution of `from` into `to`, keeping the fields the
/// later steps write (multipliers and flags), as drawing a system does.
void ReplaceSystem(Exercise& to, const Exercise& from);

/// Equation 1 for index 0, equation 2 for any other index (-1 included).
Equation EquationOf(const Exercise& ex, int index);

}  // namespace exercise
