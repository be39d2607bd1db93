// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "feedback/diagnosis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "exercise/generator.h"
#include "exercise/steps.h"
#include "exercise/strategy.h"
#include "exercise/texts.h"
#include "feedback/hints.h"
#include "french.h"
#include "systems.h"
#include "worked_systems.h"

namespace exercise {
namespace {

using Kind = DiagnosisKind;

using fixtures::MakeSystem;
using french::Fr;
using french::Q;

using namespace worked_systems;
// -x+3y=7, 2x-y=-4 (-1; 2) by 2 and 1, added: -2x+6y=14 and 2x-y=-4 give 0,
// +5, 10. With y known in equation 2: -1·2 = -2 moves as +2, 2x = -2,
// x = -2:2.
const Exercise kUnitAdd = With(MakeSystem(-1, 3, 7, 2, -1, -4, -1, 2), 2, 1, true, true);
// 2x+3y=13, 4x-5y=-7 by -2 and 1, added, as the pupil chose: -11y=-33.
const Exercise kNegativeDivisor = kAdd;

// One row of a test table: the answer a pupil types in one row of an exercise, and the diagnosis
// it must get. The trailing members have defaults, so a case can stop after its kind; when a later
// member matters, the ones before it are spelled out as `{}` or 0.
struct Case {
  const char* what;
  // Points at an exercise constant and is dereferenced without a check, so each case must give
  // one.
  const Exercise* ex;
  Row row;
  // The equation, counted from 0, that the substitution rows work in. Expected passes it on for
  // Transpose, Sum, SecondDivision and SecondValue and ignores it for the other rows.
  int index;
  // One string per box of the row. A Column case needs all three (x, y, right-hand side), since
  // CheckCases indexes this vector with `field`.
  std::vector<std::string> typed;
  Kind kind;
  std::vector<std::int64_t> numbers = {};  // checked when not empty
  // The box the diagnosis must point at, counted from 0. Unlike `numbers`, it is compared in every
  // case, so leaving it out asserts that the first box is named.
  int field = 0;
  const char* says = nullptr;  // a piece of the sentence, when its wording is the point
};

bool IsForm(Kind kind) {
  // Relies on the declaration order of DiagnosisKind: the refused forms must stay contiguous, from
  // FormSpaces to FormNotation. A form declared outside that range would be treated by CheckCases
  // as a wrong answer, whose sentence must hide the expected text instead of showing it.
  return kind >= Kind::FormSpaces && kind <= Kind::FormNotation;
}

// The strict text the row expects, for the fields a diagnosis may name.
std::string Expected(const Case& c) {
  const Exercise& ex = *c.ex;
  switch (c.row) {
    case Row::FirstEquation:
      // The number given here counts equations from 1, whereas `index` counts them from 0.
      return RewrittenText(ex, 1);
    case Row::SecondEquation:
      return RewrittenText(ex, 2);
    case Row::Column: {
      const Equation combined = Combined(ex);
      // Only the y coefficient goes through SignedText, because the column wants its sign written.
      // For kSubtract the three texts are "0", "+11" and "33", so a bare "11" in the middle box is
      // a refused form. `field` selects the text and must stay between 0 and 2.
      const std::string texts[3] = {DecimalText(combined.a), SignedText(combined.b),
                                    DecimalText(combined.c)};
      return texts[c.field];
    }
    case Row::Division:
      return QuotientText(RemainingCoefficient(ex), Combined(ex).c);
    case Row::Value:
      return FirstValueText(ex);
    case Row::Transpose:
      return TransposeAnswer(ex, c.index);
    case Row::Sum:
      return DecimalText(SubstitutedSum(ex, c.index));
    case Row::SecondDivision:
      return QuotientText(SubstitutionOf(ex, c.index).U, SubstitutedSum(ex, c.index));
    case Row::SecondValue:
      return DecimalText(SubstitutionOf(ex, c.index).W);
    case Row::Couple:
      return CoupleText(ex);
    // Multipliers and Operation land here. The empty text has fewer than 3 characters, which
    // switches off the check in CheckCases that the right answer stays hidden.
    default:
      return "";
  }
}

void CheckCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(RowName(c.row)) + ": " + c.what);
    const Diagnosis d = Diagnose(*c.ex, c.row, c.index, c.typed);
    EXPECT_EQ(DiagnosisKindName(d.kind), std::string(DiagnosisKindName(c.kind))) << d.text;
    if (!c.numbers.empty()) {
      EXPECT_EQ(d.numbers, c.numbers) << d.text;
    }
    EXPECT_EQ(d.field, c.field) << d.text;
    ASSERT_FALSE(d.text.empty());
    if (c.says != nullptr) {
      EXPECT_NE(d.text.find(Fr(c.says)), std::string::npos) << d.text;
    }
    // The pupil's own answer is quoted, except where it is a choice.
    const std::size_t typedField =
        c.row == Row::Multipliers ? static_cast<std::size_t>(c.field) : 0;
    const std::string typed =
        c.row == Row::Column ? c.typed[static_cast<std::size_t>(c.field)] : c.typed[typedField];
    if (c.row != Row::Operation && !typed.empty() &&
        typed.find_first_not_of(' ') != std::string::npos &&
        !(c.row == Row::Multipliers && c.kind != Kind::ConversionDecimal)) {
      EXPECT_NE(d.text.find(Q(typed)), std::string::npos) << d.text;
    }
    // A right answer in a refused form is shown in its right form (or, when
    // it differs only by spaces at the ends of the box, which a quote does
    // not show, those are named); any other diagnosis leaves the answer for
    // the pupil to find.
    const std::string expected = Expected(c);
    const bool onlyEndSpaces =
        typed.find_first_not_of(' ') != std::string::npos &&
        typed.substr(typed.find_first_not_of(' '),
                     typed.find_last_not_of(' ') - typed.find_first_not_of(' ') + 1) == expected;
    if (IsForm(c.kind) && onlyEndSpaces) {
      EXPECT_NE(d.text.find("Effacez l"), std::string::npos) << d.text;
    } else if (IsForm(c.kind)) {
      EXPECT_NE(d.text.find(Q(expected)), std::string::npos) << d.text;
    } else if (expected.size() >= 3 && c.kind != Kind::WrongBoxes) {
      EXPECT_EQ(d.text.find(expected), std::string::npos) << d.text;
    }
  }
}

