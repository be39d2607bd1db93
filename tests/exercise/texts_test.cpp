// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace exercise {
namespace {

// Pins, character by character, how numbers, equations, combined lines and divisions are written,
// and which typed answers count as the same writing. The text functions build the expected line
// from 64-bit values, and the matching functions compare a pupil's text with it, with little or no
// tolerance. Functions that take an Exercise pick one of its two equations by index, and yRemains
// decides which unknown is sought. The two limits below serve the number tests.
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

TEST(DecimalText, WritesShortestFormWithMinusOnly) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(7), "7");
  EXPECT_EQ(DecimalText(-760), "-760");
  EXPECT_EQ(DecimalText(kMax64), "9223372036854775807");
  // The minimum has no positive counterpart in 64 bits, so writing it by negating first would
  // overflow.
  EXPECT_EQ(DecimalText(kMin64), "-9223372036854775808");
}

TEST(SignedText, PutsPlusBeforeZeroAndPositives) {
  // Zero takes a plus here, unlike the zero y term of EquationText.
  EXPECT_EQ(SignedText(0), "+0");
  EXPECT_EQ(SignedText(7), "+7");
  EXPECT_EQ(SignedText(-3), "-3");
  EXPECT_EQ(SignedText(kMin64), "-9223372036854775808");
}

struct EquationCase {
  std::int64_t a, b, c;
  const char* text;
};

TEST(EquationText, WritesEveryCoefficientButUnitsAndPlusOnlyBeforePositiveY) {
  // The plus depends on b > 0, so a zero y term follows x directly: 6, 0, 12 gives "6x0y=12". Zero
  // terms are kept, never dropped.
  const std::vector<EquationCase> cases = {
      {3, -2, 7, "3x-2y=7"},
      {-4, 5, -13, "-4x+5y=-13"},
      {12, 9, 0, "12x+9y=0"},
      // 1 and -1 come only from a typed system: bare letters, as a textbook writes.
      {1, 1, 2, "x+y=2"},
      {-1, -1, -2, "-x-y=-2"},
      {-1, 7, 0, "-x+7y=0"},
      {12, -1, 5, "12x-y=5"},
      {6, 0, 12, "6x0y=12"},
      {0, 4, -8, "0x+4y=-8"},
      {0, 0, 0, "0x0y=0"},
      // Products of multipliers far beyond 16 bits are written whole.
      {-42949672960, 4294967296, 1717986918400, "-42949672960x+4294967296y=1717986918400"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EquationText(c.a, c.b, c.c), c.text) << c.a << " " << c.b << " " << c.c;
  }
}

struct CombinedCase {
  std::int64_t a, b, c;
  const char* text;
  bool yRemains;
};

TEST(CombinedText, KeepsTheTenSpacesAndTheRemainingUnknown) {
  const std::string gap(10, ' ');
  // The unknown is chosen from a alone: x as soon as a is not zero, y otherwise, even when b is
  // zero too. The ten spaces hold the place of the missing term, after x or before y.
  const std::vector<CombinedCase> cases = {
      {2, 7, -4, "2x          =-4", false},
      {1, 0, 15, "x          =15", false},
      {-1, 3, -6, "-x          =-6", false},
      {-12, 0, 36, "-12x          =36", false},
      {0, -9, 27, "          -9y=27", true},
      {0, 1, -2, "          y=-2", true},
      {0, -1, 4, "          -y=4", true},
      {0, 0, 0, "          0y=0", true},
      {0, 11, 33, "          11y=33", true},
      {5, 3, 10, "5x          =10", false},
      {5, -8, 10, "5x          =10", false},  // b is ignored when x remains
      {65536, 0, -65536, "65536x          =-65536", false},
      {0, -4294967296, 8589934592, "          -4294967296y=8589934592", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CombinedText(c.a, c.b, c.c), c.text) << c.a << " " << c.b << " " << c.c;
    EXPECT_EQ(RemainsY(c.a), c.yRemains) << c.a;
  }
}

struct QuotientCase {
  // The divisor comes first in the arguments but last in the text: 3, 12 is written "12:3".
  std::int64_t divisor, dividend;
  const char* text;
};

TEST(QuotientText, ParenthesisesAZeroOrNegativeDivisorOnly) {
  // The division is only written, not carried out, so a zero divisor is a valid input and gives
  // "5:(0)".
  const std::vector<QuotientCase> cases = {
      {3, 12, "12:3"},
      {3, -12, "-12:3"},
      {-3, 12, "12:(-3)"},
      {-4, -8, "-8:(-4)"},
      {0, 5, "5:(0)"},
      {11, 33, "33:11"},
      {-11, -33, "-33:(-11)"},
      {-7, 21, "21:(-7)"},
      {4294967296, -8589934592, "-8589934592:4294967296"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuotientText(c.divisor, c.dividend), c.text);
    // Ties the two functions together: the text one writes must be accepted by the other.
    EXPECT_TRUE(QuotientMatches(c.divisor, c.dividend, c.text)) << c.text;
  }
}

