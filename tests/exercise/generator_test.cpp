// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/generator.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace exercise {
namespace {

// Feeds GenerateSystem the draws a test chooses, written as the coefficients
// RandomCoef makes of them, so a test reads as the system it expects.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::initializer_list<int> values) {
    for (const int v : values) draws_.push_back(DrawFor(v));
  }
  // The draw r that RandomCoef turns into v = 20 - (r + 1); v = 0 is the
  // draw that RandomCoef throws away.
  static int DrawFor(int v) { return 19 - v; }

  int Below(int bound) override {
    EXPECT_EQ(bound, 40);
    // Throwing, not returning a default, ends a generator that wants more
    // draws than scripted instead of letting it loop for ever.
    if (next_ == draws_.size()) throw std::out_of_range("more draws than scripted");
    return draws_[next_++];
  }
  std::size_t Left() const { return draws_.size() - next_; }

 private:
  std::vector<int> draws_;
  std::size_t next_ = 0;
};

struct System {
  int a1, b1, c1, a2, b2, c2, xsol, ysol;
};

void ExpectSystem(const Exercise& ex, const System& s) {
  EXPECT_EQ(ex.xsol, s.xsol);
  EXPECT_EQ(ex.ysol, s.ysol);
  EXPECT_EQ(ex.a1, s.a1);
  EXPECT_EQ(ex.b1, s.b1);
  EXPECT_EQ(ex.c1, s.c1);
  EXPECT_EQ(ex.a2, s.a2);
  EXPECT_EQ(ex.b2, s.b2);
  EXPECT_EQ(ex.c2, s.c2);
}

TEST(RandomCoef, MapsEachDrawAndRedrawsZero) {
  for (int r = 0; r < 40; ++r) {
    if (r == 19) continue;
    ScriptedRandom random({19 - r});
    std::int16_t field = 99;
    RandomCoef(field, random);
    EXPECT_EQ(field, 19 - r) << "draw " << r;
  }
  // Draw 19 gives 0, which is drawn again as often as it comes.
  ScriptedRandom random({0, 0, -20});
  std::int16_t field = 99;
  RandomCoef(field, random);
  EXPECT_EQ(field, -20);
  EXPECT_EQ(random.Left(), 0u);
}

TEST(GenerateSystem, DrawsSolutionThenEquationOneThenEquationTwo) {
  ScriptedRandom random({2, -3, 3, 5, 6, -7});
  Exercise ex;
  ex.k1 = 40000;
  ex.k2 = -3;
  ex.adding = true;
  ex.yRemains = true;
  GenerateSystem(ex, random);
  ExpectSystem(ex, {3, 5, -9, 6, -7, 33, 2, -3});
  EXPECT_EQ(random.Left(), 0u);
  // What the steps settled is not the generator's to reset.
  EXPECT_EQ(ex.k1, 40000);
  EXPECT_EQ(ex.k2, -3);
  EXPECT_TRUE(ex.adding);
  EXPECT_TRUE(ex.yRemains);
}

TEST(GenerateSystem, SolutionMayBeOneButIsDrawnOnce) {
  // A zero draw is thrown away by RandomCoef alone: it does not restart a
  // pair, and the solution is never drawn again.
  ScriptedRandom random({1, 0, -1, 4, 0, 6, 10, -19});
  Exercise ex;
  GenerateSystem(ex, random);
  ExpectSystem(ex, {4, 6, -2, 10, -19, 29, 1, -1});
  EXPECT_EQ(random.Left(), 0u);
}

TEST(GenerateSystem, RedrawsEquationOneWhileACoefficientIsOne) {
  ScriptedRandom random({2, -3, 1, 5, 6, 1, -1, 5, 6, -1, 1, -1, 6, 5, -9, 7});
  Exercise ex;
  GenerateSystem(ex, random);
  ExpectSystem(ex, {6, 5, -3, -9, 7, -39, 2, -3});
  EXPECT_EQ(random.Left(), 0u);
}

TEST(GenerateSystem, RefusesEachFaultySecondEquation) {
  // Equation 1 is 6x+5y; each refused pair must be followed by a redraw of
  // both coefficients, which here gives the accepted (-9, 7).
  const std::vector<std::pair<int, int>> refused = {
      {1, 7},   {7, 1},     {-1, 7},   {7, -1},  // a coefficient of 1 or -1
      {12, 10}, {-12, -10},                      // proportional to equation 1
      {6, 7},   {6, -7},                         // same coefficient of x
      {7, 5},   {-8, 5},                         // same coefficient of y
      {7, 3},   {-11, 2},   {19, -13},           // no common factor on x or on y
  };
  for (const auto& [a2, b2] : refused) {
    ScriptedRandom random({2, -3, 6, 5, a2, b2, -9, 7});
    Exercise ex;
    EXPECT_NO_THROW(GenerateSystem(ex, random)) << a2 << ", " << b2;
    EXPECT_EQ(ex.a2, -9) << a2 << ", " << b2;
    EXPECT_EQ(ex.b2, 7) << a2 << ", " << b2;
    EXPECT_EQ(random.Left(), 0u) << a2 << ", " << b2;
  }
}

