// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What each step of the guided solution expects, computed from the exercise.
// Every product and sum is exact (64-bit), so a text shown on the screen and
// the check made against it always use the same number.
#pragma once

#include <cstdint>
#include <string>

#include "exercise/exercise.h"

namespace exercise {

// --- Multipliers -----------------------------------------------------------

/// True when k1·equation 1 minus k2·equation 2 has no x or no y.
bool CanSubtract(const Exercise& ex);
/// True when k1·equation 1 plus k2·equation 2 has no x or no y.
bool CanAdd(const Exercise& ex);

// --- Rewritten equations ---------------------------------------------------

/// k1·equation 1 for which = 1, k2·equation 2 for which = 2.
Equation Rewritten(const Exercise& ex, int which);
/// EquationText of Rewritten(ex, which): the answer expected and then shown.
std::string RewrittenText(const Exercise& ex, int which);

/// The question "Quelle sera la <word> équation ?".
std::string QuestionCaption(const std::string& word);

// --- The column ------------------------------------------------------------

/// The captions of the column where the two rewritten equations are combined.
struct ColumnTexts {
  std::string sign;          ///< "+ (" or "- ("
  std::string x1, y1, rhs1;  ///< terms of the first rewritten equation ("4x", "+6y", "=26")
  std::string x2, y2, rhs2;  ///< terms of the second one
};
ColumnTexts ColumnOf(const Exercise& ex);

/// A, B, C: k1·equation 1 plus or minus (per ex.adding) k2·equation 2.
Equation Combined(const Exercise& ex);
/// R: the coefficient of the unknown that remains (B when ex.yRemains, else A).
std::int64_t RemainingCoefficient(const Exercise& ex);
/// " y" when ex.yRemains, else " x".
std::string UnknownLabel(const Exercise& ex);
/// The value the solve step expects: ysol when ex.yRemains, else xsol.
std::string FirstValueText(const Exercise& ex);

// --- Substitution ----------------------------------------------------------

/// The known unknown's coefficient K and value V, the sought one's U and W,
/// in the chosen equation (A, B, C).
struct Substitution {
  Equation equation;
  std::int64_t K = 0, V = 0, U = 0, W = 0;
};
Substitution SubstitutionOf(const Exercise& ex, int index);

/// The items of the choice of equation ("Je remplace x par sa valeur dans la première
/// équation."), from the unknown's label (" x").
std::string SubstitutionItem(const std::string& label, int index);

/// The chosen equation before the multiplication sign ("3x+5", or "6").
std::string SubstitutedHead(const Exercise& ex, int index);
/// The chosen equation with the known value put in ("3x+5   (-3)=-9").
std::string SubstitutedText(const Exercise& ex, int index);

/// The term that changes side, with its sign ("+15", "-12").
std::string TransposeAnswer(const Exercise& ex, int index);
/// The message shown when the term that changes side is wrong.
std::string TransposeMessage(const Exercise& ex, int index);
/// C - K·V, the sum written under the chosen equation.
std::int64_t SubstitutedSum(const Exercise& ex, int index);
/// " x=" when ex.yRemains (x is sought), else " y=".
std::string SoughtLabel(const Exercise& ex);
/// "(xsol;ysol)".
std::string CoupleText(const Exercise& ex);

}  // namespace exercise
