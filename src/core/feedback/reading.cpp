// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "feedback/reading.h"

#include <string_view>
#include <utility>

#include "exercise/equation_lexer.h"

namespace exercise::reading {

namespace {

// Signs, digits, and a decimal part made only of zeros: "-3", "+-3", "03",
// "3,0". Notes what the strict writing would not have.
bool ParseInteger(std::string_view s, std::int64_t& value, Notation& notation) {
  std::size_t pos = 0;
  int signs = 0;
  bool negative = false;
  while (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    if (s[pos] == '-') negative = !negative;
    if (s[pos] == '+' && signs == 0) notation.explicitPlus = true;
    ++signs;
    ++pos;
  }
  if (signs > 1) notation.doubleSign = true;
  const Digits digits = ReadDigits(s, pos);
  if (digits.Count(pos) == 0 || digits.tooLong) return false;
  if (digits.leadingZero) notation.leadingZero = true;
  pos = digits.end;
  if (pos < s.size() && (s[pos] == ',' || s[pos] == '.')) {
    ++pos;
    const std::size_t zeros = pos;
    while (pos < s.size() && s[pos] == '0') ++pos;
    if (pos == zeros) return false;
    notation.decimalZero = true;
  }
  if (pos != s.size()) return false;
  value = negative ? -digits.value : digits.value;
  return true;
}

// A number that may stand in parentheses: "(-3)".
bool ParseBracketed(std::string_view s, std::int64_t& value, Notation& notation, bool& bracketed) {
  bracketed = s.size() >= 2 && s.front() == '(' && s.back() == ')';
  if (bracketed) s = s.substr(1, s.size() - 2);
  return ParseInteger(s, value, notation);
}

}  // namespace

Compact Compacted(const std::string& typed) {
  const LexedText lexed = Lex(typed);
  Compact compact;
  compact.text = lexed.text;
  compact.notation.spaces = lexed.spaces;
  compact.notation.onlyTrailing = lexed.onlyTrailing;
  compact.notation.typographicMinus = lexed.typographicMinus;
  compact.notation.uppercase = lexed.uppercase;
  compact.misplacedSpace = lexed.MisplacedSpace() != nullptr;
  return compact;
}

std::optional<Number> ReadNumber(const std::string& typed) {
  Compact compact = Compacted(typed);
  if (compact.misplacedSpace) return std::nullopt;
  std::string_view s(compact.text);
  Number number;
  number.notation = compact.notation;
  Notation& notation = number.notation;
  if (s.size() > 2 && (s[0] == 'x' || s[0] == 'y') && s[1] == '=') {
    notation.labels = true;
    number.label = s[0];
    s.remove_prefix(2);
  } else if (!s.empty() && s.front() == '=') {
    notation.equalsSign = true;
    s.remove_prefix(1);
  }
  if (!s.empty() && (s.back() == 'x' || s.back() == 'y')) {
    notation.letter = true;
    s.remove_suffix(1);
  }
  bool bracketed = false;
  if (!ParseBracketed(s, number.value, notation, bracketed)) return std::nullopt;
  if (bracketed) notation.parentheses = true;
  return number;
}

std::optional<EquationReading> ReadEquation(const std::string& typed) {
  const Compact compact = Compacted(typed);
  if (compact.misplacedSpace) return std::nullopt;
  const std::string_view s(compact.text);
  EquationReading eq;
  eq.notation = compact.notation;
  Notation& notation = eq.notation;
  const std::size_t equals = s.find('=');
  if (equals == std::string_view::npos || s.find('=', equals + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  // The right-hand side's own "+" is told apart from a "+" before the first term.
  Notation rightSide;
  bool bracketed = false;
  if (!ParseBracketed(s.substr(equals + 1), eq.c, rightSide, bracketed)) return std::nullopt;
  if (bracketed) notation.parentheses = true;
  if (rightSide.doubleSign) {
    notation.doubleSign = true;
  } else if (rightSide.explicitPlus) {
    notation.plusRightSide = true;
  }
  if (rightSide.leadingZero) notation.leadingZero = true;
  if (rightSide.decimalZero) notation.decimalZero = true;

  const std::string_view left = s.substr(0, equals);
  bool seenX = false;
  bool seenY = false;
  std::size_t pos = 0;
  for (int term = 0; pos < left.size(); ++term) {
    int signs = 0;
    bool negative = false;
    while (pos < left.size() && (left[pos] == '+' || left[pos] == '-')) {
      if (left[pos] == '-') negative = !negative;
      ++signs;
      ++pos;
    }
    if (signs > 1) {
      notation.doubleSign = true;
    } else if (signs == 1 && term == 0 && left[0] == '+') {
      notation.explicitPlus = true;
    }
    // A second term needs a sign of its own: "2x3y" is no sum.
    if (term > 0 && signs == 0) return std::nullopt;
    const Digits digits = ReadDigits(left, pos);
    if (digits.tooLong) return std::nullopt;
    if (digits.leadingZero) notation.leadingZero = true;
    std::int64_t coefficient = 1;
    if (digits.Count(pos) == 0) {
      notation.implicitOne = true;
    } else {
      coefficient = digits.value;
      pos = digits.end;
      if (pos < left.size() && (left[pos] == '*' || left[pos] == '.')) {
        notation.multiplySign = true;
        ++pos;
      }
    }
    if (pos >= left.size() || (left[pos] != 'x' && left[pos] != 'y')) return std::nullopt;
    const bool isX = left[pos] == 'x';
    ++pos;
    if (isX ? seenX : seenY) return std::nullopt;
    if (isX && seenY) notation.reordered = true;
    (isX ? seenX : seenY) = true;
    (isX ? eq.a : eq.b) = negative ? -coefficient : coefficient;
  }
  if (!seenX || !seenY) return std::nullopt;
  return eq;
}

std::optional<DivisionReading> ReadDivision(const std::string& typed) {
  const Compact compact = Compacted(typed);
  if (compact.misplacedSpace) return std::nullopt;
  const std::string_view s(compact.text);
  DivisionReading division;
  division.notation = compact.notation;
  const std::size_t mark = s.find_first_of(":/");
  if (mark == std::string_view::npos || s.find_first_of(":/", mark + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  division.slash = s[mark] == '/';
  bool bracketed = false;
  if (!ParseBracketed(s.substr(0, mark), division.dividend, division.notation, bracketed)) {
    return std::nullopt;
  }
  if (bracketed) division.notation.parentheses = true;
  if (!ParseBracketed(s.substr(mark + 1), division.divisor, division.notation,
                      division.divisorInParentheses)) {
    return std::nullopt;
  }
  return division;
}

std::optional<CoupleReading> ReadCouple(const std::string& typed) {
  const Compact compact = Compacted(typed);
  if (compact.misplacedSpace) return std::nullopt;
  std::string_view s(compact.text);
  CoupleReading couple;
  couple.notation = compact.notation;
  Notation& notation = couple.notation;
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    s = s.substr(1, s.size() - 2);
  } else {
    couple.withoutParentheses = true;
    // Other brackets, or one parenthesis of the two: "{2;-3}", "(2;-3".
    if (s.size() >= 2 &&
        ((s.front() == '[' && s.back() == ']') || (s.front() == '{' && s.back() == '}'))) {
      s = s.substr(1, s.size() - 2);
    } else if (!s.empty() && s.front() == '(' && s.find(')') == std::string_view::npos) {
      s.remove_prefix(1);
    } else if (!s.empty() && s.back() == ')' && s.find('(') == std::string_view::npos) {
      s.remove_suffix(1);
    }
  }
  // The separator: ";" when there is one, else a comma or another mark.
  std::size_t mark = s.find(';');
  if (mark == std::string_view::npos) {
    mark = s.find_first_of(",/|");
    couple.comma = true;
  }
  if (mark == std::string_view::npos ||
      s.find_first_of(";,/|", mark + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view first = s.substr(0, mark);
  std::string_view second = s.substr(mark + 1);
  // "x=2;y=-3": the values are read by their labels.
  char firstLabel = 0;
  char secondLabel = 0;
  const auto takeLabel = [](std::string_view& part, char& label) {
    if (part.size() > 2 && (part[0] == 'x' || part[0] == 'y') && part[1] == '=') {
      label = part[0];
      part.remove_prefix(2);
    }
  };
  takeLabel(first, firstLabel);
  takeLabel(second, secondLabel);
  if ((firstLabel != 0) != (secondLabel != 0) || (firstLabel != 0 && firstLabel == secondLabel)) {
    return std::nullopt;
  }
  if (firstLabel != 0) notation.labels = true;
  bool bracketed = false;
  if (!ParseBracketed(first, couple.x, notation, bracketed)) return std::nullopt;
  if (bracketed) notation.parentheses = true;
  if (!ParseBracketed(second, couple.y, notation, bracketed)) return std::nullopt;
  if (bracketed) notation.parentheses = true;
  if (firstLabel == 'y') std::swap(couple.x, couple.y);
  return couple;
}

}  // namespace exercise::reading