TEST(Diagnose, RightAnswersWrittenInARefusedFormAreShownInTheirForm) {
  CheckCases({
      {"spaces", &kRewrite, Row::FirstEquation, 0, {"6x - 9y = 12"}, Kind::FormSpaces, {6, -9, 12}},
      {"trailing space", &kRewrite, Row::FirstEquation, 0, {"6x-9y=12 "}, Kind::FormTrailingSpace},
      {"terms in another order",
       &kRewrite,
       Row::FirstEquation,
       0,
       {"-9y+6x=12"},
       Kind::FormTermsOrder},
      {"capitals", &kRewrite, Row::FirstEquation, 0, {"6X-9Y=12"}, Kind::FormNotation},
      {"+-", &kRewrite, Row::FirstEquation, 0, {"6x+-9y=12"}, Kind::FormNotation},
      {"leading +", &kRewrite, Row::FirstEquation, 0, {"+6x-9y=12"}, Kind::FormNotation},
      {"typographic minus", &kRewrite, Row::FirstEquation, 0, {"6x−9y=12"}, Kind::FormNotation},
      {"11 for +11", &kSubtract, Row::Column, 0, {"0", "11", "33"}, Kind::FormMissingPlus, {11}, 1},
      {"+0 needs its sign",
       &kZeroY,
       Row::Column,
       0,
       {"9", "0", "18"},
       Kind::FormZeroWithoutPlus,
       {0},
       1},
      {"+33 for 33", &kSubtract, Row::Column, 0, {"0", "+11", "+33"}, Kind::FormExtraPlus, {33}, 2},
      {"0x for 0", &kSubtract, Row::Column, 0, {"0x", "+11", "33"}, Kind::FormNotation, {0}, 0},
      {"slash", &kSubtract, Row::Division, 0, {"33/11"}, Kind::FormDivisionSign, {33, 11}},
      {"division sign", &kSubtract, Row::Division, 0, {"33÷11"}, Kind::FormDivisionSign},
      {"spaces around :", &kSubtract, Row::Division, 0, {"33 : 11"}, Kind::FormSpaces},
      {"positive divisor in parentheses",
       &kSubtract,
       Row::Division,
       0,
       {"33:(11)"},
       Kind::FormDivisorParentheses},
      {"negative divisor bare",
       &kXKnown,
       Row::SecondDivision,
       1,
       {"21:-7"},
       Kind::FormDivisorParentheses,
       {21, -7}},
      {"+3", &kSubtract, Row::Value, 0, {"+3"}, Kind::FormExtraPlus, {3}},
      {"03", &kSubtract, Row::Value, 0, {"03"}, Kind::FormNotation},
      {"leading space", &kSubtract, Row::Value, 0, {" 3"}, Kind::FormSpaces},
      {"15 for +15", &kYKnown, Row::Transpose, 0, {"15"}, Kind::FormMissingPlus, {15}},
      {"+ 15", &kYKnown, Row::Transpose, 0, {"+ 15"}, Kind::FormSpaces},
      {"couple with spaces", &kYKnown, Row::Couple, 0, {"(2 ; -3)"}, Kind::FormSpaces, {2, -3}},
      {"couple with a comma", &kYKnown, Row::Couple, 0, {"(2,-3)"}, Kind::FormCoupleSeparator},
      {"couple without parentheses",
       &kYKnown,
       Row::Couple,
       0,
       {"2;-3"},
       Kind::FormCoupleParentheses},
      {"couple with a trailing space",
       &kYKnown,
       Row::Couple,
       0,
       {"(2;-3) "},
       Kind::FormTrailingSpace},
      {"couple with labels", &kYKnown, Row::Couple, 0, {"(y=-3;x=2)"}, Kind::FormNotation},
      {"+ before the right-hand side",
       &kRewrite,
       Row::FirstEquation,
       0,
       {"6x-9y=+12"},
       Kind::FormNotation,
       {},
       0,
       "le second membre s'écrit ici sans +"},
      {"=+- is a double sign only",
       &kYKnown,
       Row::FirstEquation,
       0,
       {"3x+5y=+-9"},
       Kind::FormNotation,
       {},
       0,
       "(«~+-~» devient «~-~»). Écrivez"},
      // "x" and "1x" are both accepted: a coefficient 1 is never the reason.
      {"unit coefficients reordered",
       &kUnit,
       Row::SecondEquation,
       0,
       {"-y+1x=1"},
       Kind::FormTermsOrder,
       {},
       0,
       "puis celui en y. Écrivez"},
      {"unit coefficients and =+",
       &kUnit,
       Row::FirstEquation,
       0,
       {"x+y=+5"},
       Kind::FormNotation,
       {},
       0,
       "seulement~: le second membre s'écrit ici sans + devant. Écrivez"},
      {"+0 in the column",
       &kSubtract,
       Row::Column,
       0,
       {"+0", "+11", "33"},
       Kind::FormExtraPlus,
       {0},
       0,
       "0 s'écrit ici sans le signe +"},
      {"0x and +11y", &kSubtract, Row::Column, 0, {"0x", "+11y", "33"}, Kind::FormNotation, {0}},
      {"-340:68 for 340:(-68)",
       &kNegativeDivisor,
       Row::Division,
       0,
       {"33:11"},
       Kind::FormNotation,
       {33, 11},
       0,
       "donne bien la valeur de y"},
      {"dividend in parentheses",
       &kNegativeDivisor,
       Row::Division,
       0,
       {"(-33):(-11)"},
       Kind::FormNotation,
       {},
       0,
       "le dividende s'écrit ici sans parenthèses"},
      {"y=3", &kSubtract, Row::Value, 0, {"y=3"}, Kind::FormNotation, {3}, 0, "sans «~y=~»"},
      {"3.0", &kSubtract, Row::Value, 0, {"3.0"}, Kind::FormNotation, {3}, 0, "partie décimale"},
      {"x=2;y=-3", &kYKnown, Row::Couple, 0, {"x=2;y=-3"}, Kind::FormCoupleParentheses},
      {"{2;-3}", &kYKnown, Row::Couple, 0, {"{2;-3}"}, Kind::FormCoupleParentheses},
      {"a parenthesis missing", &kYKnown, Row::Couple, 0, {"(2;-3"}, Kind::FormCoupleParentheses},
  });
}

