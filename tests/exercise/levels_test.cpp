// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/levels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exercise/texts.h"

namespace exercise {
namespace {

constexpr int kDraws = 100000;

struct Rules {
  Level level;
  int coefficientMin, coefficientMax;  // the range of every coefficient, 0 and ±1 excluded
  int solutionMin, solutionMax;        // the range of each value, 0 excluded
};

class LevelRules : public testing::TestWithParam<Rules> {};

// Every draw keeps what makes the guided method work, and over many draws
// every value the level allows appears (a range cut short shows here).
TEST_P(LevelRules, EveryDrawKeepsTheLevelsRules) {
  const Rules rules = GetParam();
  ClockRandom random;
  random.Seed(20240611u + static_cast<unsigned>(rules.level));
  std::set<int> coefficients, solutions;
  int needingTwoMultipliers = 0;
  Exercise ex;
  for (int draw = 0; draw < kDraws; ++draw) {
    GenerateSystem(ex, random, rules.level);
    for (const int v : {ex.a1, ex.b1, ex.a2, ex.b2}) {
      ASSERT_GE(v, rules.coefficientMin) << draw;
      ASSERT_LE(v, rules.coefficientMax) << draw;
      ASSERT_GE(std::abs(v), 2) << draw;
      coefficients.insert(v);
    }
    for (const int v : {ex.xsol, ex.ysol}) {
      ASSERT_GE(v, rules.solutionMin) << draw;
      ASSERT_LE(v, rules.solutionMax) << draw;
      ASSERT_NE(v, 0) << draw;
      solutions.insert(v);
    }
    ASSERT_NE(ex.a1 * ex.b2, ex.b1 * ex.a2) << draw;  // one solution, not proportional
    ASSERT_NE(ex.a1, ex.a2) << draw;
    ASSERT_NE(ex.b1, ex.b2) << draw;
    ASSERT_EQ(ex.c1, ex.a1 * ex.xsol + ex.b1 * ex.ysol) << draw;
    ASSERT_EQ(ex.c2, ex.a2 * ex.xsol + ex.b2 * ex.ysol) << draw;
    // The widest drawn equation, "-20x-19y=-760", sets what eq1 and eq2 hold.
    ASSERT_LE(EquationText(ex.a1, ex.b1, ex.c1).size(), 13u) << draw;
    ASSERT_LE(EquationText(ex.a2, ex.b2, ex.c2).size(), 13u) << draw;
    if (rules.level == Level::One) {
      ASSERT_TRUE(NeedsExactlyOneMultiplier(ex)) << draw;
    }
    const bool cancels = ex.a1 == -ex.a2 || ex.b1 == -ex.b2;
    if (!cancels && !NeedsExactlyOneMultiplier(ex)) ++needingTwoMultipliers;
  }
  const int coefficientValues = rules.coefficientMax - rules.coefficientMin + 1 - 3;
  const int solutionValues = rules.solutionMax - rules.solutionMin;
  EXPECT_EQ(static_cast<int>(coefficients.size()), coefficientValues);
  EXPECT_EQ(static_cast<int>(solutions.size()), solutionValues);
  if (rules.level == Level::One) {
    EXPECT_EQ(needingTwoMultipliers, 0);
  } else {
    // Both multipliers are part of the training from level 2 on.
    EXPECT_GT(needingTwoMultipliers, kDraws / 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRules,
                         testing::Values(Rules{Level::One, -6, 6, -5, 5},
                                         Rules{Level::Two, -9, 9, -9, 9},
                                         Rules{Level::Three, -20, 19, -20, 19}),
                         [](const testing::TestParamInfo<Rules>& info) {
                           return "Level" + std::to_string(LevelNumber(info.param.level));
                         });

TEST(Levels, LevelThreeIsTheGeneratorDrawForDraw) {
  ClockRandom levelRandom, plainRandom;
  levelRandom.Seed(77);
  plainRandom.Seed(77);
  Exercise byLevel, plain;
  for (int draw = 0; draw < kDraws; ++draw) {
    GenerateSystem(byLevel, levelRandom, Level::Three);
    GenerateSystem(plain, plainRandom);
    ASSERT_EQ(EquationOf(byLevel, 0), EquationOf(plain, 0)) << draw;
    ASSERT_EQ(EquationOf(byLevel, 1), EquationOf(plain, 1)) << draw;
    ASSERT_EQ(byLevel.xsol, plain.xsol) << draw;
    ASSERT_EQ(byLevel.ysol, plain.ysol) << draw;
  }
  EXPECT_EQ(kDefaultLevel, Level::Three);
}

TEST(Levels, DrawingKeepsTheFieldsTheStepsWrite) {
  ClockRandom random;
  random.Seed(5);
  for (const Level level : {Level::One, Level::Two, Level::Three}) {
    Exercise ex;
    ex.k1 = 7;
    ex.k2 = -2;
    ex.adding = true;
    ex.yRemains = true;
    GenerateSystem(ex, random, level);
    EXPECT_EQ(ex.k1, 7);
    EXPECT_EQ(ex.k2, -2);
    EXPECT_TRUE(ex.adding);
    EXPECT_TRUE(ex.yRemains);
  }
}

TEST(NeedsExactlyOneMultiplier, OneEquationMultipliedCancelsAnUnknown) {
  struct Case {
    int a1, b1, a2, b2;
    bool one;
  };
  const std::vector<Case> cases = {
      {2, 3, 4, 5, true},    // 2·equation 1 cancels x
      {3, 4, 5, -8, true},   // 2·equation 1 cancels y
      {6, 5, -3, 2, true},   // 2·equation 2 cancels x by adding
      {2, 3, -2, 5, false},  // adding cancels x as it stands
      {2, 3, 5, -3, false},  // adding cancels y as it stands
      {2, 3, 3, 2, false},   // both equations need a multiplier
      {4, 3, 6, 5, false},   // 4 and 6: a common factor, still two multipliers
  };
  for (const Case& c : cases) {
    Exercise ex;
    ex.a1 = static_cast<std::int16_t>(c.a1);
    ex.b1 = static_cast<std::int16_t>(c.b1);
    ex.a2 = static_cast<std::int16_t>(c.a2);
    ex.b2 = static_cast<std::int16_t>(c.b2);
    EXPECT_EQ(NeedsExactlyOneMultiplier(ex), c.one)
        << c.a1 << " " << c.b1 << " " << c.a2 << " " << c.b2;
  }
}

TEST(Levels, NumbersNamesAndDescriptions) {
  for (int n = -1; n <= 5; ++n) {
    const auto level = LevelFromNumber(n);
    EXPECT_EQ(level.has_value(), n >= 1 && n <= 3) << n;
    if (level) {
      EXPECT_EQ(LevelNumber(*level), n);
    }
  }
  EXPECT_EQ(LevelName(Level::One), "Niveau 1 — premiers pas");
  EXPECT_EQ(LevelName(Level::Two), "Niveau 2 — entraînement");
  EXPECT_EQ(LevelName(Level::Three), "Niveau 3 — confirmé");
  for (const Level level : {Level::One, Level::Two, Level::Three}) {
    EXPECT_FALSE(LevelDescription(level).empty());
  }
}

}  // namespace
}  // namespace exercise
