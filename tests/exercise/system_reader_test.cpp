// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/system_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exercise/steps.h"
#include "systems.h"

namespace exercise {
namespace {

// Checks how typed text becomes an equation or a whole system, and pins the exact French sentence
// given for each refusal. ReadTypedEquation yields either an equation or a reason; ReadSystem
// places such a reason in a sentence naming the first or second equation, or refuses the pair as a
// system, and otherwise returns an exercise with its solution. ReplaceSystem then puts that
// exercise's system into an existing one. The tests are mostly tables of rows run in a loop, and
// share no state.
struct Accepted {
  const char* text;
  std::int64_t a, b, c;
};

TEST(ReadTypedEquation, ReadsEquationsAsPeopleWriteThem) {
  // Expected values are those of ax + by = c once unknowns are moved left and plain numbers right,
  // with no change of sign afterwards: "7=x+2y" gives 0-1, 0-2 and 0-7, hence -1, -2, -7. The row
  // with 99, -99 and -9999 sits on the accepted bounds.
  const std::vector<Accepted> cases = {
      {"3x-2y=7", 3, -2, 7},
      {"5y+3x=-9", 3, 5, -9},
      {" 3 x - 2 y = 7 ", 3, -2, 7},
      {"x+y=2", 1, 1, 2},
      {"-x-y=-2", -1, -1, -2},
      {"+x-y=0", 1, -1, 0},
      {"x−y=−1", 1, -1, -1},      // U+2212, as pasted from a document
      {"2x – 3y = 4", 2, -3, 4},  // U+2013
      {"2x\xC2\xA0+\xC2\xA0"
       "3y=4",
       2, 3, 4},  // no-break spaces
      {"X+2Y=3", 1, 2, 3},
      {"12x+15y=1 230", 12, 15, 1230},  // a French thousands separator
      {"3x=2y+5", 3, -2, 5},            // unknowns on both sides
      {"2x+3y-5=0", 2, 3, 5},
      {"7=x+2y", -1, -2, -7},
      {"99x-99y=-9999", 99, -99, -9999},
      {"007x+3y=0", 7, 3, 0},
  };
  for (const Accepted& c : cases) {
    const TypedEquationReading r = ReadTypedEquation(c.text);
    // ASSERT rather than EXPECT: the next line dereferences the optional, which must not happen
    // when the equation was refused.
    ASSERT_TRUE(r.equation) << c.text << ": " << r.reason;
    EXPECT_EQ(*r.equation, (Equation{c.a, c.b, c.c})) << c.text;
  }
}

struct Refused {
  const char* text;
  std::string reason;
};

TEST(ReadTypedEquation, RefusesWithTheReason) {
  // Reasons are compared byte for byte, so the no-break space before the colon is part of what is
  // expected.
  const std::string notEquation = "ce n'est pas une équation en x et y (exemple\u00a0: 3x-2y=7)";
  // Starts with the closing quote because each row puts the opening quote and the offending
  // character in front of it.
  const std::string onlyChars =
      "\u00a0»\u00a0: on n'y écrit que des nombres entiers, x, y, +, - et =";
  // Some rows could be solved after simplification and are still refused: "2x+3y=3y+5" writes y
  // twice even though the terms cancel, and "0x+3y=5" counts as having no x. The number of 23
  // nines does not fit in 64 bits, so its refusal quotes the digits as typed.
  const std::vector<Refused> cases = {
      {"", "elle est vide"},
      {"   ", "elle est vide"},
      {"3x-2y", "elle doit avoir un seul signe = (exemple\u00a0: 3x-2y=7)"},
      {"3x=2y=7", "elle doit avoir un seul signe = (exemple\u00a0: 3x-2y=7)"},
      {"=7", notEquation},
      {"3x+2y=", notEquation},
      {"3x++2y=7", notEquation},
      {"3x2y=7", notEquation},
      {"3xy=7", notEquation},
      {"5=5", notEquation},
      {"3x+2z=7", ("elle contient «\u00a0z" + onlyChars)},
      {"3*x+2y=7", ("elle contient «\u00a0*" + onlyChars)},
      {"3×x+2y=7", ("elle contient «\u00a0×" + onlyChars)},
      {"2(x+y)=4", ("elle contient «\u00a0(" + onlyChars)},
      {"2,5x+y=3",
       "le nombre 2,5 n'est pas un entier\u00a0: les coefficients doivent être des nombres "
       "entiers"},
      {"x-0.5y=3",
       "le nombre -0.5 n'est pas un entier\u00a0: les coefficients doivent être des nombres "
       "entiers"},
      {"x+y=7/2",
       "le nombre 7/2 n'est pas un entier\u00a0: les coefficients doivent être des nombres "
       "entiers"},
      {"3x=7", "il y manque l'inconnue y"},
      {"2y-1=4", "il y manque l'inconnue x"},
      {"0x+3y=5", "il y manque l'inconnue x"},
      {"2x+3y=3y+5", "l'inconnue y est écrite deux fois"},
      {"x+x+y=1", "l'inconnue x est écrite deux fois"},
      {"x+y+1+2=3", "deux nombres sans inconnue sont du même côté du signe ="},
      {"100x+y=3", "le coefficient de x, 100, est trop grand\u00a0: il doit aller de -99 à 99"},
      {"2x-150y=3", "le coefficient de y, -150, est trop grand\u00a0: il doit aller de -99 à 99"},
      {"2x+3y=-10000",
       "le second membre, -10000, est trop grand\u00a0: il doit aller de -9999 à 9999"},
      {"2x+3y=99999999999999999999999",
       "le nombre 99999999999999999999999 est trop grand\u00a0: les coefficients vont de -99 à 99 "
       "et les seconds membres de -9999 à 9999"},
  };
  for (const Refused& c : cases) {
    const TypedEquationReading r = ReadTypedEquation(c.text);
    EXPECT_FALSE(r.equation) << c.text;
    EXPECT_EQ(r.reason, c.reason) << c.text;
  }
}

// A space between two digits is a thousands separator or a typo: "2 3x"
// may be 23x or 2 and 3x, and neither is guessed.
TEST(ReadTypedEquation, ReadsThousandsAndRefusesOtherSpacesBetweenDigits) {
  const std::string nbsp = "\xC2\xA0";
  // Opening of the expected reason. It quotes the whole run of digits, "1 230 4" and not just the
  // faulty pair, with no-break spaces even where plain ones were typed.
  const auto splitDigits = [&](const std::string& digits) {
    return "«" + nbsp + digits + nbsp + "»" + nbsp + ": un espace sépare deux chiffres";
  };
  struct Case {
    const char* text;
    // Filled for accepted rows, whose reason is then empty; nullopt for refused ones.
    std::optional<Equation> equation;
    std::string reason;
  };
  // A space joins digits when it sets off a full group of three: "1 000" reads as 1000, while "1
  // 23" and "1 230 4" are refused. Joining comes before the range check, so "10 000" is refused as
  // 10000, too large, and not for its space. Literals are cut after \xA0 and \xAF because a hex
  // escape would otherwise take the following digits as its own.
  const std::vector<Case> cases = {
      {"2 3x+y=5", std::nullopt, splitDigits("2" + nbsp + "3")},
      {"2x+3 0y=5", std::nullopt, splitDigits("3" + nbsp + "0")},
      {"x+y=1 23", std::nullopt, splitDigits("1" + nbsp + "23")},
      {"x+y=12 34", std::nullopt, splitDigits("12" + nbsp + "34")},
      {"x+y=1 230 4", std::nullopt, splitDigits("1" + nbsp + "230" + nbsp + "4")},
      {"x+y=1\xC2\xA0"
       "23",
       std::nullopt, splitDigits("1" + nbsp + "23")},
      // Refused before anything else in the equation is looked at.
      {"2 3x+y", std::nullopt, splitDigits("2" + nbsp + "3")},
      {"2 x + 3 y = 5", Equation{2, 3, 5}, ""},
      {"x+2y=1 000", Equation{1, 2, 1000}, ""},
      {"x+2y=-1\xE2\x80\xAF"
       "000",
       Equation{1, 2, -1000}, ""},
      {"x-y=10 000", std::nullopt,
       "le second membre, 10000, est trop grand\u00a0: il doit aller de -9999 à 9999"},
      {"1 230x+y=5", std::nullopt,
       "le coefficient de x, 1230, est trop grand\u00a0: il doit aller de -99 à 99"},
  };
  for (const Case& c : cases) {
    const TypedEquationReading r = ReadTypedEquation(c.text);
    // Comparing the optionals themselves covers both outcomes without a dereference: nullopt
    // equals only nullopt.
    EXPECT_EQ(r.equation, c.equation) << c.text;
    EXPECT_EQ(r.reason, c.reason) << c.text;
  }
  // ReadSystem adds the capitalised opening and the full stop, which is why the reasons above have
  // neither.
  EXPECT_EQ(ReadSystem("2 3x+y=5", "x-y=1").refusal,
            "La première équation ne convient pas, car " + splitDigits("2" + nbsp + "3") + ".");
}

// Only one term of each kind is kept, so that no long sum overflows before
// the second term refuses the equation.
TEST(ReadTypedEquation, ManyLongNumbersRefuseWithoutOverflow) {
  // Each number fits in 64 bits, but 20000 of them add up to about 2 × 10^19, past the maximum of
  // about 9.2 × 10^18.
  std::string text = "x+y";
  for (int i = 0; i < 20000; ++i) text += "+999999999999999";
  EXPECT_EQ(ReadTypedEquation(text + "=0").reason,
            "deux nombres sans inconnue sont du même côté du signe =");
  // The same on the negative side, for a coefficient. The expected reason is the repeated x,
  // although the first one, -999999999999999, is already far outside -99 to 99: repetition is
  // reported before range.
  std::string xs = "y";
  for (int i = 0; i < 20000; ++i) xs += "-999999999999999x";
  EXPECT_EQ(ReadTypedEquation(xs + "=0").reason, "l'inconnue x est écrite deux fois");
}

struct SystemCase {
  const char* first;
  const char* second;
  const char* refusal;  ///< empty when accepted
};

TEST(ReadSystem, NamesTheEquationOrTheSystemThatIsRefused) {
  // Proportional left sides are refused whether the equations agree (2x+4y=6 and x+2y=3) or
  // contradict each other (x+y=3 and -2x-2y=1). The last row has the small whole solution (50 ;
  // 50), as 186 × 50 = 9300; it fails only on the way there, since 9300 × 97 = 902100.
  const std::vector<SystemCase> cases = {
      {"3x+2y=7", "3x",
       "La seconde équation ne convient pas, car elle doit avoir un seul signe = "
       "(exemple\u00a0: 3x-2y=7)."},
      {"3x=7", "x+y=1", "La première équation ne convient pas, car il y manque l'inconnue y."},
      {"2x+4y=6", "x+2y=3",
       "Ce système ne convient pas, car les deux équations sont proportionnelles\u00a0: le système "
       "n'a pas de solution unique."},
      {"x+y=3", "-2x-2y=1",
       "Ce système ne convient pas, car les deux équations sont proportionnelles\u00a0: le système "
       "n'a pas de solution unique."},
      {"x+2y=3", "2x-y=4",  // x = 11/5, y = 2/5
       "Ce système ne convient pas, car la solution est (11/5\u00a0; 2/5)\u00a0: la méthode guidée "
       "demande une solution entière."},
      {"x+y=3", "x-2y=-1",  // (5/3 ; 4/3)
       "Ce système ne convient pas, car la solution est (5/3\u00a0; 4/3)\u00a0: la méthode guidée "
       "demande une solution entière."},
      {"2x+y=3", "2x-y=0",  // (3/4 ; 3/2): one value may be whole, the other not
       "Ce système ne convient pas, car la solution est (3/4\u00a0; 3/2)\u00a0: la méthode guidée "
       "demande une solution entière."},
      {"3x+2y=1", "x+y=0", ""},  // (1 ; -1)
      {"x+y=2000", "x-y=0",
       "Ce système ne convient pas, car sa solution (1000\u00a0; 1000) est trop grande pour être "
       "affichée\u00a0: x et y doivent aller de -999 à 999."},
      // Coprime coefficients near 99 need multipliers near 99: the rewritten
      // right-hand sides pass 99999.
      {"97x+89y=9300", "89x+97y=9300",
       "Ce système ne convient pas, car la méthode guidée passerait par des nombres trop grands "
       "pour être affichés (au-delà de 99999 en valeur absolue)."},
  };
  for (const SystemCase& c : cases) {
    const SystemReading r = ReadSystem(c.first, c.second);
    EXPECT_EQ(r.refusal, c.refusal) << c.first << " / " << c.second;
    // An exercise is present exactly when the refusal is empty, so callers may test either one.
    EXPECT_EQ(r.exercise.has_value(), std::string(c.refusal).empty()) << c.first;
    const std::string refusal = c.refusal;
    // rfind with position 0 can match only at the start, which makes it a prefix test. A refusal
    // of the system as a whole gives 0, as acceptance does.
    const int named = refusal.rfind("La première", 0) == 0  ? 1
                      : refusal.rfind("La seconde", 0) == 0 ? 2
                                                            : 0;
    EXPECT_EQ(r.refusedEquation, named) << c.first;
  }
}

TEST(ReadSystem, AcceptsTextbookSystemsWithTheirSolution) {
  struct Case {
    const char* first;
    const char* second;
    Exercise expected;
  };
  // Default arguments are lost through a function pointer, so each row must give the solution as
  // well.
  const auto system = fixtures::MakeSystem;
  const std::vector<Case> cases = {
      {"x+y=120", "10x+7y=1065", system(1, 1, 120, 10, 7, 1065, 75, 45)},
      {"5y+3x=-9", "2x-y=7", system(3, 5, -9, 2, -1, 7, 2, -3)},
      {"x − y = 1", "−x − y = −5", system(1, -1, 1, -1, -1, -5, 3, 2)},
      {"3x+2y=0", "x+y=0", system(3, 2, 0, 1, 1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    const SystemReading r = ReadSystem(c.first, c.second);
    // Stops before the dereference below if the system was refused, and prints why.
    ASSERT_TRUE(r.exercise) << c.first << " / " << c.second << ": " << r.refusal;
    const Exercise& ex = *r.exercise;
    const Exercise& e = c.expected;
    // Only the equations and the solution are compared; the multipliers that MakeSystem sets to 1
    // are not part of what is expected here.
    EXPECT_EQ(EquationOf(ex, 0), EquationOf(e, 0)) << c.first;
    EXPECT_EQ(EquationOf(ex, 1), EquationOf(e, 1)) << c.second;
    EXPECT_EQ(ex.xsol, e.xsol) << c.first;
    EXPECT_EQ(ex.ysol, e.ysol) << c.first;
  }
}

TEST(ReplaceSystem, KeepsWhatTheLaterStepsWrote) {
  // These four fields are set before the replacement and must come out unchanged, so ReplaceSystem
  // cannot simply assign one exercise to the other.
  Exercise ex;
  ex.k1 = 4;
  ex.k2 = -3;
  ex.adding = true;
  ex.yRemains = true;
  // The dereference needs a pair that ReadSystem accepts; this one is also a row of the previous
  // test. The temporary reading lives until the end of the statement, long enough for the call.
  ReplaceSystem(ex, *ReadSystem("5y+3x=-9", "2x-y=7").exercise);
  EXPECT_EQ(EquationOf(ex, 0), (Equation{3, 5, -9}));
  EXPECT_EQ(EquationOf(ex, 1), (Equation{2, -1, 7}));
  EXPECT_EQ(ex.xsol, 2);
  EXPECT_EQ(ex.ysol, -3);
  EXPECT_EQ(ex.k1, 4);
  EXPECT_EQ(ex.k2, -3);
  EXPECT_TRUE(ex.adding);
  EXPECT_TRUE(ex.yRemains);
}

// The sign moves to the numerator and a denominator of 1 is dropped: 4/-10 is divided by 2 and
// becomes -2/5, and 12/-4 becomes -3.
TEST(FractionText, LowestTermsWithThePositiveDenominator) {
  EXPECT_EQ(FractionText(14, 6), "7/3");
  EXPECT_EQ(FractionText(4, -10), "-2/5");
  EXPECT_EQ(FractionText(-4, -10), "2/5");
  EXPECT_EQ(FractionText(12, -4), "-3");
  EXPECT_EQ(FractionText(0, 7), "0");
}

}  // namespace
}  // namespace exercise
