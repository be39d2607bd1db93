#include "feedback/reading.h"

#include <string_view>
#include <utility>

namespace exercise::reading {

namespace {

// More digits than any answer of an exercise has: the value stays far from
// the limits of 64 bits whatever the diagnoses compute with it.
constexpr std::size_t kMaxDigits = 15;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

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
  const std::size_t first = pos;
  while (pos < s.size() && IsDigit(s[pos])) ++pos;
  const std::size_t digits = pos - first;
  if (digits == 0 || digits > kMaxDigits) return false;
  if (digits > 1 && s[first] == '0') notation.leadingZero = true;
  if (pos < s.size() && (s[pos] == ',' || s[pos] == '.')) {
    ++pos;
    const std::size_t zeros = pos;
    while (pos < s.size() && s[pos] == '0') ++pos;
    if (pos == zeros) return false;
    notation.decimalZero = true;
  }
  if (pos != s.size()) return false;
  std::int64_t magnitude = 0;
  for (std::size_t i = first; i < first + digits; ++i) magnitude = magnitude * 10 + (s[i] - '0');
  value = negative ? -magnitude : magnitude;
  return true;
}

// A number that may stand in parentheses: "(-3)".
bool ParseBracketed(std::string_view s, std::int64_t& value, Notation& notation, bool& bracketed) {
  // The size test comes first because front and back must not be called on an empty text. One pair
  // is removed; "()" leaves nothing, which ParseInteger refuses.
  bracketed = s.size() >= 2 && s.front() == '(' && s.back() == ')';
  if (bracketed) s = s.substr(1, s.size() - 2);
  return ParseInteger(s, value, notation);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

Compact Compacted(const std::string& typed) {
  Compact compact;
  Notation& notation = compact.notation;
  bool textAfterSpace = false;
  const std::string_view s(typed);
  for (std::size_t i = 0; i < s.size();) {
    const std::string_view rest = s.substr(i);
    if (rest[0] == ' ' || rest[0] == '\t') {
      notation.spaces = true;
      ++i;
      continue;
    }
    if (StartsWith(rest, "\xC2\xA0") || StartsWith(rest, "\xE2\x80\xAF")) {  // no-break spaces
      notation.spaces = true;
      i += rest[0] == '\xC2' ? 2 : 3;
      continue;
    }
    if (notation.spaces) textAfterSpace = true;
    if (StartsWith(rest, "\xE2\x88\x92") || StartsWith(rest, "\xE2\x80\x93")) {  // − –
      notation.typographicMinus = true;
      compact.text += '-';
      i += 3;
    } else if (StartsWith(rest, "\xC3\x97")) {  // ×
      compact.text += '*';
      i += 2;
    } else if (StartsWith(rest, "\xC3\xB7")) {  // ÷
      compact.text += '/';
      i += 2;
    } else if (rest[0] == 'X' || rest[0] == 'Y') {
      notation.uppercase = true;
      compact.text += static_cast<char>(rest[0] - 'X' + 'x');
      ++i;
    } else {
      compact.text += rest[0];
      ++i;
    }
  }
  // Spaces followed by nothing typed: only at the end, unless they came first.
  notation.onlyTrailing = notation.spaces && !textAfterSpace && !compact.text.empty() &&
                          s.find_first_of(" \t") != 0 && !StartsWith(s, "\xC2\xA0");
  return compact;
}

std::optional<Number> ReadNumber(const std::string& typed) {
  Compact compact = Compacted(typed);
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
    const std::size_t first = pos;
    while (pos < left.size() && IsDigit(left[pos])) ++pos;
    const std::size_t digits = pos - first;
    if (digits > kMaxDigits) return std::nullopt;
    if (digits > 1 && left[first] == '0') notation.leadingZero = true;
    std::int64_t coefficient = 1;
    if (digits == 0) {
      notation.implicitOne = true;
    } else {
      coefficient = 0;
      for (std::size_t i = first; i < pos; ++i) coefficient = coefficient * 10 + (left[i] - '0');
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
