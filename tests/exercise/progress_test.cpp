#include "exercise/progress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exercise/conversion.h"
#include "systems.h"

namespace exercise {
namespace {

using fixtures::MakeSystem;

// 3x+5y=-9, 6x-7y=33: solution (2; -3).
const Exercise kThreeSix = MakeSystem(3, 5, -9, 6, -7, 33, 2, -3);
// 2x+3y=5, 4x-6y=-2: solution (1; 1); with k1 = 2 both operations cancel.
const Exercise kBothWays = MakeSystem(2, 3, 5, 4, -6, -2, 1, 1);
// 2x+3y=13, 4x+5y=23: solution (2; 3); subtracting with k1 = 2 leaves y=3.
const Exercise kUnitCoefficient = MakeSystem(2, 3, 13, 4, 5, 23, 2, 3);

// One action of the pupil and what must come of it.
struct Step {
  enum Kind { Multipliers, Operation, Column, Equation, Typed } kind;
  std::vector<std::string> typed;  // the texts, or {"1"}/{"0"} for a choice
  Outcome outcome;
  std::string message;
  Row rowAfter;
};

const char kOne[] = "\x01";  // the multiplier edit is hidden: the equation is not multiplied

Verdict Play(Progress& progress, const Step& step) {
  const auto text = [&](std::size_t i) -> std::optional<std::string> {
    if (step.typed[i] == kOne) return std::nullopt;
    return step.typed[i];
  };
  switch (step.kind) {
    case Step::Multipliers:
      return progress.SubmitMultipliers(text(0), text(1));
    case Step::Operation:
      return progress.ChooseOperation(step.typed[0] == "add");
    case Step::Column:
      return progress.SubmitColumn({step.typed[0], step.typed[1], step.typed[2]});
    case Step::Equation:
      return progress.ChooseEquation(std::stoi(step.typed[0]));
    case Step::Typed:
      return progress.Submit(step.typed[0]);
  }
  return {};
}

void Walk(const Exercise& system, const std::vector<Step>& steps) {
  Progress progress;
  progress.Start(system);
  ASSERT_EQ(progress.row(), Row::Multipliers);
  int n = 0;
  for (const Step& step : steps) {
    ++n;
    const Row before = progress.row();
    const Verdict verdict = Play(progress, step);
    EXPECT_EQ(verdict.outcome, step.outcome) << "step " << n << " at " << RowName(before);
    EXPECT_EQ(verdict.message, step.message) << "step " << n << " at " << RowName(before);
    ASSERT_EQ(progress.row(), step.rowAfter) << "step " << n << " at " << RowName(before);
  }
}

constexpr Outcome kOk = Outcome::Accepted;
constexpr Outcome kNo = Outcome::Refused;
constexpr Outcome kIgnored = Outcome::Ignored;

TEST(Progress, WholeExerciseEliminatingXWithEveryRefusal) {
  Walk(kThreeSix,
       {
           {Step::Multipliers,
            {"0", kOne},
            kNo,
            "Multiplier une équation par 0 la fait disparaître : choisissez un autre coefficient.",
            Row::Multipliers},
           {Step::Multipliers,
            {"3", kOne},
            kNo,
            "Les coefficients retenus ne permettent pas d'annuler une des inconnues",
            Row::Multipliers},
           {Step::Multipliers, {"2", kOne}, kOk, "", Row::FirstEquation},
           {Step::Typed, {"6x+10y=-18 "}, kNo, "Non, essayez à nouveau...", Row::FirstEquation},
           {Step::Typed, {"6x+10y=-18"}, kOk, "", Row::SecondEquation},
           {Step::Typed, {"6x+10y=-18"}, kNo, "Non, essayez à nouveau...", Row::SecondEquation},
           {Step::Typed, {"6x-7y=33"}, kOk, "", Row::Operation},
           {Step::Operation,
            {"add"},
            kNo,
            "Additionner ne fera pas disparaître d'inconnue.",
            Row::Operation},
           {Step::Operation, {"subtract"}, kOk, "", Row::Column},
           {Step::Column, {"+0", "+17", "-51"}, kNo, "Coefficient de x incorrect.", Row::Column},
           {Step::Column,
            {"0", "17", "-51"},
            kNo,
            "Coefficient de y incorrect (n'oubliez pas le signe).",
            Row::Column},
           {Step::Column, {"0", "+17", "51"}, kNo, "Résultat final incorrect.", Row::Column},
           {Step::Column, {"0", "+17", "-51"}, kOk, "", Row::Division},
           {Step::Typed, {"-51:(17)"}, kNo, "Ce n'est pas l'opération attendue.", Row::Division},
           {Step::Typed, {"-51:17"}, kOk, "", Row::Value},
           {Step::Typed, {"+3"}, kNo, "Non, essayez à nouveau", Row::Value},
           {Step::Typed, {"-3"}, kOk, "", Row::Equation},
           {Step::Equation, {"0"}, kOk, "", Row::Transpose},
           {Step::Typed,
            {"15"},
            kNo,
            "Le nombre à ajouter ou à soustraire à -9 n'est pas correct. N'oubliez pas le signe.",
            Row::Transpose},
           {Step::Typed, {"+15"}, kOk, "", Row::Sum},
           {Step::Typed, {"-24"}, kNo, "La somme n'est pas correcte", Row::Sum},
           {Step::Typed, {"6"}, kOk, "", Row::SecondDivision},
           {Step::Typed, {"6:(3)"}, kNo, "Ce n'est pas l'opération attendue", Row::SecondDivision},
           {Step::Typed, {"6:3"}, kOk, "", Row::SecondValue},
           {Step::Typed, {"3"}, kNo, "Non, essayez à nouveau", Row::SecondValue},
           {Step::Typed, {"2"}, kOk, "", Row::Couple},
           {Step::Typed,
            {"(2; -3)"},
            kNo,
            "Votre conclusion n'est pas correctement présentée",
            Row::Couple},
           {Step::Typed, {"(2;-3)"}, kOk, "Bravo !", Row::Couple},
           // The check can be repeated after "Bravo !".
           {Step::Typed, {"(2;-3)"}, kOk, "Bravo !", Row::Couple},
       });
}

TEST(Progress, WholeExerciseEliminatingYIntoTheSecondEquation) {
  // 3x+5y=-9 by 7, 6x-7y=33 by 5: 21x+35y=-63 and 30x-35y=165; adding: 51x=102.
  Walk(kThreeSix,
       {
           {Step::Multipliers, {"7", "5"}, kOk, "", Row::FirstEquation},
           {Step::Typed, {"21x+35y=-63"}, kOk, "", Row::SecondEquation},
           {Step::Typed, {"30x-35y=165"}, kOk, "", Row::Operation},
           {Step::Operation,
            {"subtract"},
            kNo,
            "Soustraire ne fera pas disparaître d'inconnue.",
            Row::Operation},
           {Step::Operation, {"add"}, kOk, "", Row::Column},
           {Step::Column,
            {"51", "0", "102"},
            kNo,
            "Coefficient de y incorrect (n'oubliez pas le signe).",
            Row::Column},
           {Step::Column, {"51", "+0", "102"}, kOk, "", Row::Division},
           {Step::Typed, {"102:51"}, kOk, "", Row::Value},
           {Step::Typed, {"2"}, kOk, "", Row::Equation},
           {Step::Equation, {"1"}, kOk, "", Row::Transpose},
           {Step::Typed,
            {"12"},
            kNo,
            "Le nombre à ajouter ou à soustraire à 33 n'est pas correct. N'oubliez pas "
            "le signe.",
            Row::Transpose},
           {Step::Typed, {"-12"}, kOk, "", Row::Sum},
           {Step::Typed, {"21"}, kOk, "", Row::SecondDivision},
           {Step::Typed, {"21:-7"}, kNo, "Ce n'est pas l'opération attendue", Row::SecondDivision},
           {Step::Typed, {"21:(-7)"}, kOk, "", Row::SecondValue},
           {Step::Typed, {"-3"}, kOk, "", Row::Couple},
           {Step::Typed,
            {"(-3;2)"},
            kNo,
            "Votre conclusion n'est pas correctement présentée",
            Row::Couple},
           {Step::Typed, {"(2;-3)"}, kOk, "Bravo !", Row::Couple},
       });
}

TEST(Progress, AUnitCoefficientOpensTheValueRowAtOnce) {
  Walk(kUnitCoefficient, {
                             {Step::Multipliers, {"2", kOne}, kOk, "", Row::FirstEquation},
                             {Step::Typed, {"4x+6y=26"}, kOk, "", Row::SecondEquation},
                             {Step::Typed, {"4x+5y=23"}, kOk, "", Row::Operation},
                             {Step::Operation, {"subtract"}, kOk, "", Row::Column},
                             {Step::Column, {"0", "+1", "3"}, kOk, "", Row::Value},
                             {Step::Typed, {"3:1"}, kNo, "Non, essayez à nouveau", Row::Value},
                             {Step::Typed, {"3"}, kOk, "", Row::Equation},
                         });
}

TEST(Progress, AnswersForARowThatIsNotOpenChangeNothing) {
  Progress progress;
  EXPECT_EQ(progress.row(), Row::None);
  EXPECT_EQ(progress.Submit("").outcome, kIgnored);
  Walk(kThreeSix, {
                      {Step::Typed, {"6x+10y=-18"}, kIgnored, "", Row::Multipliers},
                      {Step::Operation, {"subtract"}, kIgnored, "", Row::Multipliers},
                      {Step::Multipliers,
                       {kOne, kOne},
                       kNo,
                       "Les coefficients retenus ne permettent pas d'annuler une des inconnues",
                       Row::Multipliers},
                      {Step::Multipliers, {"2", kOne}, kOk, "", Row::FirstEquation},
                      {Step::Multipliers, {"2", kOne}, kIgnored, "", Row::FirstEquation},
                      {Step::Operation, {"subtract"}, kIgnored, "", Row::FirstEquation},
                      {Step::Column, {"0", "+17", "-51"}, kIgnored, "", Row::FirstEquation},
                      {Step::Equation, {"0"}, kIgnored, "", Row::FirstEquation},
                  });
}

TEST(Progress, AMultiplierThatIsNotAnIntegerIsAConversionError) {
  Progress progress;
  progress.Start(kThreeSix);
  EXPECT_THROW(progress.SubmitMultipliers(std::string("2"), std::string("deux")), ConversionError);
  // The first multiplier was read before the second failed.
  EXPECT_EQ(progress.exercise().k1, 2);
  EXPECT_EQ(progress.row(), Row::Multipliers);
  EXPECT_THROW(progress.SubmitMultipliers(std::string(""), std::nullopt), ConversionError);
  EXPECT_EQ(progress.row(), Row::Multipliers);
  // Hexadecimal is an integer for the conversion.
  EXPECT_TRUE(progress.SubmitMultipliers(std::string("$2"), std::nullopt).accepted());
  EXPECT_TRUE(progress.multiplies(1));
  EXPECT_FALSE(progress.multiplies(2));
}

// The add/subtract choice made again after the column was validated: what
// came of the other operation is withdrawn, and every later check uses the
// new one.
TEST(Progress, ChoosingTheOtherOperationWithdrawsEverythingAfterTheColumn) {
  const std::vector<Step> toCouple = {
      {Step::Multipliers, {"2", kOne}, kOk, "", Row::FirstEquation},
      {Step::Typed, {"4x+6y=10"}, kOk, "", Row::SecondEquation},
      {Step::Typed, {"4x-6y=-2"}, kOk, "", Row::Operation},
      {Step::Operation, {"subtract"}, kOk, "", Row::Column},
      {Step::Column, {"0", "+12", "12"}, kOk, "", Row::Division},
      {Step::Typed, {"12:12"}, kOk, "", Row::Value},
      {Step::Typed, {"1"}, kOk, "", Row::Equation},
      {Step::Equation, {"0"}, kOk, "", Row::Transpose},
      {Step::Typed, {"-3"}, kOk, "", Row::Sum},
      {Step::Typed, {"2"}, kOk, "", Row::SecondDivision},
      {Step::Typed, {"2:2"}, kOk, "", Row::SecondValue},
      {Step::Typed, {"1"}, kOk, "", Row::Couple},
  };
  for (const Row reached : {Row::Division, Row::Value, Row::Equation, Row::Transpose, Row::Sum,
                            Row::SecondDivision, Row::SecondValue, Row::Couple}) {
    SCOPED_TRACE(RowName(reached));
    Progress progress;
    progress.Start(kBothWays);
    for (const Step& step : toCouple) {
      if (progress.row() == reached) break;
      ASSERT_TRUE(Play(progress, step).accepted()) << RowName(progress.row());
    }
    ASSERT_EQ(progress.row(), reached);

    ASSERT_TRUE(progress.ChooseOperation(true).accepted());
    EXPECT_EQ(progress.row(), Row::Column);
    EXPECT_EQ(progress.equation(), -1);
    EXPECT_EQ(progress.combinedText(), "");
    EXPECT_TRUE(progress.exercise().adding);
    // Rows after the column cannot be answered until it is validated again.
    EXPECT_EQ(progress.Submit("8:8").outcome, kIgnored);
    EXPECT_EQ(progress.ChooseEquation(0).outcome, kIgnored);
    // 4x+6y=10 plus 4x-6y=-2: 8x=8, x remains.
    EXPECT_EQ(progress.SubmitColumn({"0", "+12", "12"}).message, "Coefficient de x incorrect.");
    ASSERT_TRUE(progress.SubmitColumn({"8", "+0", "8"}).accepted());
    EXPECT_EQ(progress.combinedText(), "8x          =8");
    EXPECT_EQ(progress.row(), Row::Division);
    // The division by zero of the stale row is never the expected operation.
    EXPECT_EQ(progress.Submit("8:(0)").message, "Ce n'est pas l'opération attendue.");
    EXPECT_EQ(progress.Submit("12:12").message, "Ce n'est pas l'opération attendue.");
    ASSERT_TRUE(progress.Submit("8:8").accepted());
    ASSERT_TRUE(progress.Submit("1").accepted());
    ASSERT_TRUE(progress.ChooseEquation(1).accepted());
    // 4x-6y=-2 with x = 1: -6y = -2 - 4.
    EXPECT_EQ(progress.Expected(Row::Transpose), "-4");
    ASSERT_TRUE(progress.Submit("-4").accepted());
    ASSERT_TRUE(progress.Submit("-6").accepted());
    ASSERT_TRUE(progress.Submit("-6:(-6)").accepted());
    ASSERT_TRUE(progress.Submit("1").accepted());
    EXPECT_EQ(progress.Submit("(1;1)").message, "Bravo !");
  }
}

TEST(Progress, ARefusedOperationChangesNothing) {
  Progress progress;
  progress.Start(kThreeSix);
  ASSERT_TRUE(progress.SubmitMultipliers(std::string("2"), std::nullopt).accepted());
  ASSERT_TRUE(progress.Submit("6x+10y=-18").accepted());
  ASSERT_TRUE(progress.Submit("6x-7y=33").accepted());
  ASSERT_TRUE(progress.ChooseOperation(false).accepted());
  ASSERT_TRUE(progress.SubmitColumn({"0", "+17", "-51"}).accepted());
  ASSERT_TRUE(progress.Submit("-51:17").accepted());
  ASSERT_TRUE(progress.Submit("-3").accepted());
  ASSERT_TRUE(progress.ChooseEquation(0).accepted());
  ASSERT_TRUE(progress.Submit("+15").accepted());

  EXPECT_EQ(progress.ChooseOperation(true).message,
            "Additionner ne fera pas disparaître d'inconnue.");
  EXPECT_EQ(progress.row(), Row::Sum);
  EXPECT_EQ(progress.equation(), 0);
  EXPECT_FALSE(progress.exercise().adding);
  EXPECT_EQ(progress.combinedText(), "          17y=-51");
  EXPECT_TRUE(progress.Submit("6").accepted());
}

// The other equation chosen for the substitution: the rows below the first
// are withdrawn and every one is checked against the new equation.
TEST(Progress, ChoosingTheOtherEquationRedoesTheSubstitutionFromItsFirstRow) {
  for (const Row reached :
       {Row::Transpose, Row::Sum, Row::SecondDivision, Row::SecondValue, Row::Couple}) {
    SCOPED_TRACE(RowName(reached));
    Progress progress;
    progress.Start(kThreeSix);
    ASSERT_TRUE(progress.SubmitMultipliers(std::string("2"), std::nullopt).accepted());
    ASSERT_TRUE(progress.Submit("6x+10y=-18").accepted());
    ASSERT_TRUE(progress.Submit("6x-7y=33").accepted());
    ASSERT_TRUE(progress.ChooseOperation(false).accepted());
    ASSERT_TRUE(progress.SubmitColumn({"0", "+17", "-51"}).accepted());
    ASSERT_TRUE(progress.Submit("-51:17").accepted());
    ASSERT_TRUE(progress.Submit("-3").accepted());
    ASSERT_TRUE(progress.ChooseEquation(0).accepted());
    for (const char* answer : {"+15", "6", "6:3", "2"}) {
      if (progress.row() == reached) break;
      ASSERT_TRUE(progress.Submit(answer).accepted());
    }
    ASSERT_EQ(progress.row(), reached);

    ASSERT_TRUE(progress.ChooseEquation(1).accepted());
    EXPECT_EQ(progress.row(), Row::Transpose);
    EXPECT_EQ(progress.equation(), 1);
    // 6x-7y=33 with y = -3: 6x = 33 - 21.
    const std::vector<std::pair<Row, std::string>> expected = {{Row::Transpose, "-21"},
                                                               {Row::Sum, "12"},
                                                               {Row::SecondDivision, "12:6"},
                                                               {Row::SecondValue, "2"},
                                                               {Row::Couple, "(2;-3)"}};
    for (const auto& [row, text] : expected) {
      EXPECT_EQ(progress.Expected(row), text) << RowName(row);
    }
    EXPECT_EQ(progress.Submit("+15").message,
              "Le nombre à ajouter ou à soustraire à 33 n'est pas correct. N'oubliez pas le "
              "signe.");
    for (const auto& [row, text] : expected) {
      ASSERT_EQ(progress.row(), row);
      EXPECT_TRUE(progress.Submit(text).accepted()) << RowName(row);
    }
  }
}

TEST(Progress, NewExerciseStartsAfreshButKeepsTheLastChoices) {
  Progress progress;
  progress.Start(kBothWays);
  ASSERT_TRUE(progress.SubmitMultipliers(std::string("2"), std::nullopt).accepted());
  ASSERT_TRUE(progress.Submit("4x+6y=10").accepted());
  ASSERT_TRUE(progress.Submit("4x-6y=-2").accepted());
  ASSERT_TRUE(progress.ChooseOperation(true).accepted());
  ASSERT_TRUE(progress.SubmitColumn({"8", "+0", "8"}).accepted());
  ASSERT_TRUE(progress.Submit("8:8").accepted());
  ASSERT_TRUE(progress.Submit("1").accepted());
  ASSERT_TRUE(progress.ChooseEquation(1).accepted());

  progress.Start(kThreeSix);
  EXPECT_EQ(progress.row(), Row::Multipliers);
  EXPECT_EQ(progress.equation(), -1);
  EXPECT_FALSE(progress.multiplies(1));
  EXPECT_EQ(progress.combinedText(), "");
  EXPECT_EQ(progress.exercise().a1, 3);
  EXPECT_EQ(progress.exercise().c2, 33);
  EXPECT_EQ(progress.exercise().k1, 2);
  EXPECT_TRUE(progress.exercise().adding);
}

TEST(ButtonPlaces, FollowTheOpenRow) {
  struct Case {
    Row row;
    Place button5, button6;
  };
  const std::vector<Case> cases = {
      {Row::None, {344, 296}, {312, 528}},          {Row::Multipliers, {344, 296}, {312, 528}},
      {Row::FirstEquation, {344, 296}, {312, 528}}, {Row::SecondEquation, {344, 296}, {312, 528}},
      {Row::Operation, {344, 296}, {312, 528}},     {Row::Column, {344, 296}, {312, 528}},
      {Row::Division, {344, 296}, {312, 528}},      {Row::Value, {344, 344}, {312, 528}},
      {Row::Equation, {344, 344}, {312, 528}},      {Row::Transpose, {344, 344}, {312, 528}},
      {Row::Sum, {344, 344}, {312, 568}},           {Row::SecondDivision, {344, 344}, {312, 608}},
      {Row::SecondValue, {344, 344}, {312, 648}},   {Row::Couple, {344, 344}, {712, 456}},
  };
  ASSERT_EQ(cases.size(), static_cast<std::size_t>(kRowCount));
  for (const Case& c : cases) {
    EXPECT_EQ(Button5Place(c.row), c.button5) << RowName(c.row);
    EXPECT_EQ(Button6Place(c.row), c.button6) << RowName(c.row);
  }
}

}  // namespace
}  // namespace exercise