TEST(Diagnose, TheMultipliersSayWhatTheyAimAtAndWhyNothingCancels) {
  CheckCases({
      {"nothing multiplied",
       &kMultipliers,
       Row::Multipliers,
       0,
       MultiplierAnswer(false, "", false, ""),
       Kind::NothingMultiplied,
       {3, 5, 4, -7}},
      {"aiming at x",
       &kMultipliers,
       Row::Multipliers,
       0,
       MultiplierAnswer(true, "4", true, "3"),
       Kind::NoCancellation,
       {3, 4, 12, 5, 3, 15, 4, 4, 16, -7, 3, -21}},
      {"aiming at y with one equation",
       &kMultipliers,
       Row::Multipliers,
       0,
       MultiplierAnswer(true, "7", false, ""),
       Kind::NoCancellation,
       {3, 7, 21, 5, 1, 5, 4, 7, 28, -7, 1, -7}},
      {"3 × 4 and 5 × 2",
       &kMultipliers,
       Row::Multipliers,
       0,
       MultiplierAnswer(true, "4", true, "2"),
       Kind::NoCancellation,
       {3, 4, 12, 5, 2, 10, 4, 4, 16, -7, 2, -14},
       0,
       "les coefficients de x deviennent 3~×~4~=~12 et 5~×~2~=~10, ceux de y 4~×~4~=~16 et "
       "-7~×~2~=~-14, ni égaux ni opposés"},
      {"the other coefficient of x, one equation only",
       &kMultipliers,
       Row::Multipliers,
       0,
       MultiplierAnswer(true, "5", false, ""),
       Kind::NoCancellation,
       {3, 5, 15, 5, 1, 5, 4, 5, 20, -7, 1, -7}},
      {"x10 is read in base sixteen",
       &kMultipliers,
       Row::Multipliers,
       0,
       MultiplierAnswer(true, "x10", true, "3"),
       Kind::NoCancellation,
       {},
       0,
       "«~x10~» est lu comme le nombre 16"},
      {"a multiplier beside an unticked box",
       &kMultipliers,
       Row::Multipliers,
       0,
       MultiplierAnswer(false, "7", true, "3"),
       Kind::NoCancellation,
       {},
       0,
       "n'est pas cochée"},
      {"the same multiplier twice",
       &kMultipliers,
       Row::Multipliers,
       0,
       MultiplierAnswer(true, "4", true, "4"),
       Kind::NoCancellation,
       {},
       0,
       "Le même multiplicateur pour les deux équations ne change rien"},
      {"coefficients already equal",
       &kUnit,
       Row::Multipliers,
       0,
       MultiplierAnswer(true, "-2", true, "3"),
       Kind::NoCancellation,
       {},
       0,
       "déjà égaux"},
      {"an empty multiplier",
       &kMultipliers,
       Row::Multipliers,
       0,
       MultiplierAnswer(true, "4", true, ""),
       Kind::ConversionEmpty,
       {},
       1,
       "La case est vide~: écrivez le multiplicateur de la seconde équation"},
      {"own coefficients",
       &kMultipliers,
       Row::Multipliers,
       0,
       MultiplierAnswer(true, "3", true, "5"),
       Kind::MultipliersSwapped,
       {3, 3, 9, 5, 5, 25, 4, 3, 12, -7, 5, -35}},
      {"zero",
       &kMultipliers,
       Row::Multipliers,
       0,
       MultiplierAnswer(true, "5", true, "0"),
       Kind::ZeroMultiplier,
       {2},
       1},
      {"not an integer",
       &kMultipliers,
       Row::Multipliers,
       0,
       MultiplierAnswer(true, "2,5", true, "3"),
       Kind::ConversionDecimal,
       {},
       0},
      {"accepted", &kMultipliers, Row::Multipliers, 0, MultiplierAnswer(true, "5", true, "-3"),
       Kind::Correct},
  });
  const Diagnosis d =
      Diagnose(kMultipliers, Row::Multipliers, 0, MultiplierAnswer(true, "4", true, "3"));
  EXPECT_NE(d.text.find(Fr("3~×~4~=~12 et 5~×~3~=~15, ceux de y 4~×~4~=~16 et -7~×~3~=~-21")),
            std::string::npos)
      << d.text;
  EXPECT_NE(d.text.find("ni égaux ni opposés"), std::string::npos) << d.text;
  // Nothing is guessed of the unknown the pupil aimed at.
  EXPECT_EQ(d.text.find("viser"), std::string::npos) << d.text;
}

