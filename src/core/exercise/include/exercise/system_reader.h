// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Reading a system typed by a teacher or a pupil ("3x-2y=7", "5y+3x=-9",
// "x − y = 1"), and refusing, with a French sentence, any system the guided
// method cannot carry to an integer couple on the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "exercise/exercise.h"

namespace exercise {

/// The bounds of a typed system. They keep every number in the 16-bit record
/// and every text in the window's controls: the drawn systems reach about
/// the same sizes (coefficients to 20, right-hand sides to 800, five-digit
/// products), and a textbook system rarely goes further.
inline constexpr int kTypedCoefficientMax = 99;
inline constexpr int kTypedRightHandSideMax = 9999;
inline constexpr int kTypedSolutionMax = 999;
/// The largest magnitude of a number the guided method writes (rewritten
/// equations, combined equation, substitution) with the smallest multipliers.
inline constexpr std::int64_t kGuidedNumberMax = 99999;

/// One equation read: a·x + b·y = c, or why it cannot be read. The reason is
/// the end of a French sentence ("il y manque l'inconnue y").
struct TypedEquationReading {
  std::optional<Equation> equation;
  std::string reason;
};

/// Reads one equation. Spaces (ordinary, no-break, thin) may stand anywhere
/// but between two digits, unless they separate thousands ("1 230"); terms
/// in any order and on either side, "x" and "-x" stand for ±1, "−" (U+2212)
/// and "–" (U+2013) for "-", "X" and "Y" for x and y.
TypedEquationReading ReadTypedEquation(const std::string& text);

/// A typed system read and accepted, or the French sentence that refuses it.
struct SystemReading {
  /// The system and its solution (a1 … c2, xsol, ysol); the other fields are
  /// left at their defaults. Empty when refused.
  std::optional<Exercise> exercise;
  /// Names the equation (or the system) and the reason; empty when accepted.
  std::string refusal;
  /// The equation refused (1 or 2), or 0 when the pair is (or nothing is).
  int refusedEquation = 0;
};

/// Reads both equations and accepts the system when each is an equation of
/// x and y within the bounds, the two are not proportional, the solution is
/// a couple of integers within kTypedSolutionMax, and the guided method's
/// numbers stay within kGuidedNumberMax.
SystemReading ReadSystem(const std::string& first, const std::string& second);

/// "7/3", "-2/5" or "4": a fraction in lowest terms, denominator positive.
std::string FractionText(std::int64_t numerator, std::int64_t denominator);

}  // namespace exercise
