// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/progress.h"

#include <gtest/gtest.h>

#include <functional>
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

// The areas of the screen shown, named in the order they stand.
std::string Areas(const Screen& s) {
  std::string shown;
  const auto add = [&shown](bool on, const char* name) {
    if (!on) return;
    if (!shown.empty()) shown += ' ';
    shown += name;
  };
  add(s.system, "system");
  add(s.box[0], "box1");
  add(s.box[1], "box2");
  add(s.ticked[0], "ticked1");
  add(s.ticked[1], "ticked2");
  add(s.dot[0], "dot1");
  add(s.dot[1], "dot2");
  add(s.continueButton, "continue");
  add(s.question, "question");
  add(s.rewritten, "rewritten");
  add(s.column, "column");
  add(s.combined, "combined");
  add(s.division, "division");
  add(s.value, "value");
  add(s.solveButton, "solve-button");
  add(s.substitution, "substitution");
  add(s.transpose, "transpose");
  add(s.sum, "sum");
  add(s.secondDivision, "second-division");
  add(s.secondValue, "second-value");
  add(s.conclusion, "conclusion");
  add(s.substitutionButton, "substitution-button");
  return shown;
}

// What the screen shows at every row of a worked exercise, the rows the
// validate buttons serve and the control that takes the focus.
TEST(Screen, ShowsWhatTheRowsOpenedSoFarShow) {
  Progress progress;
  EXPECT_EQ(Areas(progress.screen()), "");
  progress.Start(kThreeSix);
  progress.Tick(1, true);
  const std::string before = "system box1 ticked1 dot1 rewritten combined division value";
  struct Case {
    std::function<Verdict()> answer;  // what opens the row (nothing for the first)
    Row row;
    std::string areas;
    Row solveButton, substitutionButton, focus;
  };
  const std::vector<Case> cases = {
      {nullptr, Row::Multipliers, "system box1 box2 ticked1 continue", Row::Division,
       Row::Transpose, Row::None},
      {[&] { return progress.SubmitMultipliers(std::string("2"), std::nullopt); },
       Row::FirstEquation, "system box1 ticked1 dot1 question", Row::Division, Row::Transpose,
       Row::FirstEquation},
      {[&] { return progress.Submit("6x+10y=-18"); }, Row::SecondEquation,
       "system box1 ticked1 dot1 question", Row::Division, Row::Transpose, Row::SecondEquation},
      {[&] { return progress.Submit("6x-7y=33"); }, Row::Operation,
       "system box1 ticked1 dot1 rewritten", Row::Division, Row::Transpose, Row::Operation},
      {[&] { return progress.ChooseOperation(false); }, Row::Column,
       "system box1 ticked1 dot1 rewritten column", Row::Division, Row::Transpose, Row::Column},
      {[&] {
         return progress.SubmitColumn({"0", "+17", "-51"});
       },
       Row::Division, "system box1 ticked1 dot1 rewritten combined division solve-button",
       Row::Division, Row::Transpose, Row::Division},
      {[&] { return progress.Submit("-51:17"); }, Row::Value, before + " solve-button", Row::Value,
       Row::Transpose, Row::Value},
      {[&] { return progress.Submit("-3"); }, Row::Equation, before + " substitution", Row::Value,
       Row::Transpose, Row::Equation},
      {[&] { return progress.ChooseEquation(0); }, Row::Transpose,
       before + " substitution transpose substitution-button", Row::Value, Row::Transpose,
       Row::Transpose},
      {[&] { return progress.Submit("+15"); }, Row::Sum,
       before + " substitution transpose sum substitution-button", Row::Value, Row::Sum, Row::Sum},
      {[&] { return progress.Submit("6"); }, Row::SecondDivision,
       before + " substitution transpose sum second-division substitution-button", Row::Value,
       Row::SecondDivision, Row::SecondDivision},
      {[&] { return progress.Submit("6:3"); }, Row::SecondValue,
       before + " substitution transpose sum second-division second-value substitution-button",
       Row::Value, Row::SecondValue, Row::SecondValue},
      {[&] { return progress.Submit("2"); }, Row::Couple,
       before + " substitution transpose sum second-division second-value conclusion "
                "substitution-button",
       Row::Value, Row::Couple, Row::Couple},
  };
  int opening = progress.screen().opening;
  for (const Case& c : cases) {
    SCOPED_TRACE(RowName(c.row));
    if (c.answer) {
      ASSERT_TRUE(c.answer().accepted());
      // Each accepted answer opens its row once.
      EXPECT_EQ(progress.screen().opening, ++opening);
    }
    const Screen s = progress.screen();
    EXPECT_EQ(s.open, c.row);
    EXPECT_EQ(Areas(s), c.areas);
    EXPECT_EQ(s.solveButtonRow, c.solveButton);
    EXPECT_EQ(s.substitutionButtonRow, c.substitutionButton);
    EXPECT_EQ(s.focus, c.focus);
  }

  // The captions, derived from the system and the choices.
  const Screen s = progress.screen();
  EXPECT_EQ(s.equation1, "3x+5y=-9");
  EXPECT_EQ(s.equation2, "6x-7y=33");
  EXPECT_EQ(s.questionText, "Quelle sera la  équation ?");
  EXPECT_EQ(s.rewritten1, "6x+10y=-18");
  EXPECT_EQ(s.rewritten2, "6x-7y=33");
  EXPECT_EQ(s.operationTicked, 0);
  EXPECT_EQ(s.combinedText, "          17y=-51");
  EXPECT_EQ(s.unknownLabel, " y");
  EXPECT_EQ(s.substitutionItems[1], "Je remplace y par sa valeur dans la seconde équation.");
  EXPECT_EQ(s.equationTicked, 0);
  EXPECT_EQ(s.substitutedHead, "3x+5");
  EXPECT_EQ(s.substitutedText, "3x+5   (-3)=-9");
  EXPECT_EQ(s.unknownEquation, "3x=-9");
  EXPECT_EQ(s.sumLabel, "3x=");
  EXPECT_EQ(s.soughtLabel, " x=");

  // "Bravo !" again opens nothing: the couple typed stays where it is.
  ASSERT_EQ(progress.Submit("(2;-3)").message, "Bravo !");
  ASSERT_EQ(progress.Submit("(2;-3)").message, "Bravo !");
  EXPECT_EQ(progress.screen().opening, opening);
}