// kRewrite turns 2x-3y=4 into 6x-9y=12 (by 3) and 5x+7y=39 into 10x+14y=78 (by 2). An answer is
// explained by the slip that reproduces it: 6x-9y=4 keeps the old 4, and 15x+21y=117 is the second
// equation by 3, reported as {3, 2}, the multiplier used and then the one due. When just one
// product is off, as 68 for 2·39, it is an ArithmeticError carrying both factors.
TEST(Diagnose, TheRewrittenEquationsNameWhatWasNotMultiplied) {
  CheckCases({
      {"right-hand side",
       &kRewrite,
       Row::FirstEquation,
       0,
       {"6x-9y=4"},
       Kind::RightSideNotMultiplied,
       {3, 4}},
      {"x term", &kRewrite, Row::FirstEquation, 0, {"2x-9y=12"}, Kind::TermNotMultiplied, {2, 3}},
      {"y term", &kRewrite, Row::FirstEquation, 0, {"6x-3y=12"}, Kind::TermNotMultiplied, {-3, 3}},
      {"sign lost", &kRewrite, Row::FirstEquation, 0, {"6x+9y=12"}, Kind::SignError, {9}},
      {"original typed again",
       &kRewrite,
       Row::FirstEquation,
       0,
       {"2x-3y=4"},
       Kind::OriginalEquation,
       {3}},
      {"other equation", &kRewrite, Row::FirstEquation, 0, {"5x+7y=39"}, Kind::OtherEquation},
      {"other equation, multiplied",
       &kRewrite,
       Row::FirstEquation,
       0,
       {"10x+14y=78"},
       Kind::OtherEquation},
      {"other multiplier",
       &kRewrite,
       Row::SecondEquation,
       1,
       {"15x+21y=117"},
       Kind::OtherMultiplier,
       {3, 2}},
      {"opposite multiplier",
       &kRewrite,
       Row::FirstEquation,
       0,
       {"-6x+9y=-12"},
       Kind::WrongMultiplier,
       {-3, 3}},
      {"one product wrong",
       &kRewrite,
       Row::SecondEquation,
       1,
       {"10x+14y=68"},
       Kind::ArithmeticError,
       {2, 39}},
      {"garbage", &kRewrite, Row::FirstEquation, 0, {"6x-9y"}, Kind::NotAnEquation},
      {"empty", &kRewrite, Row::FirstEquation, 0, {""}, Kind::Empty},
      {"nothing like it", &kRewrite, Row::FirstEquation, 0, {"1x+1y=1"}, Kind::Unrecognised},
      {"a unit term not multiplied",
       &kUnitAdd,
       Row::FirstEquation,
       0,
       {"-x+6y=14"},
       Kind::TermNotMultiplied,
       {-1, 2},
       0,
       "le terme -x n'a pas"},
      {"the other multiplier on an equation left as it is",
       &kSubtract,
       Row::SecondEquation,
       1,
       {"8x-10y=-14"},
       Kind::OtherMultiplier,
       {2, 1},
       0,
       "recopiez-la telle quelle"},
  });
}

