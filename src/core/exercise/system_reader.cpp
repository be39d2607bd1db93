// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/system_reader.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string_view>
#include <vector>

#include "exercise/equation_lexer.h"
#include "exercise/strategy.h"
#include "exercise/texts.h"

namespace exercise {

namespace {

const char kNotAnEquation[] = "ce n'est pas une équation en x et y (exemple\u00a0: 3x-2y=7)";

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// The terms of one side of an equation, gathered by kind.
struct Side {
  std::int64_t x = 0, y = 0, constant = 0;
  int xCount = 0, yCount = 0, constantCount = 0;
};

// Reads the side text[begin, end) of a lexed equation, "3x-2y", "5y+3x",
// "-x+7", ..., into side; on failure returns the reason. typed is the text
// as typed, to quote a character that has no place in an equation.
std::optional<std::string> ReadSide(const std::string& typed, const LexedText& lexed,
                                    std::size_t begin, std::size_t end, Side& side) {
  const std::string_view s(lexed.text.data(), end);
  const auto stray = [&](std::size_t at) {
    return "elle contient «\u00a0" + lexed.TypedCharacter(typed, at) +
           "\u00a0»\u00a0: on n'y écrit que des nombres entiers, x, y, +, - et =";
  };
  if (begin == end) return std::string(kNotAnEquation);
  std::size_t i = begin;
  bool first = true;
  while (i < s.size()) {
    std::int64_t sign = 1;
    if (s[i] == '+' || s[i] == '-') {
      sign = s[i] == '-' ? -1 : 1;
      ++i;
    } else if (!first) {
      return std::string(kNotAnEquation);
    }
    first = false;
    const std::size_t digitsStart = i;
    const Digits read = ReadDigits(s, i);
    i = read.end;
    const std::string digits(s.substr(digitsStart, i - digitsStart));
    // "2,5", "2.5" or "5/2": a number, but not a whole one.
    if (!digits.empty() && i + 1 < s.size() && (s[i] == ',' || s[i] == '.' || s[i] == '/') &&
        IsDigit(s[i + 1])) {
      std::size_t last = i + 1;
      while (last < s.size() && IsDigit(s[last])) ++last;
      std::string number(s.substr(digitsStart, last - digitsStart));
      if (sign < 0) number.insert(0, "-");
      return "le nombre " + number + " n'est pas un entier\u00a0: les coefficients doivent être " +
             "des nombres entiers";
    }
    std::int64_t magnitude = 1;
    if (!digits.empty()) {
      if (read.tooLong) {
        return "le nombre " + digits + " est trop grand\u00a0: les coefficients vont de -" +
               DecimalText(kTypedCoefficientMax) + " à " + DecimalText(kTypedCoefficientMax) +
               " et les seconds membres de -" + DecimalText(kTypedRightHandSideMax) + " à " +
               DecimalText(kTypedRightHandSideMax);
      }
      magnitude = read.value;
    }
    char unknown = 0;
    if (i < s.size() && (s[i] == 'x' || s[i] == 'y')) unknown = s[i++];
    if (digits.empty() && unknown == 0) {
      // A sign followed by nothing readable, or a stray character.
      if (i < s.size() && s[i] != '+' && s[i] != '-' && s[i] != '=') return stray(i);
      return std::string(kNotAnEquation);
    }
    if (i < s.size() && s[i] != '+' && s[i] != '-') {
      const char ch = s[i];
      if (!IsDigit(ch) && ch != 'x' && ch != 'y' && ch != ',' && ch != '.') return stray(i);
      return std::string(kNotAnEquation);
    }
    // Only the first term of each kind is kept: a second one refuses the
    // equation, and no sum of many terms can then overflow.
    const std::int64_t value = sign * magnitude;
    if (unknown == 'x') {
      if (side.xCount++ == 0) side.x = value;
    } else if (unknown == 'y') {
      if (side.yCount++ == 0) side.y = value;
    } else {
      if (side.constantCount++ == 0) side.constant = value;
    }
  }
  return std::nullopt;
}

std::string TooLarge(const std::string& what, std::int64_t value, int bound) {
  return what + ", " + DecimalText(value) + ", est trop grand\u00a0: il doit aller de -" +
         DecimalText(bound) + " à " + DecimalText(bound);
}

std::int64_t Magnitude(std::int64_t v) {
  return v < 0 ? -v : v;
}

// The largest magnitude among the numbers the guided method writes when the
// pupil cancels the unknown `cancelX ? x : y` with the smallest multipliers
// and then puts the value found into either equation.
std::int64_t LargestGuidedNumber(const Equation& e1, const Equation& e2, std::int64_t x,
                                 std::int64_t y, bool cancelX) {
  const Strategy plan = CancelWith(cancelX, cancelX ? e1.a : e1.b, cancelX ? e2.a : e2.b);
  const std::int64_t k1 = plan.k1;
  const std::int64_t k2 = plan.k2;
  const Equation r1{k1 * e1.a, k1 * e1.b, k1 * e1.c};
  const Equation r2{k2 * e2.a, k2 * e2.b, k2 * e2.c};
  const std::int64_t s = plan.adding ? 1 : -1;
  const Equation combined{r1.a + s * r2.a, r1.b + s * r2.b, r1.c + s * r2.c};
  std::vector<std::int64_t> numbers = {r1.a, r1.b,       r1.c,       r2.a,      r2.b,
                                       r2.c, combined.a, combined.b, combined.c};
  for (const Equation& e : {e1, e2}) {
    // The known term K·V and what is left on the right: C - K·V.
    const std::int64_t known = cancelX ? e.b * y : e.a * x;
    numbers.push_back(known);
    numbers.push_back(e.c - known);
  }
  std::int64_t largest = 0;
  for (const std::int64_t n : numbers) largest = std::max(largest, Magnitude(n));
  return largest;
}

}  // namespace

TypedEquationReading ReadTypedEquation(const std::string& text) {
  const LexedText lexed = Lex(text);
  const std::string& s = lexed.text;
  if (s.empty()) return {std::nullopt, "elle est vide"};
  // "2 3x" may be 23x, or 2 and 3x with a sign lost: a typo must not become
  // another system, so nothing is guessed. Thousands ("1 230") are read.
  if (const SplitNumber* split = lexed.MisplacedSpace()) {
    return {std::nullopt,
            "«\u00A0" + split->quoted + "\u00A0»\u00A0: un espace sépare deux chiffres"};
  }
  const std::size_t equals = s.find('=');
  if (equals == std::string::npos || s.find('=', equals + 1) != std::string::npos) {
    return {std::nullopt, "elle doit avoir un seul signe = (exemple\u00a0: 3x-2y=7)"};
  }
  Side left, right;
  if (auto reason = ReadSide(text, lexed, 0, equals, left)) return {std::nullopt, *reason};
  if (auto reason = ReadSide(text, lexed, equals + 1, s.size(), right)) {
    return {std::nullopt, *reason};
  }

  const int xCount = left.xCount + right.xCount;
  const int yCount = left.yCount + right.yCount;
  if (xCount > 1) return {std::nullopt, "l'inconnue x est écrite deux fois"};
  if (yCount > 1) return {std::nullopt, "l'inconnue y est écrite deux fois"};
  if (left.constantCount > 1 || right.constantCount > 1) {
    return {std::nullopt, "deux nombres sans inconnue sont du même côté du signe ="};
  }
  if (xCount == 0 && yCount == 0) return {std::nullopt, kNotAnEquation};

  const Equation eq{left.x - right.x, left.y - right.y, right.constant - left.constant};
  if (eq.a == 0) return {std::nullopt, "il y manque l'inconnue x"};
  if (eq.b == 0) return {std::nullopt, "il y manque l'inconnue y"};
  if (Magnitude(eq.a) > kTypedCoefficientMax) {
    return {std::nullopt, TooLarge("le coefficient de x", eq.a, kTypedCoefficientMax)};
  }
  if (Magnitude(eq.b) > kTypedCoefficientMax) {
    return {std::nullopt, TooLarge("le coefficient de y", eq.b, kTypedCoefficientMax)};
  }
  if (Magnitude(eq.c) > kTypedRightHandSideMax) {
    return {std::nullopt, TooLarge("le second membre", eq.c, kTypedRightHandSideMax)};
  }
  return {eq, ""};
}

SystemReading ReadSystem(const std::string& first, const std::string& second) {
  const TypedEquationReading one = ReadTypedEquation(first);
  if (!one.equation) {
    return {std::nullopt, "La première équation ne convient pas, car " + one.reason + ".", 1};
  }
  const TypedEquationReading two = ReadTypedEquation(second);
  if (!two.equation) {
    return {std::nullopt, "La seconde équation ne convient pas, car " + two.reason + ".", 2};
  }

  const Equation e1 = *one.equation;
  const Equation e2 = *two.equation;
  const std::string refused = "Ce système ne convient pas, car ";
  // Cramer's rule; every product is far inside 64 bits.
  const std::int64_t det = e1.a * e2.b - e1.b * e2.a;
  if (det == 0) {
    return {std::nullopt, refused +
                              "les deux équations sont proportionnelles\u00a0: le système n'a pas "
                              "de solution unique."};
  }
  const std::int64_t xNum = e1.c * e2.b - e1.b * e2.c;
  const std::int64_t yNum = e1.a * e2.c - e1.c * e2.a;
  if (xNum % det != 0 || yNum % det != 0) {
    return {std::nullopt, refused + "la solution est (" + FractionText(xNum, det) + "\u00a0; " +
                              FractionText(yNum, det) +
                              ")\u00a0: la méthode guidée demande une solution entière."};
  }
  const std::int64_t x = xNum / det;
  const std::int64_t y = yNum / det;
  if (Magnitude(x) > kTypedSolutionMax || Magnitude(y) > kTypedSolutionMax) {
    return {std::nullopt,
            refused + "sa solution (" + DecimalText(x) + "\u00a0; " + DecimalText(y) +
                ") est trop grande pour être affichée\u00a0: x et y doivent aller de -" +
                DecimalText(kTypedSolutionMax) + " à " + DecimalText(kTypedSolutionMax) + "."};
  }
  const std::int64_t largest =
      std::max(LargestGuidedNumber(e1, e2, x, y, true), LargestGuidedNumber(e1, e2, x, y, false));
  if (largest > kGuidedNumberMax) {
    return {std::nullopt, refused + "la méthode guidée passerait par des nombres trop grands " +
                              "pour être affichés (au-delà de " + DecimalText(kGuidedNumberMax) +
                              " en valeur absolue)."};
  }
  Exercise ex;
  ex.a1 = static_cast<std::int16_t>(e1.a);
  ex.b1 = static_cast<std::int16_t>(e1.b);
  ex.c1 = static_cast<std::int16_t>(e1.c);
  ex.a2 = static_cast<std::int16_t>(e2.a);
  ex.b2 = static_cast<std::int16_t>(e2.b);
  ex.c2 = static_cast<std::int16_t>(e2.c);
  ex.xsol = static_cast<std::int16_t>(x);
  ex.ysol = static_cast<std::int16_t>(y);
  return {ex, ""};
}

std::string FractionText(std::int64_t numerator, std::int64_t denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const std::int64_t g = std::gcd(numerator, denominator);
  if (g > 1) {
    numerator /= g;
    denominator /= g;
  }
  if (denominator == 1) return DecimalText(numerator);
  return DecimalText(numerator) + "/" + DecimalText(denominator);
}

}  // namespace exercise
