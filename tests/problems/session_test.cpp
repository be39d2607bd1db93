// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A pupil's whole work on one problem, with slips and hints: the steps open
// in order, and the first attempt at each is what the mastery will read.
#include "problems/session.h"

#include <gtest/gtest.h>

#include "problem_fixture.h"

namespace problems {
namespace {

using testing_support::Line;
using testing_support::Named;
using testing_support::Nb;

TEST(Session, StepsOpenInOrderAndTheFirstAttemptsAreKept) {
  ProblemSession session(Named("ferme"));
  EXPECT_FALSE(session.WriteEquation(Line("x + y = 22")).right) << "the unknowns come first";
  EXPECT_EQ(session.NextHint().text,
            Nb("Repérez les deux quantités que la question demande~: l'une s'appellera x, "
               "l'autre y."));
  EXPECT_FALSE(session.ChooseUnknowns({1, 1}).right);
  EXPECT_TRUE(session.ChooseUnknowns({1, 0}).right);
  EXPECT_EQ(session.phase(), Phase::WriteSystem);

  EXPECT_EQ(session.WriteEquation(Line("x - y = 22")).mistake, ModellingMistake::TotalAsDifference);
  EXPECT_TRUE(session.WriteEquation(Line("x + y = 22")).right);
  // The hints restart at the second line and are about its sentence.
  session.NextHint();
  EXPECT_EQ(session.NextHint().text,
            Nb("Traduisez la phrase «~On compte aussi 68 pattes~», où x désigne le nombre de "
               "lapins et y désigne le nombre de poules."));
  EXPECT_EQ(session.NextHint().text, Nb("Une équation possible~: 4x + 2y = 68."));
  EXPECT_EQ(session.NextHint().text, Nb("Une équation possible~: 4x + 2y = 68."));
  // An unreadable line has the reader's reason and is no attempt.
  const ModellingVerdict unreadable = session.WriteEquation("2y + 4x =");
  EXPECT_FALSE(unreadable.right);
  EXPECT_FALSE(unreadable.message.empty());
  EXPECT_EQ(unreadable.mistake, ModellingMistake::None);
  EXPECT_TRUE(session.WriteEquation("2y + 4x = 68").right);
  EXPECT_EQ(session.systemText(), (std::vector<std::string>{"", "2y + 4x = 68"}));
  EXPECT_EQ(session.phase(), Phase::Solve);
  ASSERT_EQ(session.system().size(), 2u);
  const notebook::Solution solution = notebook::Solve(session.system()[0], session.system()[1]);
  EXPECT_EQ(solution.x, 12);
  EXPECT_EQ(solution.y, 10);

  EXPECT_FALSE(session.Answer("Il y a 12 lapins et 10 poules.").right) << "not solved yet";
  session.Solved();
  EXPECT_FALSE(session.Answer("").right);
  EXPECT_EQ(session.Answer("Il y a 12 lapins.").mistake, AnswerMistake::Missing);
  EXPECT_TRUE(session.Answer("Il y a 12 lapins et 10 poules.").right);
  EXPECT_EQ(session.phase(), Phase::Done);

  const struct {
    Skill skill;
    bool right;
    const char* mistake;
    bool hintBefore;
  } expected[] = {
      {Skill::ChooseUnknowns, false, "same_unknown", true},
      {Skill::TranslateSentence, false, "total_as_difference", false},
      {Skill::TranslateSentence, true, "none", true},
      {Skill::AnswerQuestion, false, "missing", false},
  };
  ASSERT_EQ(session.attempts().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(session.attempts()[i].skill, expected[i].skill) << i;
    EXPECT_EQ(session.attempts()[i].right, expected[i].right) << i;
    EXPECT_EQ(session.attempts()[i].mistake, expected[i].mistake) << i;
    EXPECT_EQ(session.attempts()[i].hintBefore, expected[i].hintBefore) << i;
  }
}

}  // namespace
}  // namespace problems
