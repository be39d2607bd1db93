// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The hints of a problem follow the pupil: the sentence still to translate,
// the pupil's own letters, and at the last level an equation the judge accepts.
#include "problems/hints.h"

#include <gtest/gtest.h>

#include "problem_fixture.h"
#include "problems/answer.h"
#include "problems/bank.h"
#include "problems/french.h"
#include "problems/modelling.h"

namespace problems {
namespace {

using testing_support::Line;
using testing_support::Named;
using testing_support::Nb;

TEST(Hints, TheSecondLevelQuotesTheNextSentenceWithItsQuantitiesMarked) {
  const Problem problem = Named("sortie-scolaire");
  const Hint hint = ProblemHint(problem, {1, 0}, Step::WriteEquation, 2, {true, false});
  EXPECT_EQ(hint.text, Nb("Traduisez la phrase «~En tout, 42 personnes montent dans le car~», où "
                          "x désigne le nombre de professeurs et y désigne le nombre d'élèves."));
  EXPECT_TRUE(hint.marked.empty()) << "the sentence names neither quantity";

  const Hint first = ProblemHint(problem, {0, 1}, Step::WriteEquation, 2);
  ASSERT_EQ(first.marked.size(), 2u);
  EXPECT_EQ(first.text.substr(first.marked[0].begin, first.marked[0].end - first.marked[0].begin),
            "élève");
  EXPECT_EQ(first.marked[0].quantity, 0);
  EXPECT_EQ(first.text.substr(first.marked[1].begin, first.marked[1].end - first.marked[1].begin),
            "professeur");
  EXPECT_EQ(first.marked[1].quantity, 1);
}

// A keyword typed "de 10 €" marks the statement's "de 10 €", whose unit
// stands after a no-break space.
TEST(Hints, TheSecondLevelMarksAUnitAfterItsNoBreakSpace) {
  const Hint notes = ProblemHint(Named("billets"), {0, 1}, Step::WriteEquation, 2);
  ASSERT_EQ(notes.marked.size(), 2u) << notes.text;
  EXPECT_EQ(notes.text.substr(notes.marked[0].begin, notes.marked[0].end - notes.marked[0].begin),
            Nb("de 10~€"));
  EXPECT_EQ(notes.marked[1].quantity, 1);
}

TEST(Hints, TheLastLevelGivesAnEquationTheJudgeAcceptsForEveryProblem) {
  for (const Template& each : Bank()) {
    const Problem problem = Draw(each, 3);
    for (const Choice choice : {Choice{0, 1}, Choice{1, 0}}) {
      for (const std::array<bool, 2> written :
           {std::array<bool, 2>{false, false}, std::array<bool, 2>{true, false}}) {
        const std::string text = ProblemHint(problem, choice, Step::WriteEquation, 3, written).text;
        const std::string prefix = Nb("Une équation possible~: ");
        ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
        const std::string equation = text.substr(prefix.size(), text.size() - prefix.size() - 1);
        EXPECT_TRUE(JudgeEquation(problem, choice, Line(equation), written).right)
            << each.key << " : " << equation;
      }
    }
  }
}

TEST(Hints, EachStepHasItsMethodItsSentenceAndItsAnswer) {
  const Problem problem = Named("viennoiseries");
  EXPECT_EQ(ProblemHint(problem, {}, Step::ChooseUnknowns, 0).text,
            Nb("Repérez les deux quantités que la question demande~: l'une s'appellera x, "
               "l'autre y."));
  EXPECT_EQ(ProblemHint(problem, {}, Step::ChooseUnknowns, 3).text,
            "Par exemple, x désigne le prix d'un croissant et y désigne le prix d'un pain au "
            "chocolat.");
  EXPECT_EQ(ProblemHint(problem, {}, Step::Answer, 9).text,
            Nb("Une réponse possible~: «~Un croissant coûte 1,40~€ et un pain au chocolat coûte "
               "1,80~€~»."));
  // A speed in km/h for a time in minutes is converted as a pupil would.
  EXPECT_EQ(ProblemHint(Named("course-marche"), {}, Step::WriteEquation, 3, {true, false}).text,
            Nb("Une équation possible~: 10x/60 + 4y/60 = 8,5."));
  EXPECT_EQ(SkillName(SkillOf(Step::ChooseUnknowns)), std::string("Choisir les inconnues"));
  EXPECT_EQ(SkillName(SkillOf(Step::WriteEquation)),
            std::string("Traduire une phrase en équation"));
  EXPECT_EQ(SkillName(SkillOf(Step::Answer)), std::string("Répondre à la question"));
}

TEST(Hints, EveryHintAndMessageOfTheBankKeepsFrenchTypography) {
  for (const Template& each : Bank()) {
    const Problem problem = Draw(each, 5);
    std::vector<std::string> texts = {
        JudgeChoice(problem, {0, 0}).message, JudgeChoice(problem, {1, 0}).message,
        JudgeEquation(problem, {0, 1}, Line("x + 2y = 12345")).message,
        JudgeEquation(problem, {1, 0}, Line("0 = 0")).message};
    for (const Step step : {Step::ChooseUnknowns, Step::WriteEquation, Step::Answer}) {
      for (int level = 1; level <= 3; ++level) {
        texts.push_back(ProblemHint(problem, {1, 0}, step, level, {true, false}).text);
      }
    }
    for (const std::string& line : CoupleCheck(problem)) texts.push_back(line);
    for (const std::string& text : texts) {
      const std::vector<std::string> faults = TypographyFaults(text);
      EXPECT_TRUE(faults.empty()) << each.key << " : " << text << "\n" << faults.front();
    }
  }
}

}  // namespace
}  // namespace problems
