// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "documents/worked_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exercise/generator.h"
#include "exercise/levels.h"
#include "exercise/progress.h"
#include "exercise/system_reader.h"
#include "exercise/texts.h"
#include "systems.h"

namespace exercise {
namespace {

using fixtures::MakeSystem;

// Checks SolveByCombination, which writes out the whole solution of a two-equation system, in
// three independent ways. Three systems are compared with answers written by hand, text by text.
// Then 2105 drawn or typed systems go through the same checking functions and the same Progress
// model that judge a pupil's answers, in the order the pupil gives them. Last, each result is
// recomputed from the six coefficients with plain 64-bit arithmetic, so that an error shared by
// the solver and the checks would still show. The text of the system labels every failure inside
// the loops.
std::string SystemTrace(const Exercise& s) {
  return EquationText(s.a1, s.b1, s.c1) + " ; " + EquationText(s.a2, s.b2, s.c2);
}

// The answers a pupil types, written out by hand for three systems that take
// each path: one multiplier and a division, no division (R = 1), no multiplier.
struct Expected {
  // Built with the solution as the last two arguments: (2;-3) satisfies 3x+5y=-9, since 6-15=-9,
  // and 6x-7y=33, since 12+21=33.
  Exercise system;
  std::vector<std::string> multiplierLines;
  std::string reason, first, second, operation;
  ColumnTexts column;
  std::string columnX, columnY, columnRhs, combined, label;
  // Kept beside the division text because the step can be missing: when the remaining coefficient
  // is 1 the flag is false and the text is empty.
  bool hasDivision;
  std::string division, value, item, substituted, unknownEquation, transpose, unknownTerm, sum,
      sought, secondDivision, secondValue, couple;
};

TEST(SolveByCombination, WritesEveryStepAsThePupilTypesIt) {
  const std::vector<Expected> cases = {
      {MakeSystem(3, 5, -9, 6, -7, 33, 2, -3),
       {"Je multiplie la première équation par 2."},
       "Les coefficients de x, 3 et 6, deviennent 6 et 6 (6 est le plus petit commun multiple de "
       "3 et 6)\u00a0: ils sont égaux, donc en soustrayant les deux équations membre à membre, x "
       "disparaît.",
       "6x+10y=-18",
       "6x-7y=33",
       "Je soustrais membre à membre.",
       {"- (", "6x", "+10y", "=-18", "6x", "-7y", "=33"},
       "0",
       "+17",
       "-51",
       "          17y=-51",
       " y",
       true,
       "-51:17",
       "-3",
       "Je remplace y par sa valeur dans la première équation.",
       "3x+5   (-3)=-9",
       "3x=-9",
       "+15",
       "3x=",
       "6",
       " x=",
       "6:3",
       "2",
       "(2;-3)"},
      {MakeSystem(2, 3, 13, 4, 5, 23, 2, 3),
       {"Je multiplie la première équation par 2."},
       "Les coefficients de x, 2 et 4, deviennent 4 et 4 (4 est le plus petit commun multiple de "
       "2 et 4)\u00a0: ils sont égaux, donc en soustrayant les deux équations membre à membre, x "
       "disparaît.",
       "4x+6y=26",
       "4x+5y=23",
       "Je soustrais membre à membre.",
       {"- (", "4x", "+6y", "=26", "4x", "+5y", "=23"},
       "0",
       "+1",
       "3",
       "          y=3",
       " y",
       false,
       "",
       "3",
       "Je remplace y par sa valeur dans la première équation.",
       "2x+3   3=13",
       "2x=13",
       "-9",
       "2x=",
       "4",
       " x=",
       "4:2",
       "2",
       "(2;3)"},
      // y cancels with no multiplier; x then remains with a negative
      // coefficient, and the other unknown is y with a negative coefficient.
      {MakeSystem(-4, -3, 2, 2, 3, 2, -2, 2),
       {"Je ne multiplie aucune équation."},
       "Les coefficients de y, -3 et 3, sont opposés, donc en additionnant les deux équations "
       "membre à membre, y disparaît.",
       "-4x-3y=2",
       "2x+3y=2",
       "J'additionne membre à membre.",
       {"+ (", "-4x", "-3y", "=2", "2x", "+3y", "=2"},
       "-2",
       "+0",
       "4",
       "-2x          =4",
       " x",
       true,
       "4:(-2)",
       "-2",
       "Je remplace x par sa valeur dans la première équation.",
       "-4   (-2)-3y=2",
       "-3y=2",
       "-8",
       "-3y=",
       "-6",
       " y=",
       "-6:(-3)",
       "2",
       "(-2;2)"},
  };
  for (const Expected& e : cases) {
    const WorkedSolution w = SolveByCombination(e.system);
    SCOPED_TRACE(SystemTrace(e.system));
    EXPECT_EQ(w.multiplierLines, e.multiplierLines);
    EXPECT_EQ(w.reason, e.reason);
    EXPECT_EQ(w.firstEquation, e.first);
    EXPECT_EQ(w.secondEquation, e.second);
    EXPECT_EQ(w.operation, e.operation);
    EXPECT_EQ(w.column.sign, e.column.sign);
    EXPECT_EQ(w.column.x1 + w.column.y1 + w.column.rhs1, e.column.x1 + e.column.y1 + e.column.rhs1);
    EXPECT_EQ(w.column.x2 + w.column.y2 + w.column.rhs2, e.column.x2 + e.column.y2 + e.column.rhs2);
    EXPECT_EQ(w.columnX + " " + w.columnY + " " + w.columnRhs,
              e.columnX + " " + e.columnY + " " + e.columnRhs);
    EXPECT_EQ(w.combined, e.combined);
    EXPECT_EQ(w.unknownLabel, e.label);
    EXPECT_EQ(w.hasDivision, e.hasDivision);
    EXPECT_EQ(w.division, e.division);
    EXPECT_EQ(w.value, e.value);
    EXPECT_EQ(w.substitutionItem, e.item);
    EXPECT_EQ(w.substituted, e.substituted);
    EXPECT_EQ(w.unknownEquation, e.unknownEquation);
    EXPECT_EQ(w.transpose, e.transpose);
    EXPECT_EQ(w.unknownTerm, e.unknownTerm);
    EXPECT_EQ(w.sum, e.sum);
    EXPECT_EQ(w.soughtLabel, e.sought);
    EXPECT_EQ(w.secondDivision, e.secondDivision);
    EXPECT_EQ(w.secondValue, e.secondValue);
    EXPECT_EQ(w.couple, e.couple);
  }
}

// A coefficient 1 makes the line above the value already read "y=-7": the
// key writes that value once, on that line, and the window asks it no
// second time. A coefficient -1 ("-y=7") still needs its value line.
TEST(SolveByCombination, WritesEachValueOnce) {
  struct Case {
    const char *first, *second;
    bool hasValue, hasSecondValue;
  };
  for (const Case& c : std::vector<Case>{{"5x+y=13", "x-3y=9", true, false},
                                         {"2x+3y=8", "x+2y=5", true, true},
                                         {"2x+3y=13", "4x+5y=23", false, true},
                                         {"x+y=5", "x-y=1", true, false},
                                         {"-x+4y=7", "3x-2y=-1", true, true}}) {
    SCOPED_TRACE(std::string(c.first) + " ; " + c.second);
    const SystemReading typed = ReadSystem(c.first, c.second);
    ASSERT_TRUE(typed.exercise) << typed.refusal;
    const WorkedSolution w = SolveByCombination(*typed.exercise);
    EXPECT_EQ(w.hasValue, c.hasValue);
    EXPECT_EQ(w.hasSecondValue, c.hasSecondValue);
    std::string combined = w.combined;
    combined.erase(std::remove(combined.begin(), combined.end(), ' '), combined.end());
    const std::string valueLine = w.unknownLabel.substr(1) + "=" + w.value;
    const std::string sumLine = w.unknownTerm + w.sum;
    const std::string secondValueLine = w.soughtLabel.substr(1) + w.secondValue;
    // Without its own line, the value stands on the line above.
    EXPECT_EQ(combined == valueLine, !w.hasValue) << combined;
    EXPECT_EQ(sumLine == secondValueLine, !w.hasSecondValue) << sumLine;
  }
}

// --- Every drawn system, against the checks and an independent solution -----

std::int64_t Gcd(std::int64_t p, std::int64_t q) {
  // Euclid's algorithm: Gcd(6, 4) goes to Gcd(4, 2), then Gcd(2, 0), which is 2. The absolute
  // value at the end keeps the result from being negative, whatever the signs given.
  return q == 0 ? std::llabs(p) : Gcd(q, p % q);
}

// The plan a careful pupil picks, found by trying every pair of positive
// multipliers up to 20: the fewest multiplied equations, then the smallest
// common coefficient, x before y.
struct Plan {
  bool cancelX;
  // Both stay 0 when no pair up to 20 matches the coefficients, which no valid plan can contain.
  std::int64_t k1, k2;
};
Plan BestPlan(const Exercise& ex) {
  Plan best{true, 0, 0};
  // At most two equations can be multiplied, so 3 is worse than any real plan and the first
  // matching pair always replaces it. The starting common coefficient is therefore never compared.
  int bestCount = 3;
  std::int64_t bestCommon = 0;
  for (const bool cancelX : {true, false}) {
    const std::int64_t p = cancelX ? ex.a1 : ex.b1;
    const std::int64_t q = cancelX ? ex.a2 : ex.b2;
    for (std::int64_t k1 = 1; k1 <= 20; ++k1) {
      for (std::int64_t k2 = 1; k2 <= 20; ++k2) {
        // Absolute values are compared because opposite coefficients cancel too, by addition
        // instead of subtraction.
        if (std::llabs(k1 * p) != std::llabs(k2 * q)) continue;
        const int count = (k1 != 1) + (k2 != 1);
        const std::int64_t common = std::llabs(k1 * p);
        // Both comparisons are strict, so on a tie the plan found first stays, and x is tried
        // before y. For 3 and 6 the pair (2, 1) wins with one multiplied equation and 6 in common;
        // (4, 2) multiplies both and is passed over. For -4x-3y=2 and 2x+3y=2, y needs no
        // multiplier and replaces the plan found for x.
        if (count < bestCount || (count == bestCount && common < bestCommon)) {
          best = {cancelX, k1, k2};
          bestCount = count;
          bestCommon = common;
        }
      }
    }
  }
  return best;
}

// "C:R" or "C:(R)" read back into two numbers.
bool ReadQuotient(const std::string& text, std::int64_t& dividend, std::int64_t& divisor) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  std::string right = text.substr(colon + 1);
  // Brackets surround a negative divisor, as in "4:(-2)", which is read as 4 and -2. A lone "("
  // fails the test on the last character, so the length below never drops under zero.
  if (!right.empty() && right.front() == '(') {
    if (right.back() != ')') return false;
    right = right.substr(1, right.size() - 2);
  }
  // stoll throws when no digit is found, so a malformed quotient stops the test instead of passing
  // as zero.
  dividend = std::stoll(text.substr(0, colon));
  divisor = std::stoll(right);
  return true;
}

TEST(SolveByCombination, EveryDrawnSystemPassesTheChecksAndAgreesWithCramer) {
  std::vector<Exercise> all;
  ClockRandom random;
  for (const Level level : {Level::One, Level::Two, Level::Three}) {
    random.Seed(1000 + LevelNumber(level));
    for (int draw = 0; draw < 700; ++draw) {
      GenerateSystem(all.emplace_back(), random, level);
    }
  }
  // Typed systems where a coefficient is 1 or -1, as textbooks have them:
  // the window skips a division by 1 there, and so must the key.
  for (const auto& [first, second] :
       std::vector<std::pair<std::string, std::string>>{{"5x+y=13", "x-3y=9"},
                                                        {"x+y=5", "x-y=1"},
                                                        {"-x+4y=7", "3x-2y=-1"},
                                                        {"2x-y=3", "3x+2y=8"},
                                                        {"x+2y=4", "3x-y=5"}}) {
    const SystemReading typed = ReadSystem(first, second);
    ASSERT_TRUE(typed.exercise) << first << " ; " << second << " : " << typed.refusal;
    all.push_back(*typed.exercise);
  }
  int systems = 0;
  int withoutDivision = 0;
  int withoutSecondDivision = 0;
  {
    for (const Exercise& system : all) {
      const WorkedSolution w = SolveByCombination(system);
      const Exercise& s = w.exercise;
      SCOPED_TRACE(SystemTrace(system));
      ++systems;

      // What the window's checks accept, through their own functions.
      EXPECT_TRUE(EquationMatches(w.firstEquation, std::int64_t{s.k1} * s.a1,
                                  std::int64_t{s.k1} * s.b1, std::int64_t{s.k1} * s.c1));
      EXPECT_TRUE(EquationMatches(w.secondEquation, std::int64_t{s.k2} * s.a2,
                                  std::int64_t{s.k2} * s.b2, std::int64_t{s.k2} * s.c2));
      EXPECT_TRUE(s.adding ? CanAdd(s) : CanSubtract(s));
      const Equation combined = Combined(s);
      EXPECT_EQ(w.columnX, DecimalText(combined.a));
      EXPECT_EQ(w.columnY, SignedText(combined.b));
      EXPECT_EQ(w.columnRhs, DecimalText(combined.c));
      EXPECT_EQ(w.combined, CombinedText(combined.a, combined.b, combined.c));
      EXPECT_EQ(RemainsY(combined.a), s.yRemains);
      if (w.hasDivision) {
        EXPECT_TRUE(QuotientMatches(RemainingCoefficient(s), combined.c, w.division));
      }
      EXPECT_EQ(w.value, FirstValueText(s));
      EXPECT_EQ(w.transpose, TransposeAnswer(s, 0));
      EXPECT_EQ(w.sum, DecimalText(SubstitutedSum(s, 0)));
      if (w.hasSecondDivision) {
        EXPECT_TRUE(
            QuotientMatches(SubstitutionOf(s, 0).U, SubstitutedSum(s, 0), w.secondDivision));
      }
      EXPECT_EQ(w.couple, CoupleText(s));

      // The model of the guided solution accepts every step as written, in
      // order, up to "Bravo !".
      Progress progress;
      progress.Start(system);
      const auto multiplier = [](std::int32_t k) {
        return k == 1 ? std::nullopt : std::optional<std::string>(std::to_string(k));
      };
      EXPECT_TRUE(progress.SubmitMultipliers(multiplier(s.k1), multiplier(s.k2)).accepted());
      EXPECT_TRUE(progress.Submit(w.firstEquation).accepted());
      EXPECT_TRUE(progress.Submit(w.secondEquation).accepted());
      EXPECT_TRUE(progress.ChooseOperation(s.adding).accepted());
      EXPECT_TRUE(progress.SubmitColumn({w.columnX, w.columnY, w.columnRhs}).accepted());
      EXPECT_EQ(progress.combinedText(), w.combined);
      EXPECT_EQ(progress.row(), w.hasDivision ? Row::Division : Row::Value);
      if (w.hasDivision) {
        EXPECT_TRUE(progress.Submit(w.division).accepted());
      }
      EXPECT_TRUE(progress.Submit(w.value).accepted());
      EXPECT_TRUE(progress.ChooseEquation(w.equationIndex).accepted());
      EXPECT_TRUE(progress.Submit(w.transpose).accepted()) << w.transpose;
      EXPECT_TRUE(progress.Submit(w.sum).accepted()) << w.sum;
      EXPECT_EQ(progress.row(), !w.hasSecondValue     ? Row::Couple
                                : w.hasSecondDivision ? Row::SecondDivision
                                                      : Row::SecondValue);
      if (w.hasSecondDivision) {
        EXPECT_TRUE(progress.Submit(w.secondDivision).accepted()) << w.secondDivision;
      }
      if (w.hasSecondValue) {
        EXPECT_TRUE(progress.Submit(w.secondValue).accepted()) << w.secondValue;
      }
      EXPECT_EQ(progress.Submit(w.couple).message, "Bravo !");

      // The same steps by this test's own arithmetic, from a1 … c2 alone.
      const std::int64_t a1 = system.a1, b1 = system.b1, c1 = system.c1;
      const std::int64_t a2 = system.a2, b2 = system.b2, c2 = system.c2;
      const std::int64_t det = a1 * b2 - a2 * b1;
      ASSERT_NE(det, 0);
      ASSERT_EQ((c1 * b2 - c2 * b1) % det, 0);
      ASSERT_EQ((a1 * c2 - a2 * c1) % det, 0);
      const std::int64_t x = (c1 * b2 - c2 * b1) / det;
      const std::int64_t y = (a1 * c2 - a2 * c1) / det;
      EXPECT_EQ(w.couple, "(" + std::to_string(x) + ";" + std::to_string(y) + ")");

      const Plan plan = BestPlan(system);
      EXPECT_EQ(w.strategy.cancelX, plan.cancelX);
      EXPECT_EQ(s.k1, plan.k1);
      EXPECT_EQ(s.k2, plan.k2);
      const std::int64_t sign = s.adding ? 1 : -1;
      const std::int64_t A = s.k1 * a1 + sign * s.k2 * a2;
      const std::int64_t B = s.k1 * b1 + sign * s.k2 * b2;
      const std::int64_t C = s.k1 * c1 + sign * s.k2 * c2;
      EXPECT_EQ(plan.cancelX ? A : B, 0);
      const std::int64_t R = plan.cancelX ? B : A;
      const std::int64_t first = plan.cancelX ? y : x;
      EXPECT_EQ(R * first, C);
      EXPECT_EQ(w.columnX + w.columnY + w.columnRhs,
                std::to_string(A) + (B >= 0 ? "+" : "") + std::to_string(B) + std::to_string(C));
      EXPECT_EQ(w.unknownLabel, plan.cancelX ? " y" : " x");
      EXPECT_EQ(w.hasDivision, std::llabs(R) != 1);
      if (w.hasDivision) {
        std::int64_t dividend = 0, divisor = 0;
        ASSERT_TRUE(ReadQuotient(w.division, dividend, divisor)) << w.division;
        EXPECT_EQ(dividend, C);
        EXPECT_EQ(divisor, R);
        EXPECT_EQ(w.division.find('(') != std::string::npos, R <= 0);
      } else {
        ++withoutDivision;
      }
      EXPECT_EQ(w.value, std::to_string(first));
      EXPECT_EQ(w.hasValue, R != 1);

      // Equation 1: K·V moves to the right-hand side, U·W = C1 - K·V.
      const std::int64_t K = plan.cancelX ? b1 : a1;
      const std::int64_t U = plan.cancelX ? a1 : b1;
      const std::int64_t other = plan.cancelX ? x : y;
      EXPECT_EQ(w.transpose, (-K * first >= 0 ? "+" : "") + std::to_string(-K * first));
      EXPECT_EQ(w.sum, std::to_string(c1 - K * first));
      EXPECT_EQ(w.hasSecondDivision, std::llabs(U) != 1);
      if (w.hasSecondDivision) {
        std::int64_t dividend = 0, divisor = 0;
        ASSERT_TRUE(ReadQuotient(w.secondDivision, dividend, divisor)) << w.secondDivision;
        EXPECT_EQ(divisor, U);
        EXPECT_EQ(dividend, U * other);
      } else {
        EXPECT_EQ(w.secondDivision, "");
        ++withoutSecondDivision;
      }
      EXPECT_EQ(w.secondValue, std::to_string(other));
      EXPECT_EQ(w.hasSecondValue, U != 1);
      // A coefficient of 1 or -1 is written as in a textbook: "x", "-y".
      const std::string coefficient = U == 1 ? "" : U == -1 ? "-" : std::to_string(U);
      EXPECT_EQ(w.unknownEquation, coefficient + (plan.cancelX ? "x=" : "y=") + std::to_string(c1));

      // The reason names the cancelled unknown and the operation.
      const std::string letter = plan.cancelX ? "x" : "y";
      EXPECT_NE(w.reason.find(letter + " disparaît."), std::string::npos) << w.reason;
      EXPECT_NE(w.reason.find(s.adding ? "en additionnant" : "en soustrayant"), std::string::npos);
      EXPECT_EQ(Gcd(s.k1, s.k2), 1) << "the smallest multipliers share no factor";
    }
  }
  EXPECT_EQ(systems, 2105);
  EXPECT_GT(withoutDivision, 0) << "the draws should include a remaining coefficient of 1";
  EXPECT_GT(withoutSecondDivision, 0) << "the typed systems substitute into a coefficient of 1";
}

}  // namespace
}  // namespace exercise