TEST(Screen, OnlyAWrongRewrittenEquationOpensItsRowAgain) {
  Progress progress;
  progress.Start(kThreeSix);
  const int started = progress.screen().opening;
  // A tick changes only the tick.
  progress.Tick(2, true);
  EXPECT_TRUE(progress.screen().ticked[1]);
  EXPECT_EQ(progress.screen().opening, started);
  progress.Tick(2, false);
  EXPECT_EQ(progress.SubmitMultipliers(std::nullopt, std::nullopt).outcome, Outcome::Refused);
  EXPECT_EQ(progress.screen().opening, started);
  ASSERT_TRUE(progress.SubmitMultipliers(std::string("2"), std::nullopt).accepted());
  const int question = progress.screen().opening;
  // The question is asked again, emptied: its row opens once more.
  EXPECT_TRUE(progress.Submit("6x+10y=18").refused());
  EXPECT_EQ(progress.screen().opening, question + 1);
  EXPECT_EQ(progress.screen().focus, Row::FirstEquation);
  ASSERT_TRUE(progress.Submit("6x+10y=-18").accepted());
  ASSERT_TRUE(progress.Submit("6x-7y=33").accepted());
  // A refused operation stays ticked as the pupil left it, and opens nothing.
  const int choice = progress.screen().opening;
  EXPECT_TRUE(progress.ChooseOperation(true).refused());
  EXPECT_EQ(progress.screen().operationTicked, 1);
  EXPECT_EQ(progress.screen().opening, choice);
  EXPECT_FALSE(progress.screen().column);
  // A new exercise unticks everything.
  progress.Tick(1, true);
  progress.Start(kBothWays);
  const Screen s = progress.screen();
  EXPECT_FALSE(s.ticked[0] || s.ticked[1]);
  EXPECT_EQ(s.operationTicked, -1);
  EXPECT_EQ(Areas(s), "system box1 box2 continue");
}

// A remaining coefficient of 1 or -1 skips the division row: the value row
// opens after the column, and the division row never shows.
TEST(Screen, NoDivisionRowForACoefficientOne) {
  Progress progress;
  progress.Start(kUnitCoefficient);
  progress.Tick(1, true);
  ASSERT_TRUE(progress.SubmitMultipliers(std::string("2"), std::nullopt).accepted());
  ASSERT_TRUE(progress.Submit("4x+6y=26").accepted());
  ASSERT_TRUE(progress.Submit("4x+5y=23").accepted());
  ASSERT_TRUE(progress.ChooseOperation(false).accepted());
  ASSERT_TRUE(progress.SubmitColumn({"0", "+1", "3"}).accepted());
  const Screen s = progress.screen();
  EXPECT_EQ(s.open, Row::Value);
  EXPECT_EQ(s.focus, Row::Value);
  EXPECT_EQ(Areas(s), "system box1 ticked1 dot1 rewritten combined value solve-button");
  EXPECT_EQ(s.solveButtonRow, Row::Value);
}

