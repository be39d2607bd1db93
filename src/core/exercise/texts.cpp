// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/texts.h"

namespace exercise {

std::string DecimalText(std::int64_t value) {
  return std::to_string(value);
}

std::string SignedText(std::int64_t value) {
  return value >= 0 ? "+" + DecimalText(value) : DecimalText(value);
}

std::string TermText(std::int64_t coefficient, char unknown) {
  if (coefficient == 1) return std::string(1, unknown);
  if (coefficient == -1) return std::string("-") + unknown;
  return DecimalText(coefficient) + unknown;
}

namespace {

// "ax+by=c" with the two terms as given.
std::string JoinEquation(const std::string& xTerm, std::int64_t b, const std::string& yTerm,
                         std::int64_t c) {
  return xTerm + (b > 0 ? "+" : "") + yTerm + "=" + DecimalText(c);
}

bool IsUnit(std::int64_t v) {
  return v == 1 || v == -1;
}

}  // namespace

std::string EquationText(std::int64_t a, std::int64_t b, std::int64_t c) {
  return JoinEquation(TermText(a, 'x'), b, TermText(b, 'y'), c);
}

bool EquationMatches(const std::string& typed, std::int64_t a, std::int64_t b, std::int64_t c) {
  if (typed == EquationText(a, b, c)) return true;
  if (!IsUnit(a) && !IsUnit(b)) return false;
  // A pupil taught to write every coefficient writes "1x" for x: each unit
  // coefficient may be written either way, independently of the other.
  const std::string xForms[] = {TermText(a, 'x'), DecimalText(a) + "x"};
  const std::string yForms[] = {TermText(b, 'y'), DecimalText(b) + "y"};
  for (const std::string& xTerm : xForms) {
    for (const std::string& yTerm : yForms) {
      if (typed == JoinEquation(xTerm, b, yTerm, c)) return true;
    }
  }
  return false;
}

std::string CombinedText(std::int64_t a, std::int64_t b, std::int64_t c) {
  // The ten spaces keep the remaining term in the column of its unknown:
  // after the x term when x remains, before the y term when y remains.
  static const std::string kGap(10, ' ');
  std::string text;
  if (!RemainsY(a)) {
    if (a == -1) {
      text = "-";
    } else if (a != 1) {
      text = DecimalText(a);
    }
    text += "x" + kGap + "=";
  } else {
    text = kGap;
    if (b == -1) {
      text += "-";
    } else if (b != 1) {
      text += DecimalText(b);
    }
    text += "y=";
  }
  text += DecimalText(c);
  return text;
}

std::string QuotientText(std::int64_t divisor, std::int64_t dividend) {
  if (divisor > 0) return DecimalText(dividend) + ":" + DecimalText(divisor);
  return DecimalText(dividend) + ":(" + DecimalText(divisor) + ")";
}

bool QuotientMatches(std::int64_t divisor, std::int64_t dividend, const std::string& text) {
  return text == QuotientText(divisor, dividend);
}

std::string UnknownTermText(const Exercise& ex, int index) {
  const Equation eq = EquationOf(ex, index);
  return ex.yRemains ? TermText(eq.a, 'x') + "=" : TermText(eq.b, 'y') + "=";
}

std::string UnknownEquationText(const Exercise& ex, int index) {
  return UnknownTermText(ex, index) + DecimalText(EquationOf(ex, index).c);
}

}  // namespace exercise
