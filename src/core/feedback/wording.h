// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Small pieces of French shared by the diagnoses and the hints, so that the
// two speak of numbers, products and equations the same way.
#pragma once

#include <cstdint>
#include <string>

#include "exercise/exercise.h"

namespace exercise::wording {

/// U+00A0, the no-break space of French typography: inside « », before : ; ! ?
/// and between the parts of a calculation. A calculation quotes the pupil's
/// numbers with the keyboard's "-" they typed (a non-breaking hyphen would
/// look the same but is not the text in their box), so it is kept on one
/// line by joining its numbers and operators with no-break spaces instead:
/// "152 + (-36)" never breaks before "+", nor "= -116" after "=".
inline constexpr const char kNbsp[] = "\u00A0";
/// Between a minus sign and the bracket it applies to, "-(-7y)": a line may
/// otherwise break after the "-", leaving it alone at the end of a line. The
/// word joiner is invisible and keeps the sign with its bracket.
inline constexpr const char kMinusJoiner[] = "\u2060";

/// « text », shortened with "…" past 40 characters so that a long paste
/// cannot push the explanation out of the panel.
std::string Quote(const std::string& text);

/// The decimal text, in parentheses when negative: what follows an operator.
std::string Factor(std::int64_t value);

/// "3 × (-4)".
std::string Product(std::int64_t left, std::int64_t right);

/// "3 × (-4) = -12": a calculation and its result, unbreakable.
std::string Equals(const std::string& calculation, std::int64_t result);
/// "6 - (-5) = 6 + 5": two calculations of the same value.
std::string Equals(const std::string& calculation, const std::string& same);

/// "6 - (-5)" or "6 + (-5)": a calculation of the column, written as on paper.
std::string Operation(std::int64_t left, bool adding, std::int64_t right);

/// "-9 + 15", "33 - 12": a number and a signed term added to it.
std::string AddSigned(std::int64_t left, std::int64_t term);

/// "première" for 0, "seconde" for anything else (as EquationOf reads an index).
const char* Ordinal(int index);

/// "x" or "y".
const char* Letter(bool y);

/// "11y=33", "-y=4", "y=3": an equation of one unknown as it is written on paper.
/// The rule of signs said with the two numbers at hand: "-330 et 30 sont de
/// signes contraires, le quotient est négatif" (`result` "le quotient" or
/// "le produit").
std::string SignRule(std::int64_t left, std::int64_t right, const char* result);
std::string OneUnknownEquation(std::int64_t coefficient, const char* letter, std::int64_t rhs);

}  // namespace exercise::wording