// A coefficient 1 or -1 of the unknown sought in the chosen equation: no
// division row. With 1 the sum row already reads "y=-2", so no value row
// either and the couple comes next; with -1 ("-x=-1") the value is asked.
// Into the other equation the division is asked as usual.
TEST(Screen, NoSecondDivisionRowForACoefficientOne) {
  // 5x+y=13, x-3y=9: solution (3; -2). -x+4y=7, 3x-2y=-1: solution (1; 2).
  const Exercise first = MakeSystem(5, 1, 13, 1, -3, 9, 3, -2);
  const Exercise second = MakeSystem(-1, 4, 7, 3, -2, -1, 1, 2);
  struct Case {
    const Exercise& system;
    std::optional<std::string> k1, k2;
    std::string rewritten1, rewritten2;
    bool adding;
    ColumnAnswer column;
    std::string division, value;
    int equation;
    std::string transpose, sum;
    std::string secondDivision, secondValue;  // "" when the row is not asked
  };
  const std::vector<Case> cases = {
      // Equation 1 times 3, added: 16x=48, x = 3; into 5x+y=13, y = 13 - 15.
      {first,
       "3",
       std::nullopt,
       "15x+3y=39",
       "x-3y=9",
       true,
       {"16", "+0", "48"},
       "48:16",
       "3",
       0,
       "-15",
       "-2",
       "",
       ""},
      // Into x-3y=9 instead, -3y = 9 - 3: the division is asked.
      {first,
       "3",
       std::nullopt,
       "15x+3y=39",
       "x-3y=9",
       true,
       {"16", "+0", "48"},
       "48:16",
       "3",
       1,
       "-3",
       "6",
       "6:(-3)",
       "-2"},
      // Equation 2 times 5, subtracted: 16y=-32, y = -2; into x-3y=9, x = 9 - 6.
      {first,
       std::nullopt,
       "5",
       "5x+y=13",
       "5x-15y=45",
       false,
       {"0", "+16", "-32"},
       "-32:16",
       "-2",
       1,
       "-6",
       "3",
       "",
       ""},
      // Equation 1 times 3, added: 10y=20, y = 2; into -x+4y=7, -x = 7 - 8.
      {second,
       "3",
       std::nullopt,
       "-3x+12y=21",
       "3x-2y=-1",
       true,
       {"0", "+10", "20"},
       "20:10",
       "2",
       0,
       "-8",
       "-1",
       "",
       "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewritten1 + " into " + std::to_string(c.equation));
    Progress progress;
    progress.Start(c.system);
    ASSERT_TRUE(progress.SubmitMultipliers(c.k1, c.k2).accepted());
    ASSERT_TRUE(progress.Submit(c.rewritten1).accepted());
    ASSERT_TRUE(progress.Submit(c.rewritten2).accepted());
    ASSERT_TRUE(progress.ChooseOperation(c.adding).accepted());
    ASSERT_TRUE(progress.SubmitColumn(c.column).accepted());
    ASSERT_TRUE(progress.Submit(c.division).accepted());
    ASSERT_TRUE(progress.Submit(c.value).accepted());
    ASSERT_TRUE(progress.ChooseEquation(c.equation).accepted());
    ASSERT_TRUE(progress.Submit(c.transpose).accepted());
    ASSERT_TRUE(progress.Submit(c.sum).accepted());
    const bool division = !c.secondDivision.empty();
    const bool value = !c.secondValue.empty();
    EXPECT_EQ(progress.row(), division ? Row::SecondDivision
                              : value  ? Row::SecondValue
                                       : Row::Couple);
    if (division) {
      ASSERT_TRUE(progress.Submit(c.secondDivision).accepted());
    }
    if (value) {
      const Screen s = progress.screen();
      EXPECT_EQ(s.secondDivision, division);
      EXPECT_TRUE(s.secondValue);
      EXPECT_EQ(s.focus, Row::SecondValue);
      EXPECT_EQ(s.substitutionButtonRow, Row::SecondValue);
      ASSERT_TRUE(progress.Submit(c.secondValue).accepted());
    }
    EXPECT_EQ(progress.row(), Row::Couple);
    const Screen s = progress.screen();
    EXPECT_EQ(s.secondDivision, division);
    EXPECT_EQ(s.secondValue, value);
    EXPECT_EQ(s.focus, Row::Couple);
    EXPECT_EQ(progress.Submit(CoupleText(c.system)).message, "Bravo !");
  }
}

}  // namespace
}  // namespace exercise
