#include "exercise/texts.h"

namespace exercise {

std::string DecimalText(std::int64_t value) {
  return std::to_string(value);
}

std::string SignedText(std::int64_t value) {
  return value >= 0 ? "+" + DecimalText(value) : DecimalText(value);
}

std::string EquationText(std::int64_t a, std::int64_t b, std::int64_t c) {
  std::string text = DecimalText(a);
  text += 'x';
  if (b > 0) text += '+';
  text += DecimalText(b);
  text += "y=";
  text += DecimalText(c);
  return text;
}

bool EquationMatches(const std::string& typed, std::int64_t a, std::int64_t b, std::int64_t c) {
  return typed == EquationText(a, b, c);
}

std::string CombinedText(Exercise& ex, std::int64_t a, std::int64_t b, std::int64_t c) {
  // The ten spaces keep the remaining term in the column of its unknown:
  // after the x term when x remains, before the y term when y remains.
  static const std::string kGap(10, ' ');
  ex.yRemains = a == 0;
  std::string text;
  if (a != 0) {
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
  return ex.yRemains ? DecimalText(eq.a) + "x=" : DecimalText(eq.b) + "y=";
}

std::string UnknownEquationText(const Exercise& ex, int index) {
  return UnknownTermText(ex, index) + DecimalText(EquationOf(ex, index).c);
}

}  // namespace exercise
