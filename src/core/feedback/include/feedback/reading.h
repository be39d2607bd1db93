// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Lenient readings of what a pupil typed. The checks compare exact texts;
// these readers find the value a text stands for whatever its spacing or
// notation, and note what in its form differs from the strict writing, so
// that a right answer in a refused form can be told from a wrong one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace exercise::reading {

/// What a text's writing does differently from the strict form, beyond its value.
struct Notation {
  bool spaces = false;            ///< a space anywhere (or a tab, or a non-breaking space)
  bool onlyTrailing = false;      ///< every space is at the end of the text
  bool explicitPlus = false;      ///< a "+" before a number or a first term
  bool plusRightSide = false;     ///< a "+" before the right-hand side of an equation ("=+26")
  bool doubleSign = false;        ///< two signs in a row ("+-3y")
  bool typographicMinus = false;  ///< "−" or "–" instead of the keyboard's "-"
  bool leadingZero = false;       ///< "03"
  bool decimalZero = false;       ///< "3,0" or "3.0"
  bool parentheses = false;       ///< a number in parentheses where none are written ("(-3)")
  bool letter = false;            ///< an unknown's letter after a coefficient ("0x")
  bool equalsSign = false;        ///< a "=" before a number ("=33")
  bool uppercase = false;         ///< "X" or "Y"
  bool implicitOne = false;       ///< "x" or "-x" for a coefficient 1 or -1
  bool multiplySign = false;      ///< "2*x", "2×x" or "2.x"
  bool reordered = false;         ///< the y term before the x term
  bool labels = false;            ///< "x=2;y=-3" for a couple, "y=3" for a value
};

/// The text's characters, spaces noted and removed, the typographic minus
/// signs made plain (exercise::Lex): the common first step of every reader.
struct Compact {
  std::string text;
  Notation notation;
  /// Digits split by a space that does not separate thousands ("10 62", but
  /// not "1 062"): the readers below then read no value, since "2 3" may be
  /// 23 or 2 and 3, so such a text is never taken for a right answer.
  bool misplacedSpace = false;
};
Compact Compacted(const std::string& typed);

/// A number, possibly signed, possibly written in a refused notation.
struct Number {
  std::int64_t value = 0;
  Notation notation;
  char label = 0;  ///< the unknown named before the number ("y=3"), or 0
};
/// Reads "3", "+3", " 3", "03", "3,0", "(-3)", "=3", "3y", "y=3", "1 062"...
/// Nothing for a text that is not one number (or has more than
/// exercise::kMaxSignificantDigits digits).
std::optional<Number> ReadNumber(const std::string& typed);

/// An equation a·x + b·y = c.
struct EquationReading {
  std::int64_t a = 0, b = 0, c = 0;
  Notation notation;
};
/// Reads an equation of x and y with both terms on the left, in either
/// order, whatever its spacing; nothing for any other text.
std::optional<EquationReading> ReadEquation(const std::string& typed);

/// A division dividend:divisor.
struct DivisionReading {
  std::int64_t dividend = 0, divisor = 0;
  bool slash = false;  ///< written with "/" or "÷" instead of ":"
  bool divisorInParentheses = false;
  Notation notation;  ///< of the whole text, parentheses of the divisor aside
};
std::optional<DivisionReading> ReadDivision(const std::string& typed);

/// A couple (x;y).
struct CoupleReading {
  std::int64_t x = 0, y = 0;
  bool comma = false;  ///< the values separated by "," (or another mark) instead of ";"
  bool withoutParentheses = false;  ///< none, one of the two, or other brackets
  Notation notation;
};
std::optional<CoupleReading> ReadCouple(const std::string& typed);

}  // namespace exercise::reading