// The answer is "1" for adding and "0" for subtracting. The numbers are the x and y coefficients
// that the wrong choice leaves: adding 4x+6y and 4x-5y gives 8 and 1, subtracting 4x-5y from
// -4x-6y gives -8 and -1. Neither is 0, so no unknown disappears.
TEST(Diagnose, TheOperationSaysWhatItLeaves) {
  CheckCases({
      {"adding equal coefficients",
       &kSubtract,
       Row::Operation,
       0,
       {"1"},
       Kind::WrongOperation,
       {8, 1}},
      {"subtracting opposite ones",
       &kAdd,
       Row::Operation,
       0,
       {"0"},
       Kind::WrongOperation,
       {-8, -1}},
  });
}

TEST(Diagnose, TheColumnNamesTheFirstWrongNumberAndItsMistake) {
  CheckCases({
      {"-(-5y) taken as -5y",
       &kSubtract,
       Row::Column,
       0,
       {"0", "+1", "33"},
       Kind::SubtractedNegative,
       {1, -5},
       1},
      {"-(-7) taken as -7",
       &kSubtract,
       Row::Column,
       0,
       {"0", "+11", "19"},
       Kind::SubtractedNegative,
       {19, -7},
       2},
      {"added while subtracting",
       &kSubtract,
       Row::Column,
       0,
       {"8", "+11", "33"},
       Kind::AddedInsteadOfSubtracting,
       {8, 4, 4},
       0},
      {"subtracted while adding",
       &kAdd,
       Row::Column,
       0,
       {"-8", "-11", "-33"},
       Kind::SubtractedInsteadOfAdding,
       {-8, -4, 4},
       0},
      // The second line less the first gives the opposite: a sign error,
      // whatever its cause.
      {"second line minus first",
       &kSubtract,
       Row::Column,
       0,
       {"0", "+11", "-33"},
       Kind::SignError,
       {-33},
       2,
       "la première ligne moins la seconde"},
      {"sign of the result", &kAdd, Row::Column, 0, {"0", "+11", "-33"}, Kind::SignError, {11}, 1},
      {"a wrong right-hand side",
       &kSubtract,
       Row::Column,
       0,
       {"0", "+11", "34"},
       Kind::ArithmeticError,
       {34},
       2},
      {"an empty box", &kSubtract, Row::Column, 0, {"0", "", "33"}, Kind::Empty, {}, 1},
      {"the three in the wrong boxes",
       &kSubtract,
       Row::Column,
       0,
       {"+11", "33", "0"},
       Kind::WrongBoxes,
       {11, 33, 0},
       0},
      {"-(-y)",
       &kUnit,
       Row::Column,
       0,
       {"0", "+0", "4"},
       Kind::SubtractedNegative,
       {0, -1},
       1,
       "-\u2060(-y) donne +y"},
  });
  // "Résultat final incorrect." is about the right-hand side: the panel says so.
  const Diagnosis rhs = Diagnose(kSubtract, Row::Column, 0, {"0", "+11", "34"});
  EXPECT_NE(rhs.text.find(Fr("«~résultat final~» est le second membre")), std::string::npos)
      << rhs.text;
  EXPECT_TRUE(rhs.saysFinalResult);
  // Once said in the exercise, the preamble is not said again.
  Told told;
  // What the pupil has already been told travels in through Told, and `saysFinalResult` reports
  // whether this sentence included the preamble. The flag is set by hand here, in the place of a
  // caller that remembers it between two diagnoses.
  told.finalResult = true;
  const Diagnosis again = Diagnose(kSubtract, Row::Column, 0, {"0", "+11", "34"}, told);
  EXPECT_EQ(again.text.find("résultat final"), std::string::npos) << again.text;
  EXPECT_FALSE(again.saysFinalResult);
  // Shortening the sentence must leave the diagnosis itself unchanged.
  EXPECT_EQ(again.kind, rhs.kind);
  // A sum is never explained by the rule of signs, which is for products.
  for (const Diagnosis& d : {rhs, again, Diagnose(kAdd, Row::Column, 0, {"0", "+11", "-33"}),
                             Diagnose(kYKnown, Row::Sum, 0, {"-6"})}) {
    EXPECT_EQ(d.text.find("règle des signes"), std::string::npos) << d.text;
  }
  // The rule is spelled out with the pupil's own term. U+2060 is an invisible word joiner that
  // forbids a line break between the minus and the parenthesis, so searching for a plain "-(-5y)"
  // would not match.
  const Diagnosis sign = Diagnose(kSubtract, Row::Column, 0, {"0", "+1", "33"});
  EXPECT_NE(sign.text.find("-\u2060(-5y) donne +5y"), std::string::npos) << sign.text;
}

