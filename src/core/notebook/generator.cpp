// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "notebook/generator.h"

#include "notebook/reader.h"

namespace notebook {
namespace {

int Between(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// A nonzero integer in [−limit, limit].
int NonZero(std::mt19937& random, int limit) {
  const int value = Between(random, 1, limit);
  return Between(random, 0, 1) ? value : -value;
}

// " + 3y", " − y", or "3y" / "−y" at the start of a side.
std::string Term(int k, const char* unknown, bool first) {
  if (k == 0) return "";
  std::string text = k < 0 ? (first ? "−" : " − ") : (first ? "" : " + ");
  const int m = k < 0 ? -k : k;
  if (m != 1) text += std::to_string(m);
  return text + unknown;
}

std::string Number(const Rational& value) {
  return WriteNumber(value);
}

Linear Equation(int a, int b, const Rational& c) {
  return Linear{a, b, c};
}

// Two equations with integer coefficients through (x, y), not parallel.
void Crossing(std::mt19937& random, const Rational& x, const Rational& y, Linear* first,
              Linear* second, bool unit) {
  for (;;) {
    int a1 = NonZero(random, 7);
    int b1 = NonZero(random, 7);
    const int a2 = NonZero(random, 7);
    const int b2 = NonZero(random, 7);
    if (unit) (Between(random, 0, 1) ? a1 : b1) = Between(random, 0, 1) ? 1 : -1;
    if (a1 * b2 - a2 * b1 == 0) continue;
    *first = Equation(a1, b1, a1 * x + b1 * y);
    *second = Equation(a2, b2, a2 * x + b2 * y);
    if (first->c.get_den() == 1 && second->c.get_den() == 1) return;
  }
}

DrawnSystem Written(DrawnKind kind, const Linear& first, const Linear& second) {
  DrawnSystem system;
  system.kind = kind;
  system.firstLine = first;
  system.secondLine = second;
  system.first = WriteLinear(first);
  system.second = WriteLinear(second);
  return system;
}

DrawnSystem Integer(std::mt19937& random, DrawnKind kind) {
  Linear first;
  Linear second;
  // A zero in the solution now and then, as textbooks have; more often it
  // would make the exercise trivial.
  const int x = Between(random, 0, 9) == 0 ? 0 : NonZero(random, 6);
  const int y = NonZero(random, 6);
  Crossing(random, x, y, &first, &second, kind == DrawnKind::UnitCoefficient);
  return Written(kind, first, second);
}

DrawnSystem Fractional(std::mt19937& random) {
  // Integer coefficients and right-hand sides whose solution has a small
  // denominator: drawn until one comes (most draws do).
  for (;;) {
    const int a1 = NonZero(random, 6);
    const int b1 = NonZero(random, 6);
    const int a2 = NonZero(random, 6);
    const int b2 = NonZero(random, 6);
    if (a1 * b2 - a2 * b1 == 0) continue;
    const Linear first = Equation(a1, b1, Between(random, -12, 12));
    const Linear second = Equation(a2, b2, Between(random, -12, 12));
    const Solution s = Solve(first, second);
    if (s.x.get_den() > 6 || s.y.get_den() > 6) continue;
    if (s.x.get_den() == 1 && s.y.get_den() == 1) continue;
    return Written(DrawnKind::FractionalSolution, first, second);
  }
}

DrawnSystem Textbook(std::mt19937& random) {
  const int x = NonZero(random, 3) * 2;
  const int y = NonZero(random, 5);
  Linear first;
  Linear second;
  Crossing(random, x, y, &first, &second, false);
  DrawnSystem system = Written(DrawnKind::TextbookForm, first, second);
  const int a = first.a.get_num().get_si();
  const int b = first.b.get_num().get_si();
  const Rational& c = first.c;
  switch (Between(random, 0, 4)) {
    case 0:  // unknowns on both sides: "2x = 3y + 1"
      system.first = Term(a, "x", true) + " = " + Term(-b, "y", true) + (c < 0 ? " − " : " + ") +
                     Number(abs(c));
      break;
    case 1: {  // "y = 2x − 3"
      const int m = NonZero(random, 4);
      const int p = y - m * x;
      system.firstLine = Linear{-m, 1, p};
      system.first =
          "y = " + Term(m, "x", true) + (p < 0 ? " − " : " + ") + std::to_string(p < 0 ? -p : p);
      break;
    }
    case 2: {  // brackets: "3(x − 1) + y = 4"
      const int k = Between(random, 2, 5);
      const int d = NonZero(random, 4);
      system.firstLine = Linear{k, b, k * x + b * y};
      system.first = std::to_string(k) + "(x" + (d < 0 ? " − " : " + ") +
                     std::to_string(d < 0 ? -d : d) + ")" + Term(b, "y", false) + " = " +
                     Number(system.firstLine.c + k * d);
      break;
    }
    case 3: {  // "x/2 + y = 3"
      system.firstLine = Linear{Rational(1, 2), b, Rational(x) / 2 + b * y};
      system.first = "x/2" + Term(b, "y", false) + " = " + Number(system.firstLine.c);
      break;
    }
    default: {  // "0,5x − y = 1"
      system.firstLine = Linear{Rational(1, 2), b, Rational(x) / 2 + b * y};
      system.first = "0,5x" + Term(b, "y", false) + " = " + Number(system.firstLine.c);
      break;
    }
  }
  if (Determinant(system.firstLine, system.secondLine) == 0) return Textbook(random);
  return system;
}

DrawnSystem Parallel(std::mt19937& random, bool same) {
  const int a = NonZero(random, 6);
  const int b = NonZero(random, 6);
  const int c = Between(random, -10, 10);
  int k = NonZero(random, 3);
  if (k == 1) k = 2;
  int c2 = k * c;
  if (!same) c2 += NonZero(random, 5);
  return Written(same ? DrawnKind::InfinitelyMany : DrawnKind::NoSolution, Equation(a, b, c),
                 Equation(k * a, k * b, c2));
}

}  // namespace

DrawnSystem DrawSystemOfKind(DrawnKind kind, std::mt19937& random) {
  switch (kind) {
    case DrawnKind::IntegerSolution:
    case DrawnKind::UnitCoefficient:
      return Integer(random, kind);
    case DrawnKind::FractionalSolution:
      return Fractional(random);
    case DrawnKind::TextbookForm:
      return Textbook(random);
    case DrawnKind::NoSolution:
      return Parallel(random, false);
    case DrawnKind::InfinitelyMany:
      return Parallel(random, true);
  }
  return Integer(random, DrawnKind::IntegerSolution);
}

DrawnSystem DrawSecondeSystem(std::mt19937& random) {
  // One in six without a single solution, shared evenly; the rest spread
  // over the kinds with one.
  const int draw = Between(random, 0, 11);
  if (draw == 0) return DrawSystemOfKind(DrawnKind::NoSolution, random);
  if (draw == 1) return DrawSystemOfKind(DrawnKind::InfinitelyMany, random);
  static constexpr DrawnKind kOne[] = {DrawnKind::IntegerSolution, DrawnKind::FractionalSolution,
                                       DrawnKind::TextbookForm, DrawnKind::UnitCoefficient};
  return DrawSystemOfKind(kOne[(draw - 2) % 4], random);
}

}  // namespace notebook
