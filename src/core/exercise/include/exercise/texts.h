// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Texts built from numbers: what the screen shows and what the pupil must type.
#pragma once

#include <cstdint>
#include <string>

#include "exercise/exercise.h"

namespace exercise {

// --- Captions of the window that the hints and the worked solution quote ---

/// The two items of the choice between subtracting and adding.
inline constexpr char kSubtractCaption[] = "Je soustrais membre à membre.";
inline constexpr char kAddCaption[] = "J'additionne membre à membre.";
/// The item of that choice for one operation.
inline const char* OperationCaption(bool adding) {
  return adding ? kAddCaption : kSubtractCaption;
}
/// The caption before the couple.
inline constexpr char kConclusionCaption[] = "Le système a pour solution le couple :";
/// The check boxes of the multipliers ("Je multiplie la première équation").
inline constexpr char kMultiplyFirstCaption[] = "Je multiplie la première équation";
inline constexpr char kMultiplySecondCaption[] = "Je multiplie la seconde équation";

// --- Texts built from numbers ------------------------------------------------

/// Shortest decimal form, "-" for a negative value, never "+" or a space.
std::string DecimalText(std::int64_t value);

/// The decimal text with a "+" in front when value >= 0 ("+0", "+7", "-3").
std::string SignedText(std::int64_t value);

/// The term of one unknown as Duvara writes it: "3x", "-12y", "0x", and the
/// bare letter for 1 and -1 ("x", "-y"), which only a typed system brings.
std::string TermText(std::int64_t coefficient, char unknown);

/// "3x-2y=7": each term as TermText writes it, "+" only before a positive b.
std::string EquationText(std::int64_t a, std::int64_t b, std::int64_t c);

/// Whether a typed equation is the one EquationText writes for a, b, c, a
/// coefficient 1 or -1 being accepted bare ("x") or written ("1x"): the one
/// place where a rewritten equation is compared, so that a change of the
/// accepted forms is made once.
bool EquationMatches(const std::string& typed, std::int64_t a, std::int64_t b, std::int64_t c);

/// The combined one-unknown equation: y remains when a is 0, x otherwise
/// (RemainsY says which; the text changes nothing).
std::string CombinedText(std::int64_t a, std::int64_t b, std::int64_t c);
/// Whether the combined equation a·x + b·y = c keeps y rather than x.
inline bool RemainsY(std::int64_t a) {
  return a == 0;
}

/// "12:3", or "12:(-3)" when the divisor is 0 or negative.
std::string QuotientText(std::int64_t divisor, std::int64_t dividend);

/// True when text is exactly the quotient text.
bool QuotientMatches(std::int64_t divisor, std::int64_t dividend, const std::string& text);

/// The term of the unknown sought in the chosen equation followed by "=" ("-5x=", "8y=", "x=").
std::string UnknownTermText(const Exercise& ex, int index);

/// UnknownTermText followed by the right-hand side of the same equation ("-5x=14").
std::string UnknownEquationText(const Exercise& ex, int index);

}  // namespace exercise