// The expected divisions are 33:11 in kSubtract and 6:3 in kYKnown. A lone number is judged by its
// value: "3" is the quotient, hence ValueInsteadOfDivision, while "4" is merely NotADivision. The
// wrong divisor 6 and the wrong dividend 26 are both numbers of the first equation, 4x+6y=26. In
// kUnitAdd, -x+3y=7 with y = 2 leaves -x=1, so the divisor is a -1 that the equation does not
// show.
TEST(Diagnose, TheDivisionsTellSwapsValuesAndDivisors) {
  CheckCases({
      {"swapped", &kSubtract, Row::Division, 0, {"11:33"}, Kind::DivisionSwapped, {11, 33}},
      {"the value", &kSubtract, Row::Division, 0, {"3"}, Kind::ValueInsteadOfDivision, {3}},
      {"another divisor", &kSubtract, Row::Division, 0, {"33:6"}, Kind::WrongDivisor, {6}},
      {"divisor's sign", &kSubtract, Row::Division, 0, {"33:(-11)"}, Kind::SignError, {-11}},
      {"another dividend", &kSubtract, Row::Division, 0, {"26:11"}, Kind::WrongDividend, {26}},
      {"simplified", &kSubtract, Row::Division, 0, {"3:1"}, Kind::EquivalentDivision},
      {"a number", &kSubtract, Row::Division, 0, {"4"}, Kind::NotADivision},
      {"words", &kSubtract, Row::Division, 0, {"trois"}, Kind::NotADivision},
      {"second, swapped", &kYKnown, Row::SecondDivision, 0, {"3:6"}, Kind::DivisionSwapped},
      {"second, the value", &kYKnown, Row::SecondDivision, 0, {"2"}, Kind::ValueInsteadOfDivision},
      {"divisor 1 is not written",
       &kUnitAdd,
       Row::SecondDivision,
       0,
       {"1:3"},
       Kind::WrongDivisor,
       {3},
       0,
       "dans -x=1"},
      {"second, coefficient of the known unknown",
       &kYKnown,
       Row::SecondDivision,
       0,
       {"6:5"},
       Kind::WrongDivisor,
       {5}},
  });
}

// A wrong quotient is confronted with its product: 4 comes with 44, that is 4·11, which is not the
// dividend 33. In the second value, typing the unknown found earlier is told apart from a mere
// error: -3 is y in kYKnown, where x = 2 is wanted.
TEST(Diagnose, TheValuesTellSignsAndTheOtherUnknown) {
  CheckCases({
      {"sign", &kSubtract, Row::Value, 0, {"-3"}, Kind::SignError, {-3}},
      {"the division again", &kSubtract, Row::Value, 0, {"33:11"}, Kind::DivisionInsteadOfValue},
      {"a wrong quotient", &kSubtract, Row::Value, 0, {"4"}, Kind::ArithmeticError, {4, 44}},
      {"not a number", &kSubtract, Row::Value, 0, {"y"}, Kind::NotANumber},
      {"the known value", &kYKnown, Row::SecondValue, 0, {"-3"}, Kind::OtherUnknownValue, {-3}},
      {"second, sign", &kXKnown, Row::SecondValue, 1, {"3"}, Kind::SignError, {3}},
  });
}

