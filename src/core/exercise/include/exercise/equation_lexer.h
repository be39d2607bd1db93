// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The first step of every reading of a typed text, the teacher's system as
// well as the pupil's answers: the characters people type for the same thing
// (several spaces, several minus signs, "×", "X") made one, and the digits
// read into numbers with one bound. The readers built on it decide what a
// text means; this only decides what it is made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace exercise {

/// A number with more significant digits than this is not read: far more
/// than any number of an exercise, and far enough from the limits of 64 bits
/// that the readers may add and multiply what they read.
inline constexpr std::size_t kMaxSignificantDigits = 15;

/// A number whose digits spaces split into groups: "1 230" or "2 3".
struct SplitNumber {
  /// The groups joined by a no-break space, ready to quote: "2 3".
  std::string quoted;
  /// Grouped as thousands are: a first group of one to three digits, then
  /// groups of exactly three ("1 230", "12 345 678"). Otherwise the space
  /// most likely parts two numbers, or is a typo inside one.
  bool thousands = false;
};

/// A typed text made plain.
struct LexedText {
  /// The text without its spaces (ordinary, tab, no-break, narrow no-break,
  /// thin), with "−" (U+2212) and "–" (U+2013) made "-", "×" made "*", "÷"
  /// made "/", and "X" and "Y" made "x" and "y". Every other byte is kept.
  std::string text;
  /// For each byte of text, where the character it comes from starts in the
  /// typed text.
  std::vector<std::size_t> source;
  bool spaces = false;            ///< a space of any kind was removed
  bool onlyTrailing = false;      ///< every space removed stood after the last character
  bool typographicMinus = false;  ///< "−" or "–" was made "-"
  bool uppercase = false;         ///< "X" or "Y" was made lower case
  /// Every number whose digits are split by spaces, in the order typed.
  std::vector<SplitNumber> splitNumbers;

  /// The first number split by a space that does not separate thousands
  /// ("2 3x" for "23x" or for "2" and "3x"), or nullptr.
  const SplitNumber* MisplacedSpace() const;
  /// The whole typed character behind text[i], to quote it: "×" for the
  /// "*" it became, "é" for its first byte.
  std::string TypedCharacter(const std::string& typed, std::size_t i) const;
};

LexedText Lex(const std::string& typed);

/// The digits of text from pos on.
struct Digits {
  std::size_t end = 0;       ///< the position after the last digit (pos when there is none)
  std::int64_t value = 0;    ///< their value, when not tooLong
  bool tooLong = false;      ///< more than kMaxSignificantDigits significant digits
  bool leadingZero = false;  ///< more than one digit, the first a 0 ("03")
  std::size_t Count(std::size_t pos) const { return end - pos; }
};
Digits ReadDigits(std::string_view text, std::size_t pos);

}  // namespace exercise
