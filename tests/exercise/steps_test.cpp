// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/steps.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exercise/generator.h"
#include "exercise/texts.h"
#include "systems.h"

namespace exercise {
namespace {

using fixtures::MakeSystem;

// Checks the arithmetic and the French captions of an exercise that solves two linear equations by
// combining them and then substituting. Most tests build a system with MakeSystem, put the
// multipliers and the add-or-subtract choice into a copy, and compare numbers and exact strings
// with hand-worked tables. The helpers take the exercise by value, so the constant systems stay
// unchanged. The substitution calls depend on yRemains, which a test must set first, usually from
// the combined equation. The last test replaces tables with generated systems and reads the
// produced texts back through small strict parsers.
Exercise WithMultipliers(Exercise ex, std::int32_t k1, std::int32_t k2) {
  ex.k1 = k1;
  ex.k2 = k2;
  return ex;
}

// --- Multipliers ------------------------------------------------------------

struct CancelCase {
  // The right-hand sides are absent because cancelling concerns only the coefficients of the
  // unknowns.
  int a1, b1, a2, b2;
  std::int32_t k1, k2;
  bool canSubtract, canAdd;
};

// Subtracting cancels an unknown when its two multiplied coefficients are equal, adding when they
// are opposite. For 2, 3 / 4, -6 by 2 and 1, x gives 4 and 4 while y gives 6 and -6, so both
// answers are true. In the last row the x products are -4294967296 and 4294967296: they cancel on
// adding, yet both would be 0 in 32 bits and would wrongly allow subtracting too.
TEST(Cancellation, TellsWhetherSubtractingOrAddingCancelsAnUnknown) {
  const std::vector<CancelCase> cases = {
      {4, 3, 6, 5, 3, 2, true, false},   // x cancels on subtracting
      {4, 3, 6, 5, 3, -2, false, true},  // x cancels on adding
      {4, 3, 6, 5, 2, 2, false, false},
      {4, 3, 6, -3, 2, 2, false, true},   // b1 = -b2: y cancels on adding
      {2, 3, 4, -5, 2, 1, true, false},   // the column example, subtracting
      {2, 3, 4, -5, -2, 1, false, true},  // the same, adding
      {2, 3, 4, -6, 2, 1, true, true},    // either way: x or y
      {4, 3, 6, 5, 0, 0, true, true},     // everything cancels
      {4, 3, 6, 5, 0, 1, false, false},   // one zero multiplier never helps
      {4, 3, -4, 5, 1, 1, false, true},   // neither multiplied: a1 = -a2
      {4, 3, 6, -3, 1, 1, false, true},   // neither multiplied: b1 = -b2
      {4, 3, 6, 5, 1, 1, false, false},
      {-20, 19, 19, -20, 19, 20, false, true},
      {-20, 19, 19, -20, 19, -20, true, false},
      // 2·2147483647 and 2·(-1) agree in their low 32 bits only: the test
      // must compare the exact products.
      {2, 3, 2, 5, std::numeric_limits<std::int32_t>::max(), -1, false, false},
      {2, 3, -2, 5, std::numeric_limits<std::int32_t>::min(),
       std::numeric_limits<std::int32_t>::min(), false, true},
  };
  for (const auto& c : cases) {
    // The zero right-hand sides and the solution (1; 1) are fillers that need not fit the
    // coefficients, since no expectation here depends on them.
    const Exercise ex = WithMultipliers(MakeSystem(c.a1, c.b1, 0, c.a2, c.b2, 0, 1, 1), c.k1, c.k2);
    EXPECT_EQ(CanSubtract(ex), c.canSubtract)
        << c.a1 << "," << c.b1 << " / " << c.a2 << "," << c.b2 << " by " << c.k1 << "," << c.k2;
    EXPECT_EQ(CanAdd(ex), c.canAdd)
        << c.a1 << "," << c.b1 << " / " << c.a2 << "," << c.b2 << " by " << c.k1 << "," << c.k2;
  }
}

// --- Rewritten equations -----------------------------------------------------

TEST(RewrittenText, MultipliesEveryTermOfItsEquation) {
  // The solution (5; 2) fits both equations: 10-6=4 and 25+14=39.
  const Exercise system = MakeSystem(2, -3, 4, 5, 7, 39, 5, 2);
  struct Case {
    std::int32_t k1, k2;
    const char* first;
    const char* second;
  };
  // A row covers both equations, each with its own multiplier. A zero product is written without a
  // sign, hence "0x0y=0", and the last row uses multipliers above the 16-bit signed range: 70000
  // times 39 must appear as 2730000.
  const std::vector<Case> cases = {
      {1, 1, "2x-3y=4", "5x+7y=39"},
      {3, 2, "6x-9y=12", "10x+14y=78"},
      {-1, -3, "-2x+3y=-4", "-15x-21y=-117"},
      {0, 0, "0x0y=0", "0x0y=0"},
      {40000, 70000, "80000x-120000y=160000", "350000x+490000y=2730000"},
  };
  for (const auto& c : cases) {
    const Exercise ex = WithMultipliers(system, c.k1, c.k2);
    // The rewritten equations are numbered 1 and 2, whereas EquationOf and the substitution
    // functions count from 0. Mixing the two conventions would select the wrong equation.
    EXPECT_EQ(RewrittenText(ex, 1), c.first) << c.k1;
    EXPECT_EQ(RewrittenText(ex, 2), c.second) << c.k2;
  }
  // Different multipliers of opposite sign show that each equation uses its own: 5x+7y=39 by -2
  // gives -10, -14 and -78.
  const Exercise ex = WithMultipliers(system, 3, -2);
  EXPECT_EQ(Rewritten(ex, 1), (Equation{6, -9, 12}));
  EXPECT_EQ(Rewritten(ex, 2), (Equation{-10, -14, -78}));
}

TEST(QuestionCaption, NamesTheEquationAsked) {
  EXPECT_EQ(QuestionCaption("première"), "Quelle sera la première équation ?");
  EXPECT_EQ(QuestionCaption("seconde"), "Quelle sera la seconde équation ?");
  // The word is inserted as it is, so an empty one leaves both surrounding spaces in the caption.
  EXPECT_EQ(QuestionCaption(""), "Quelle sera la  équation ?");
}

// --- The column and the combined equation ------------------------------------

// 2x+3y=13 with either 4x-5y=-7, 4x+5y=23 or 5x-6y=-8: solution (2; 3).
const Exercise kMinusFive = MakeSystem(2, 3, 13, 4, -5, -7, 2, 3);
// Twice the first equation minus this one leaves 6-5=1 as the coefficient of y, which exercises
// the bare-letter form "y=3".
const Exercise kPlusFive = MakeSystem(2, 3, 13, 4, 5, 23, 2, 3);
// Here y is the unknown that goes: twice the first equation gives +6y, and adding -6y leaves
// 9x=18.
const Exercise kMinusSix = MakeSystem(2, 3, 13, 5, -6, -8, 2, 3);

// Works on its own copy, so the namespace constants can be reused with other choices.
Exercise Choose(Exercise ex, std::int32_t k1, std::int32_t k2, bool adding) {
  ex = WithMultipliers(ex, k1, k2);
  ex.adding = adding;
  return ex;
}

TEST(ColumnOf, LaysOutBothRewrittenEquationsTermByTerm) {
  // Doubling 2x+3y=13 gives 4x+6y=26, and the second equation keeps its multiplier of 1. The
  // subtraction shows only in the sign, which also opens the parenthesis; the second row keeps its
  // own signs, so -5y is not turned into +5y.
  const ColumnTexts subtracting = ColumnOf(Choose(kMinusFive, 2, 1, false));
  EXPECT_EQ(subtracting.sign, "- (");
  EXPECT_EQ(subtracting.x1, "4x");
  EXPECT_EQ(subtracting.y1, "+6y");
  EXPECT_EQ(subtracting.rhs1, "=26");
  EXPECT_EQ(subtracting.x2, "4x");
  EXPECT_EQ(subtracting.y2, "-5y");
  EXPECT_EQ(subtracting.rhs2, "=-7");

  const ColumnTexts adding = ColumnOf(Choose(kMinusFive, -2, 1, true));
  EXPECT_EQ(adding.sign, "+ (");
  EXPECT_EQ(adding.x1, "-4x");
  EXPECT_EQ(adding.y1, "-6y");
  EXPECT_EQ(adding.rhs1, "=-26");
  EXPECT_EQ(adding.x2, "4x");
  EXPECT_EQ(adding.y2, "-5y");
  EXPECT_EQ(adding.rhs2, "=-7");

  // A zero product gets no sign: "0y", never "+0y".
  const ColumnTexts zero = ColumnOf(Choose(kMinusFive, 0, 0, false));
  EXPECT_EQ(zero.x1, "0x");
  EXPECT_EQ(zero.y1, "0y");
  EXPECT_EQ(zero.rhs1, "=0");
  EXPECT_EQ(zero.x2, "0x");
  EXPECT_EQ(zero.y2, "0y");
  EXPECT_EQ(zero.rhs2, "=0");

  // Products 1 and -1, which only a typed system brings, are bare letters.
  const ColumnTexts units = ColumnOf(Choose(MakeSystem(1, -1, 1, 2, 1, 5, 2, 1), -1, 1, true));
  EXPECT_EQ(units.x1, "-x");
  EXPECT_EQ(units.y1, "+y");
  EXPECT_EQ(units.rhs1, "=-1");
  EXPECT_EQ(units.x2, "2x");
  EXPECT_EQ(units.y2, "+y");
  EXPECT_EQ(units.rhs2, "=5");
}

struct CombineCase {
  // Points to one of the constants above, which outlive the table. The test copies the system
  // before changing it.
  const Exercise* system;
  std::int32_t k1, k2;
  bool adding;
  Equation combined;
  const char* text;
  bool yRemains;
  std::int64_t remaining;
  const char* label;
  const char* firstValue;
};

TEST(Combined, GivesTheCombinedEquationAndWhatTheSolveStepExpects) {
  // The cancelled unknown leaves a gap of ten spaces, before the term when y remains and after it
  // when x remains. In the first row 6-(-5)=11 and 26-(-7)=33. The all-zero row still expects "3",
  // so the first value has to come from the stored solution and not from dividing the combined
  // equation.
  const std::vector<CombineCase> cases = {
      {&kMinusFive, 2, 1, false, {0, 11, 33}, "          11y=33", true, 11, " y", "3"},
      {&kMinusFive, -2, 1, true, {0, -11, -33}, "          -11y=-33", true, -11, " y", "3"},
      {&kPlusFive, 2, 1, false, {0, 1, 3}, "          y=3", true, 1, " y", "3"},
      {&kPlusFive, -2, -1, false, {0, -1, -3}, "          -y=-3", true, -1, " y", "3"},
      {&kMinusSix, 2, 1, true, {9, 0, 18}, "9x          =18", false, 9, " x", "2"},
      {&kMinusFive, 0, 0, false, {0, 0, 0}, "          0y=0", true, 0, " y", "3"},
  };
  for (const auto& c : cases) {
    Exercise ex = Choose(*c.system, c.k1, c.k2, c.adding);
    const Equation combined = Combined(ex);
    EXPECT_EQ(combined, c.combined) << c.text;
    EXPECT_EQ(CombinedText(combined.a, combined.b, combined.c), c.text);
    // Only the x coefficient decides: zero means y remains. When everything cancels, y is
    // therefore still the one reported.
    EXPECT_EQ(RemainsY(combined.a), c.yRemains) << c.text;
    // Must come before the next three calls, whose results depend on which unknown is recorded as
    // remaining.
    ex.yRemains = RemainsY(combined.a);
    EXPECT_EQ(RemainingCoefficient(ex), c.remaining) << c.text;
    EXPECT_EQ(UnknownLabel(ex), c.label) << c.text;
    EXPECT_EQ(FirstValueText(ex), c.firstValue) << c.text;
  }
}

// --- Substitution ------------------------------------------------------------

TEST(SubstitutedText, PutsTheKnownValueInTheChosenEquation) {
  struct Case {
    bool yRemains;
    int a, b, c;
    int known;
    const char* head;
    const char* text;
  };
  // When y is known, the head holds the x term and the coefficient of y; when x is known, it is
  // just the coefficient of x, and the y term follows the value. Three spaces separate head and
  // value, and a negative value is put in parentheses.
  const std::vector<Case> cases = {
      {true, 3, 5, -9, -3, "3x+5", "3x+5   (-3)=-9"},
      {true, 3, -5, 21, -3, "3x-5", "3x-5   (-3)=21"},
      {true, 3, 5, 26, 4, "3x+5", "3x+5   4=26"},
      {false, 6, -7, 33, 2, "6", "6   2-7y=33"},
      {false, 6, 7, -33, -2, "6", "6   (-2)+7y=-33"},
      // A typed system's unit coefficients: the sought term is a bare letter,
      // the known one stays a written factor before the multiplication sign.
      {true, 1, -1, 4, -3, "x-1", "x-1   (-3)=4"},
      {true, -1, 1, 2, 5, "-x+1", "-x+1   5=2"},
      {false, 1, -1, 5, 2, "1", "1   2-y=5"},
      {false, -1, 1, 5, 2, "-1", "-1   2+y=5"},
  };
  for (const auto& c : cases) {
    // Put the equation in both places so that the index cannot matter.
    Exercise ex = MakeSystem(c.a, c.b, c.c, c.a, c.b, c.c, 0, 0);
    // The unknown that remained after combining is the one whose value is now known, so this flag
    // also selects which solution field the next lines fill with the known value.
    ex.yRemains = c.yRemains;
    (c.yRemains ? ex.ysol : ex.xsol) = static_cast<std::int16_t>(c.known);
    (c.yRemains ? ex.xsol : ex.ysol) = 11;  // the sought value is never written
    for (const int index : {0, 1}) {
      // The head is checked apart from the full text, which must begin with the same characters.
      EXPECT_EQ(SubstitutedHead(ex, index), c.head) << c.text;
      EXPECT_EQ(SubstitutedText(ex, index), c.text);
    }
  }
}

// The two complete runs on 3x+5y=-9, 6x-7y=33, whose solution is (2; -3):
// every caption shown and every answer expected, row by row.
struct RunCase {
  // The fields follow the steps of a run: choose an equation, substitute, move the known term
  // across, add up, then divide.
  bool yRemains;
  int index;
  const char* item;
  const char* substituted;
  const char* transposeRow;
  const char* transpose;
  const char* sumRow;
  std::int64_t sum;
  const char* sought;
  const char* division;
  const char* value;
};

TEST(Substitution, CompleteRunsOnBothEquations) {
  const std::vector<RunCase> runs = {
      {true, 0, "Je remplace y par sa valeur dans la première équation.", "3x+5   (-3)=-9", "3x=-9",
       "+15", "3x=", 6, " x=", "6:3", "2"},
      {false, 1, "Je remplace x par sa valeur dans la seconde équation.", "6   2-7y=33", "-7y=33",
       "-12", "-7y=", 21, " y=", "21:(-7)", "-3"},
  };
  for (const auto& run : runs) {
    Exercise ex = MakeSystem(3, 5, -9, 6, -7, 33, 2, -3);
    ex.yRemains = run.yRemains;
    EXPECT_EQ(SubstitutionItem(UnknownLabel(ex), run.index), run.item);
    EXPECT_EQ(SubstitutedText(ex, run.index), run.substituted);
    EXPECT_EQ(UnknownEquationText(ex, run.index), run.transposeRow);
    EXPECT_EQ(TransposeAnswer(ex, run.index), run.transpose);
    EXPECT_EQ(UnknownTermText(ex, run.index), run.sumRow);
    EXPECT_EQ(SubstitutedSum(ex, run.index), run.sum);
    EXPECT_EQ(DecimalText(SubstitutedSum(ex, run.index)), DecimalText(run.sum));
    EXPECT_EQ(SoughtLabel(ex), run.sought);
    const Substitution s = SubstitutionOf(ex, run.index);
    EXPECT_TRUE(QuotientMatches(s.U, SubstitutedSum(ex, run.index), run.division)) << run.division;
    EXPECT_EQ(DecimalText(s.W), run.value);
    EXPECT_EQ(CoupleText(ex), "(2;-3)");
  }
}

// Flipping yRemains swaps the roles of the two unknowns, so the same equation 6x-7y=33 yields its
// coefficients and values in exchanged places.
TEST(Substitution, NamesKnownAndSoughtUnknowns) {
  Exercise ex = MakeSystem(3, 5, -9, 6, -7, 33, 2, -3);
  ex.yRemains = true;
  Substitution s = SubstitutionOf(ex, 1);
  EXPECT_EQ(s.equation, (Equation{6, -7, 33}));
  EXPECT_EQ(s.K, -7);
  EXPECT_EQ(s.V, -3);
  EXPECT_EQ(s.U, 6);
  EXPECT_EQ(s.W, 2);
  ex.yRemains = false;
  s = SubstitutionOf(ex, -1);  // no item chosen: equation 2
  // 6 can only come from the second equation; the first would give 3.
  EXPECT_EQ(s.K, 6);
  EXPECT_EQ(s.V, 2);
  EXPECT_EQ(s.U, -7);
  EXPECT_EQ(s.W, -3);
}

// The expected answer is the opposite of the known term and carries an explicit sign even when
// positive or zero. For 3x+5y=-9 with y=-3, the term -15 is removed by "+15".
TEST(TransposeAnswer, CarriesTheSignOfTheTermThatChangesSide) {
  Exercise ex = MakeSystem(3, 5, -9, 6, -7, 33, 2, -3);
  ex.yRemains = true;
  EXPECT_EQ(TransposeAnswer(ex, 0), "+15");  // K·V = -15
  EXPECT_EQ(TransposeAnswer(ex, 1), "-21");  // K·V = 21
  ex.yRemains = false;
  EXPECT_EQ(TransposeAnswer(ex, 0), "-6");  // K·V = 6
  ex.xsol = 0;                              // never drawn, but K·V = 0 gives "+0"
  EXPECT_EQ(TransposeAnswer(ex, 0), "+0");
}

TEST(TransposeMessage, NamesTheRightHandSideOfTheChosenEquation) {
  const Exercise ex = MakeSystem(3, 5, -9, 6, -7, 33, 2, -3);
  // The number quoted is the untouched right-hand side of the equation at this zero-based index,
  // written without parentheses even when negative.
  EXPECT_EQ(TransposeMessage(ex, 0),
            "Le nombre à ajouter ou à soustraire à -9 n'est pas correct. N'oubliez pas le signe.");
  EXPECT_EQ(TransposeMessage(ex, 1),
            "Le nombre à ajouter ou à soustraire à 33 n'est pas correct. N'oubliez pas le signe.");
}

TEST(CoupleText, WritesXFirst) {
  // The coefficients can all be zero because only the stored solution is written. Negative values
  // get no parentheses here, unlike in substitutions and quotients.
  EXPECT_EQ(CoupleText(MakeSystem(0, 0, 0, 0, 0, 0, -20, 19)), "(-20;19)");
  EXPECT_EQ(CoupleText(MakeSystem(0, 0, 0, 0, 0, 0, 7, -1)), "(7;-1)");
}

// --- Texts and checks agree for any multiplier -------------------------------

// Reads "<a>x[+]<b>y=<c>" back, with the "+" required before a positive b
// and refused otherwise.
std::optional<Equation> ParseEquation(const std::string& text) {
  // Both lambdas below advance this cursor by reference, so the order of their calls is the
  // grammar being accepted.
  const char* p = text.data();
  const char* const end = p + text.size();
  Equation eq;
  auto number = [&](std::int64_t& value) {
    // std::from_chars reads a minus sign but refuses a leading "+" and spaces, and reports an
    // error when the number does not fit in 64 bits. The "+" is therefore consumed separately
    // below.
    const auto result = std::from_chars(p, end, value);
    if (result.ec != std::errc()) return false;
    p = result.ptr;
    return true;
  };
  auto literal = [&](const char* s) {
    for (; *s != '\0'; ++s, ++p) {
      if (p == end || *p != *s) return false;
    }
    return true;
  };
  // Digits are required before each letter, so a bare "x" or "-y" is rejected. Callers must keep
  // to equations whose coefficients are not 1 or -1.
  if (!number(eq.a) || !literal("x")) return std::nullopt;
  const bool plus = p != end && *p == '+';
  if (plus) ++p;
  // The sign rule accepts "4x+6y=26", "4x-5y=-7" and "0x0y=0", but refuses "4x6y=26" and
  // "4x+-5y=-7". The final comparison refuses trailing characters.
  if (!number(eq.b) || plus != (eq.b > 0) || !literal("y=") || !number(eq.c) || p != end) {
    return std::nullopt;
  }
  return eq;
}

// Reads the coefficient of the remaining unknown back from the combined
// equation, where 1 and -1 are written as the bare letter.
std::optional<std::int64_t> ParseCombinedCoefficient(const std::string& text, bool yRemains) {
  // Must stay as wide as the gap CombinedText writes, otherwise every reading fails.
  const std::string gap(10, ' ');
  std::string term;
  if (yRemains) {
    if (text.compare(0, gap.size(), gap) != 0) return std::nullopt;
    // Keeps what lies between the gap and the letter: "11" when the text ends in "11y=33", and
    // nothing when it ends in "y=3".
    term = text.substr(gap.size(), text.find("y=") - gap.size());
  } else {
    const auto letter = text.find("x" + gap + "=");
    if (letter == std::string::npos) return std::nullopt;
    term = text.substr(0, letter);
  }
  if (term.empty()) return 1;
  if (term == "-") return -1;
  std::int64_t value = 0;
  const char* end = term.data() + term.size();
  // The whole term has to be consumed, so stray characters after the digits are refused.
  if (std::from_chars(term.data(), end, value).ptr != end) return std::nullopt;
  return value;
}

// Reads "<dividend>:<divisor>" or "<dividend>:(<divisor>)" back.
std::optional<std::pair<std::int64_t, std::int64_t>> ParseQuotient(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  std::string divisor = text.substr(colon + 1);
  // Parentheses count only as a matching pair; a lone one stays in the string and makes the number
  // parsing fail.
  const bool parenthesised = divisor.size() >= 2 && divisor.front() == '(' && divisor.back() == ')';
  if (parenthesised) divisor = divisor.substr(1, divisor.size() - 2);
  std::int64_t dividendValue = 0;
  std::int64_t divisorValue = 0;
  const char* dividendEnd = text.data() + colon;
  if (std::from_chars(text.data(), dividendEnd, dividendValue).ptr != dividendEnd) {
    return std::nullopt;
  }
  const char* divisorEnd = divisor.data() + divisor.size();
  if (std::from_chars(divisor.data(), divisorEnd, divisorValue).ptr != divisorEnd) {
    return std::nullopt;
  }
  // Parentheses are required around a zero or negative divisor and forbidden around a positive
  // one: "21:(-7)" passes, while "21:-7" and "6:(3)" do not.
  if (parenthesised != (divisorValue <= 0)) return std::nullopt;
  // The divisor comes first in the pair, matching the argument order of QuotientText.
  return std::make_pair(divisorValue, dividendValue);
}

TEST(LargeMultipliers, EveryTextNamesTheExactNumbersItIsCheckedAgainst) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // The values sit on both sides of the 16-bit limits and at the ends of the 32-bit range, where
  // products computed in a narrower type would differ from the exact ones.
  const std::vector<std::int32_t> multipliers = {1,      -1,     2,     -3,     20,      -20,
                                                 32767,  -32767, 32768, -32768, 40000,   60000,
                                                 -65536, 65537,  kMax,  kMin,   kMin + 1};
  ClockRandom random;
  // Seeded once, outside the loop, so that successive systems continue one sequence instead of
  // restarting it.
  random.Seed(314159);
  for (int system = 0; system < 40; ++system) {
    Exercise ex;
    GenerateSystem(ex, random);
    const Equation first = EquationOf(ex, 0);
    const Equation second = EquationOf(ex, 1);
    for (const std::int32_t k1 : multipliers) {
      for (const std::int32_t k2 : multipliers) {
        ex.k1 = k1;
        ex.k2 = k2;
        // The members of Equation are 64-bit, so each product is computed in 64 bits and even the
        // smallest 32-bit multiplier does not overflow.
        const Equation expected1{k1 * first.a, k1 * first.b, k1 * first.c};
        const Equation expected2{k2 * second.a, k2 * second.b, k2 * second.c};
        // An empty optional never equals an equation, so text the parser refuses fails here as
        // well.
        ASSERT_EQ(ParseEquation(RewrittenText(ex, 1)), expected1) << RewrittenText(ex, 1);
        ASSERT_EQ(ParseEquation(RewrittenText(ex, 2)), expected2) << RewrittenText(ex, 2);

        // The accepted multipliers are exactly those whose combination cancels.
        for (const bool adding : {false, true}) {
          ex.adding = adding;
          const Equation combined = Combined(ex);
          // Turns the choice into a factor, so one formula covers both a+b and a-b.
          const std::int64_t s = adding ? 1 : -1;
          ASSERT_EQ(combined,
                    (Equation{expected1.a + s * expected2.a, expected1.b + s * expected2.b,
                              expected1.c + s * expected2.c}));
          // Worked out from the multiplied equations, not from Combined().
          const std::int64_t a = expected1.a + s * expected2.a;
          const std::int64_t b = expected1.b + s * expected2.b;
          ASSERT_EQ(adding ? CanAdd(ex) : CanSubtract(ex), a == 0 || b == 0);

          const ColumnTexts column = ColumnOf(ex);
          // The three pieces of a row must join into a complete equation. Both rows are compared
          // with the plain multiplied equations whether adding or subtracting, so the operation
          // must not leak into the signs of the second row.
          ASSERT_EQ(ParseEquation(column.x1 + column.y1 + column.rhs1), expected1);
          ASSERT_EQ(ParseEquation(column.x2 + column.y2 + column.rhs2), expected2);

          // The checks below need an equation with at most one unknown left, which holds only if a
          // coefficient vanished.
          if (a != 0 && b != 0) continue;  // refused
          const std::string text = CombinedText(combined.a, combined.b, combined.c);
          // Set again for each accepted combination, because RemainingCoefficient reads it and the
          // value from the previous pass may name the other unknown.
          ex.yRemains = RemainsY(combined.a);
          const std::int64_t remaining = RemainingCoefficient(ex);
          ASSERT_EQ(remaining, a == 0 ? b : a);
          ASSERT_EQ(ex.yRemains, a == 0);
          ASSERT_EQ(ParseCombinedCoefficient(text, ex.yRemains), remaining) << text;
          ASSERT_EQ(text.substr(text.find('=') + 1), DecimalText(combined.c)) << text;
          // Reading the quotient back proves that it shows the remaining coefficient and the
          // combined right-hand side in full, with the divisor parenthesised as the parser
          // demands.
          const auto quotient = ParseQuotient(QuotientText(remaining, combined.c));
          ASSERT_TRUE(quotient.has_value()) << QuotientText(remaining, combined.c);
          ASSERT_EQ(quotient->first, remaining);
          ASSERT_EQ(quotient->second, combined.c);
        }
      }
    }
  }
}

}  // namespace
}  // namespace exercise