// In kYKnown, 3x+5y=-9 with y = -3: the term 5·(-3) = -15 changes side as +15, the sum is -9+15 =
// 6, and x is 6:3 = 2. Typing a later result early, 6 for the term or 2 for the sum, is
// StepSkipped rather than an error. Keeping the sign gives -9-15 = -24. SumIncomplete carries the
// number left out: -9 when 15 was typed, 15 when -9 was. In kXKnown, 6·2 = 12 moves as -12 and the
// sum is 33-12 = 21; 45 is 33+12.
TEST(Diagnose, TheTermThatChangesSideAndTheSum) {
  CheckCases({
      {"sign kept", &kYKnown, Row::Transpose, 0, {"-15"}, Kind::SignError, {5, -3}},
      {"value alone", &kYKnown, Row::Transpose, 0, {"3"}, Kind::ValueNotMultiplied, {5, -3}},
      {"coefficient alone", &kYKnown, Row::Transpose, 0, {"-5"}, Kind::ValueNotMultiplied},
      {"right-hand side", &kYKnown, Row::Transpose, 0, {"-9"}, Kind::WrongTerm, {-9}},
      {"the sum ahead", &kYKnown, Row::Transpose, 0, {"6"}, Kind::StepSkipped, {6}},
      {"x known, sign kept", &kXKnown, Row::Transpose, 1, {"12"}, Kind::SignError, {6, 2}},
      {"miscounted", &kYKnown, Row::Transpose, 0, {"+14"}, Kind::ArithmeticError},
      // x-y=1 with y = 2: a 1 is the right-hand side, not the unwritten coefficient.
      {"right-hand side 1", &kUnit, Row::Transpose, 1, {"+1"}, Kind::WrongTerm, {1}},
      {"sum with the sign kept", &kYKnown, Row::Sum, 0, {"-24"}, Kind::SignError, {-24}},
      {"sum's sign", &kYKnown, Row::Sum, 0, {"-6"}, Kind::SignError, {-6}},
      {"term alone", &kYKnown, Row::Sum, 0, {"15"}, Kind::SumIncomplete, {-9}},
      {"right-hand side alone", &kYKnown, Row::Sum, 0, {"-9"}, Kind::SumIncomplete, {15}},
      {"the value of x", &kYKnown, Row::Sum, 0, {"2"}, Kind::StepSkipped, {2}},
      {"miscounted sum", &kYKnown, Row::Sum, 0, {"5"}, Kind::ArithmeticError, {5}},
      {"the sum in equation 2", &kXKnown, Row::Sum, 1, {"45"}, Kind::SignError, {45}},
  });
}

// The right couple is (2;-3). Only the faulty values are reported, so one wrong value gives one
// number and two give {1, 1}. "2 et -3" holds both right values and is still NotACouple, whereas
// "2;-3" is diagnosed in the first test as a couple lacking its parentheses.
TEST(Diagnose, TheCoupleTellsSwapsSignsAndWrongValues) {
  CheckCases({
      {"swapped", &kYKnown, Row::Couple, 0, {"(-3;2)"}, Kind::CoupleSwapped},
      {"sign of y", &kYKnown, Row::Couple, 0, {"(2;3)"}, Kind::SignError, {3}},
      {"wrong x", &kYKnown, Row::Couple, 0, {"(3;-3)"}, Kind::WrongValueInCouple, {3}},
      {"both wrong", &kYKnown, Row::Couple, 0, {"(1;1)"}, Kind::WrongValueInCouple, {1, 1}},
      {"words", &kYKnown, Row::Couple, 0, {"2 et -3"}, Kind::NotACouple},
  });
}

TEST(DiagnoseConversion, SaysInFrenchWhatAnIntegerLooksLike) {
  struct Conversion {
    const char* typed;
    Kind kind;
    const char* says;
  };
  const std::vector<Conversion> cases = {
      {"", Kind::ConversionEmpty, "La case est vide"},
      {"   ", Kind::ConversionEmpty, "que des espaces"},
      {"2,5", Kind::ConversionDecimal, "«~2,5~» n'est pas un nombre entier"},
      {"2.5", Kind::ConversionDecimal, "le point"},
      {"3,0", Kind::ConversionDecimal, "écrivez «~3~»"},
      {"1 2", Kind::ConversionSpace, "contient un espace"},
      {"3 ", Kind::ConversionSpace, "suivi d'un espace"},
      {"1/2", Kind::ConversionFraction, "fraction"},
      {"−3", Kind::ConversionNotInteger, "touche - du clavier"},
      {"2147483648", Kind::ConversionTooLarge, "2147483647"},
      {"-", Kind::ConversionNotInteger, "signe seul"},
      {"trois", Kind::ConversionNotInteger, "«~trois~» est écrit en lettres"},
      {"x", Kind::ConversionNotInteger, "«~x~» n'est pas un nombre entier"},
  };
  for (const auto& c : cases) {
    const Diagnosis d = DiagnoseConversion(c.typed);
    EXPECT_EQ(DiagnosisKindName(d.kind), std::string(DiagnosisKindName(c.kind))) << c.typed;
    EXPECT_NE(d.text.find(Fr(c.says)), std::string::npos) << c.typed << ": " << d.text;
  }
}

