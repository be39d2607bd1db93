// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "notebook/linear.h"

#include <gtest/gtest.h>

namespace notebook {
namespace {

Linear L(Rational a, Rational b, Rational c) {
  return Linear{a, b, c};
}

TEST(Linear, SolvesTheThreeKindsOfSystem) {
  // 3x + 5y = -9 ; 6x - 7y = 33 → (2 ; -3)
  const Solution one = Solve(L(3, 5, -9), L(6, -7, 33));
  ASSERT_EQ(one.kind, SolutionKind::One);
  EXPECT_EQ(one.x, 2);
  EXPECT_EQ(one.y, -3);
  // 3x - 2y = 7 ; 3x + 5y = -9 → a fractional couple, kept exact.
  const Solution fraction = Solve(L(3, -2, 7), L(3, 5, -9));
  ASSERT_EQ(fraction.kind, SolutionKind::One);
  EXPECT_EQ(fraction.x, Rational(17, 21));
  EXPECT_EQ(fraction.y, Rational(-16, 7));
  EXPECT_EQ(Solve(L(2, 4, 6), L(1, 2, 5)).kind, SolutionKind::None);
  EXPECT_EQ(Solve(L(2, 4, 6), L(-1, -2, -3)).kind, SolutionKind::Infinite);
}

TEST(Linear, ALineFollowsFromTheSystemWhenItIsACombination) {
  const Linear first = L(3, 5, -9);
  const Linear second = L(6, -7, 33);
  EXPECT_TRUE(FollowsFrom(L(0, 17, -51), first, second));  // 2·first − second
  EXPECT_TRUE(FollowsFrom(L(1, 0, 2), first, second));     // x = 2
  EXPECT_FALSE(FollowsFrom(L(1, 0, 3), first, second));    // x = 3
  // A system with no solution: 0 = c ≠ 0 follows from it, and so does any
  // multiple of either equation, but not another parallel line.
  EXPECT_TRUE(FollowsFrom(L(0, 0, -4), L(2, 4, 6), L(1, 2, 5)));
  // Infinitely many solutions: only multiples of the common line follow.
  EXPECT_TRUE(FollowsFrom(L(4, 8, 12), L(2, 4, 6), L(-1, -2, -3)));
  EXPECT_FALSE(FollowsFrom(L(1, 0, 0), L(2, 4, 6), L(-1, -2, -3)));
  EXPECT_TRUE(FollowsFrom(L(0, 0, 0), L(2, 4, 6), L(-1, -2, -3)));
}

TEST(Linear, EquivalentMeansANonzeroMultiple) {
  EXPECT_TRUE(Equivalent(L(1, -2, 3), L(-2, 4, -6)));
  EXPECT_TRUE(Equivalent(L(Rational(1, 2), 1, 3), L(1, 2, 6)));
  EXPECT_FALSE(Equivalent(L(1, -2, 3), L(1, -2, 4)));
  EXPECT_FALSE(Equivalent(L(0, 0, 0), L(1, 0, 0)));
  EXPECT_EQ(Determinant(L(2, -3, 0), L(4, 5, 0)), 22);
}

}  // namespace
}  // namespace notebook
