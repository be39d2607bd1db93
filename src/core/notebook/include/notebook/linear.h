// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// An equation of the chapter reduced to a x + b y = c, with exact rational
// coefficients. Every judgement of a pupil's line (the notebook) and of a
// modelled problem rests on this one form, so that no check ever depends on
// floating point: 1/3 + 2/3 is exactly 1, and 0,1 + 0,2 exactly 0,3.
#pragma once

#include <gmpxx.h>

#include <optional>

namespace notebook {

/// GMP's exact rationals: always kept in lowest terms, with no overflow.
using Rational = mpq_class;

/// a x + b y = c. An equation in one unknown has the other coefficient 0; a
/// line with numbers only has a = b = 0.
struct Linear {
  Rational a;
  Rational b;
  Rational c;
};

bool operator==(const Linear& left, const Linear& right);
bool operator!=(const Linear& left, const Linear& right);

/// How many couples satisfy both equations.
enum class SolutionKind {
  One,       ///< the two lines cross at one point
  None,      ///< parallel and distinct: no couple
  Infinite,  ///< the same line: every point of it
};

struct Solution {
  SolutionKind kind = SolutionKind::One;
  Rational x;  ///< meaningful for SolutionKind::One only
  Rational y;  ///< meaningful for SolutionKind::One only
};

/// The determinant a1 b2 − a2 b1: zero exactly when the lines are parallel
/// or the same.
Rational Determinant(const Linear& first, const Linear& second);

/// Solves the system exactly. Both equations must have a or b nonzero.
Solution Solve(const Linear& first, const Linear& second);

/// True when `line` is λ·first + μ·second for some rationals λ, μ: the line
/// then follows from the system, whatever method led to it.
bool FollowsFrom(const Linear& line, const Linear& first, const Linear& second);

/// True when one equation is a nonzero multiple of the other (same line).
bool Equivalent(const Linear& left, const Linear& right);

}  // namespace notebook