// Division truncates toward zero and the remainder takes the sign of the dividend, as in C++: -7
// by 2 gives -3 with remainder -1, since 2·(-3)-1 = -7, and 7 by -2 gives -3 with remainder 1. An
// empty optional means there is nothing to remark, as for an exact division or "+". The quotient
// of -2147483648 by -1 is 2147483648, beyond 32 bits but exact in 64, so it gets no remark about a
// remainder.
TEST(CalculatorRemark, GivesTheRemainderAndExplainsTheImpossible) {
  struct Remark {
    const char* op;
    std::int64_t a, b;
    std::optional<Kind> kind;
    const char* says;
  };
  const std::vector<Remark> cases = {
      {":", 7, 2, Kind::InexactDivision, "7~:~2~=~3, reste 1"},
      {":", -7, 2, Kind::InexactDivision, "-7~:~2~=~-3, reste -1"},
      {":", 7, -2, Kind::InexactDivision, "7~:~(-2)~=~-3, reste 1"},
      {":", 7, 0, Kind::DivisionByZero, "diviser par zéro"},
      {"*", 7, 2, Kind::NoOperator, "Aucune opération"},
      {":", 12, 3, std::nullopt, ""},
      {":", -2147483648, -1, std::nullopt, ""},
      {"+", 7, 2, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const std::optional<Diagnosis> d = CalculatorRemark(c.op, c.a, c.b);
    // Being an ASSERT, this guarantees that once `d` has a value `c.kind` has one too, so the
    // dereference below never reads an empty optional. The `says` of the cases without a remark is
    // never compared.
    ASSERT_EQ(d.has_value(), c.kind.has_value()) << c.a << c.op << c.b;
    if (!d) continue;
    EXPECT_EQ(d->kind, *c.kind) << d->text;
    EXPECT_NE(d->text.find(Fr(c.says)), std::string::npos) << d->text;
  }
}

// Walks the enum by value, so it needs Correct first, NoOperator last and no gaps between. A kind
// declared after NoOperator would escape the check. A duplicate name shows up as a failed
// insertion into the set.
TEST(DiagnosisKindName, EveryKindHasItsOwnName) {
  std::set<std::string> names;
  for (int k = static_cast<int>(Kind::Correct); k <= static_cast<int>(Kind::NoOperator); ++k) {
    const std::string name = DiagnosisKindName(static_cast<Kind>(k));
    EXPECT_FALSE(name.empty()) << k;
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

// Over many drawn systems carried along the careful pupil's way, each row's
// expected answer is "Correct" exactly when the window's check accepts it,
// and any other text gets a non-empty French sentence.
TEST(Diagnose, AgreesWithTheChecksAndAlwaysSaysSomething) {
  ClockRandom random;
  // Seeded once, outside the loop: seeding inside it would restart the sequence and repeat the
  // same system at each draw.
  random.Seed(20240611);
  // Blank, malformed, oversized and non-ASCII texts, mixed with well-formed ones that may happen
  // to be the right answer of some row. 9999999999999999999 does not fit in a signed 64-bit
  // integer.
  const std::vector<std::string> wrongs = {
      "", " ", "0", "+0", "-1", "12", "x", "(1;2)", "1:2", "2x+3y=4", "9999999999999999999", "é"};
  for (int draw = 0; draw < 300; ++draw) {
    Exercise drawn;
    GenerateSystem(drawn, random);
    Exercise ex = Apply(drawn, ChooseStrategy(drawn));
    // Substitutes in each equation in turn. The rows before the substitution do not depend on the
    // index and must give the same verdict under both.
    for (int index = 0; index < 2; ++index) {
      // The same texts as Expected builds, so a change in a row's strict form must be made in both
      // places. Multipliers and Operation are not in this list.
      const std::vector<std::pair<Row, std::vector<std::string>>> rights = {
          {Row::FirstEquation, {RewrittenText(ex, 1)}},
          {Row::SecondEquation, {RewrittenText(ex, 2)}},
          {Row::Column,
           {DecimalText(Combined(ex).a), SignedText(Combined(ex).b), DecimalText(Combined(ex).c)}},
          {Row::Division, {QuotientText(RemainingCoefficient(ex), Combined(ex).c)}},
          {Row::Value, {FirstValueText(ex)}},
          {Row::Transpose, {TransposeAnswer(ex, index)}},
          {Row::Sum, {DecimalText(SubstitutedSum(ex, index))}},
          {Row::SecondDivision,
           {QuotientText(SubstitutionOf(ex, index).U, SubstitutedSum(ex, index))}},
          {Row::SecondValue, {DecimalText(SubstitutionOf(ex, index).W)}},
          {Row::Couple, {CoupleText(ex)}},
      };
      for (const auto& [row, right] : rights) {
        EXPECT_EQ(Diagnose(ex, row, index, right).kind, Kind::Correct)
            << RowName(row) << " " << right[0];
        for (const std::string& wrong : wrongs) {
          // Fills each box of the row with the same wrong text, so the column receives three
          // copies. The number of strings has to match the row's number of boxes.
          std::vector<std::string> typed(right.size(), wrong);
          // A drawn system can have "12" or "-1" as a right answer, which would make the check
          // below fail wrongly. Only a match in all boxes is skipped: a column with one right box
          // out of three is still a wrong answer.
          if (typed == right) continue;
          const Diagnosis d = Diagnose(ex, row, index, typed);
          EXPECT_NE(d.kind, Kind::Correct) << RowName(row) << " " << wrong;
          EXPECT_FALSE(d.text.empty()) << RowName(row) << " " << wrong;
        }
      }
    }
  }
}

}  // namespace
}  // namespace exercise