TEST(GenerateSystem, AcceptsASecondEquationWithACommonFactorOnXOrY) {
  const std::vector<std::pair<int, int>> accepted = {
      {-9, 7},    // gcd(6, 9) = 3
      {7, 10},    // gcd(6, 7) = 1 but gcd(5, 10) = 5
      {-20, 15},  // both share a factor
      {-6, 7},    // opposite x coefficient: cancels x on adding
      {12, 9},    // double on x only
  };
  for (const auto& [a2, b2] : accepted) {
    ScriptedRandom random({2, -3, 6, 5, a2, b2});
    Exercise ex;
    EXPECT_NO_THROW(GenerateSystem(ex, random)) << a2 << ", " << b2;
    EXPECT_EQ(ex.a2, a2);
    EXPECT_EQ(ex.b2, b2);
    EXPECT_EQ(ex.c2, a2 * 2 + b2 * -3);
    EXPECT_EQ(random.Left(), 0u) << a2 << ", " << b2;
  }
}

bool InDrawnRange(int v) {
  return v >= -20 && v <= 19 && v != 0;
}
bool IsCoefficient(int v) {
  return InDrawnRange(v) && v != 1 && v != -1;
}
int GcdOf(int a, int b) {
  a = std::abs(a);
  b = std::abs(b);
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

TEST(GenerateSystem, EveryDrawnSystemMeetsTheRules) {
  ClockRandom random;
  random.Seed(20240611);
  Exercise ex;
  std::array<int, 41> solutionCount{};  // index v + 20
  std::array<int, 41> coefficientCount{};
  constexpr int kSystems = 200000;
  for (int i = 0; i < kSystems; ++i) {
    GenerateSystem(ex, random);
    ASSERT_TRUE(InDrawnRange(ex.xsol) && InDrawnRange(ex.ysol)) << ex.xsol << " " << ex.ysol;
    ASSERT_TRUE(IsCoefficient(ex.a1) && IsCoefficient(ex.b1) && IsCoefficient(ex.a2) &&
                IsCoefficient(ex.b2))
        << ex.a1 << " " << ex.b1 << " " << ex.a2 << " " << ex.b2;
    ASSERT_NE(ex.a1 * ex.b2, ex.b1 * ex.a2);
    ASSERT_NE(ex.a1, ex.a2);
    ASSERT_NE(ex.b1, ex.b2);
    ASSERT_TRUE(GcdOf(ex.a1, ex.a2) > 1 || GcdOf(ex.b1, ex.b2) > 1);
    ASSERT_EQ(ex.c1, ex.a1 * ex.xsol + ex.b1 * ex.ysol);
    ASSERT_EQ(ex.c2, ex.a2 * ex.xsol + ex.b2 * ex.ysol);
    ++solutionCount[ex.xsol + 20];
    ++solutionCount[ex.ysol + 20];
    ++coefficientCount[ex.a1 + 20];
    ++coefficientCount[ex.b2 + 20];
  }
  // Every allowed value comes, 20 never does. The solution is drawn without
  // refusal, so its 39 values are also equally frequent.
  const double expected = 2.0 * kSystems / 39;
  for (int v = -20; v <= 20; ++v) {
    if (v == 0 || v == 20) {
      EXPECT_EQ(solutionCount[v + 20], 0) << v;
      EXPECT_EQ(coefficientCount[v + 20], 0) << v;
      continue;
    }
    EXPECT_NEAR(solutionCount[v + 20], expected, expected * 0.05) << v;
    if (v == 1 || v == -1) {
      EXPECT_EQ(coefficientCount[v + 20], 0);
    } else {
      EXPECT_GT(coefficientCount[v + 20], 0) << v;
    }
  }
}

TEST(ClockRandom, DrawsStayBelowTheBound) {
  ClockRandom random;
  random.Seed(7);
  for (const int bound : {1, 2, 3, 40, 1000, INT_MAX}) {
    for (int i = 0; i < 10000; ++i) {
      const int r = random.Below(bound);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, bound);
    }
  }
}

TEST(ClockRandom, DrawsBelowFortyUniformly) {
  ClockRandom random;
  random.Seed(12345);
  std::array<int, 40> count{};
  constexpr int kDraws = 400000;
  for (int i = 0; i < kDraws; ++i) ++count[random.Below(40)];
  double chiSquare = 0;
  const double expected = kDraws / 40.0;
  for (const int c : count) chiSquare += (c - expected) * (c - expected) / expected;
  // 39 degrees of freedom: mean 39, standard deviation about 9.
  EXPECT_LT(chiSquare, 100) << chiSquare;
}

TEST(ClockRandom, SameSeedSameDraws) {
  ClockRandom first;
  ClockRandom second;
  ClockRandom other;
  first.Seed(99);
  second.Seed(99);
  other.Seed(100);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int r = first.Below(1000);
    EXPECT_EQ(r, second.Below(1000));
    differs = differs || r != other.Below(1000);
  }
  EXPECT_TRUE(differs);
}

TEST(ClockRandom, ClockSeedsDiffer) {
  ClockRandom first;
  first.SeedFromClock();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ClockRandom second;
  second.SeedFromClock();
  std::vector<int> a;
  std::vector<int> b;
  for (int i = 0; i < 8; ++i) {
    a.push_back(first.Below(1 << 30));
    b.push_back(second.Below(1 << 30));
  }
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace exercise