TEST(QuotientMatches, RefusesAnyOtherSpellingOfTheDivision) {
  // Equal value is not enough: the quotient "4", a needless plus, a leading zero or a stray space
  // is refused.
  for (const char* text :
       {"12 : 3", "12:+3", "+12:3", "12:(3)", "12/3", "12:3 ", " 12:3", "4", "", "12:03", "12:"}) {
    EXPECT_FALSE(QuotientMatches(3, 12, text)) << '"' << text << '"';
  }
  // The parentheses around a negative or zero divisor are required in the answer as well.
  EXPECT_FALSE(QuotientMatches(-11, -33, "-33:-11"));
  EXPECT_FALSE(QuotientMatches(0, 5, "5:0"));
}

TEST(UnknownTermText, WritesTheSoughtTermOfTheChosenEquation) {
  Exercise ex;
  ex.a1 = -5;
  ex.b1 = 8;
  ex.c1 = 14;
  ex.a2 = 1;  // never drawn, but written as any coefficient
  ex.b2 = -1;
  ex.c2 = -3;

  // When y remains after the combination its value is found first, so the term still sought is
  // that of x, with coefficient a.
  ex.yRemains = true;  // y known, x sought
  EXPECT_EQ(UnknownTermText(ex, 0), "-5x=");
  EXPECT_EQ(UnknownEquationText(ex, 0), "-5x=14");
  EXPECT_EQ(UnknownTermText(ex, 1), "x=");
  // An index other than 0, here -1, means the second equation.
  EXPECT_EQ(UnknownEquationText(ex, -1), "x=-3");

  ex.yRemains = false;  // x known, y sought
  EXPECT_EQ(UnknownTermText(ex, 0), "8y=");
  EXPECT_EQ(UnknownEquationText(ex, 0), "8y=14");
  EXPECT_EQ(UnknownEquationText(ex, 1), "-y=-3");
}

TEST(EquationMatches, TakesAUnitCoefficientBareOrWrittenAndNothingElse) {
  struct Case {
    std::int64_t a, b, c;
    const char* typed;
    bool matches;
  };
  // Still compared character for character: only the unit coefficients
  // have two forms.
  const std::vector<Case> cases = {
      {3, -2, 7, "3x-2y=7", true},  {3, -2, 7, "3x-2y=7 ", false}, {3, -2, 7, "3x+-2y=7", false},
      {1, 1, 2, "x+y=2", true},     {1, 1, 2, "1x+1y=2", true},    {1, 1, 2, "1x+y=2", true},
      {1, 1, 2, "x+1y=2", true},    {1, 1, 2, "+x+y=2", false},    {-1, 4, 3, "-x+4y=3", true},
      {-1, 4, 3, "-1x+4y=3", true}, {-1, 4, 3, "x+4y=3", false},   {-1, 4, 3, "-x+4y=-3", false},
      {5, -1, 0, "5x-y=0", true},   {5, -1, 0, "5x-1y=0", true},   {5, -1, 0, "5x+-1y=0", false},
      {2, 0, 4, "2x0y=4", true},  // a zero product stays written
      {2, 0, 4, "2x=4", false},
  };
  for (const Case& c : cases) {
    // Each unit coefficient may be bare or written independently of the other, so 1, 1, 2 accepts
    // four spellings, from "x+y=2" to "1x+1y=2". A leading plus or a dropped zero term still
    // fails.
    EXPECT_EQ(EquationMatches(c.typed, c.a, c.b, c.c), c.matches) << c.typed;
  }
}

TEST(EquationOf, GivesEquationOneForIndexZeroOnly) {
  Exercise ex;
  ex.a1 = 3;
  ex.b1 = 5;
  ex.c1 = -9;
  ex.a2 = 6;
  ex.b2 = -7;
  ex.c2 = 33;
  // The outer parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(EquationOf(ex, 0), (Equation{3, 5, -9}));
  EXPECT_EQ(EquationOf(ex, 1), (Equation{6, -7, 33}));
  // An index out of range is not an error: it falls to equation two.
  EXPECT_EQ(EquationOf(ex, -1), (Equation{6, -7, 33}));
}

}  // namespace
}  // namespace exercise
