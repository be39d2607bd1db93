// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "notebook/linear.h"

namespace notebook {

bool operator==(const Linear& left, const Linear& right) {
  return left.a == right.a && left.b == right.b && left.c == right.c;
}

bool operator!=(const Linear& left, const Linear& right) {
  return !(left == right);
}

Rational Determinant(const Linear& first, const Linear& second) {
  return first.a * second.b - second.a * first.b;
}

Solution Solve(const Linear& first, const Linear& second) {
  Solution solution;
  const Rational det = Determinant(first, second);
  if (det != 0) {
    solution.kind = SolutionKind::One;
    solution.x = (first.c * second.b - second.c * first.b) / det;
    solution.y = (first.a * second.c - second.a * first.c) / det;
    return solution;
  }
  // Parallel: the same line exactly when the right-hand sides are in the
  // same ratio as the coefficients (every 2×2 minor of the augmented matrix
  // is zero).
  const bool same =
      first.a * second.c == second.a * first.c && first.b * second.c == second.b * first.c;
  solution.kind = same ? SolutionKind::Infinite : SolutionKind::None;
  return solution;
}

bool FollowsFrom(const Linear& line, const Linear& first, const Linear& second) {
  // The rank of the 3×3 matrix whose rows are the three equations' (a, b, c)
  // must not exceed the rank of the system's two rows.
  const auto minor = [](const Linear& p, const Linear& q, int i, int j) {
    const Rational* pr[] = {&p.a, &p.b, &p.c};
    const Rational* qr[] = {&q.a, &q.b, &q.c};
    return Rational(*pr[i] * *qr[j] - *pr[j] * *qr[i]);
  };
  const bool systemRankTwo = minor(first, second, 0, 1) != 0 || minor(first, second, 0, 2) != 0 ||
                             minor(first, second, 1, 2) != 0;
  if (systemRankTwo) {
    const Rational det3 = line.a * minor(first, second, 1, 2) -
                          line.b * minor(first, second, 0, 2) + line.c * minor(first, second, 0, 1);
    return det3 == 0;
  }
  // Both given equations are multiples of one row (or zero): the line must be
  // a multiple of that row.
  const Linear& base = (first.a != 0 || first.b != 0 || first.c != 0) ? first : second;
  return minor(line, base, 0, 1) == 0 && minor(line, base, 0, 2) == 0 &&
         minor(line, base, 1, 2) == 0;
}

bool Equivalent(const Linear& left, const Linear& right) {
  const bool leftZero = left.a == 0 && left.b == 0 && left.c == 0;
  const bool rightZero = right.a == 0 && right.b == 0 && right.c == 0;
  if (leftZero || rightZero) return leftZero && rightZero;
  return left.a * right.b == right.a * left.b && left.a * right.c == right.a * left.c &&
         left.b * right.c == right.b * left.c;
}

}  // namespace notebook
