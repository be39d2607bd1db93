// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "mastery/problem_skills.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/event.h"

namespace mastery {
namespace {

using S = problems::Skill;
using V = history::Verdict;

// One event of a problem's step: 'r' right, 'w' wrong, 'h' a hint; the
// exercise is named by the letter after it, "a" when none.
history::Event Step(S skill, char what, const std::string& exercise = "a") {
  history::Event event;
  event.exerciseId = exercise;
  event.row = problems::SkillKey(skill);
  event.kind = what == 'h' ? history::EventKind::Hint : history::EventKind::Answer;
  event.verdict = what == 'r' ? V::Accepted : V::Mistake;
  if (what == 'w') event.diagnosis = "reversed";
  return event;
}

struct Case {
  const char* name;
  std::vector<history::Event> events;
  // The attempts' (skill, right, helped), in order.
  std::vector<std::tuple<S, bool, bool>> attempts;
};

class ProblemAttempts : public ::testing::TestWithParam<Case> {};

TEST_P(ProblemAttempts, FirstAnswerOfEachAttemptIsTheEvidence) {
  const std::vector<ProblemAttempt> attempts = ProblemFirstAttempts(GetParam().events);
  ASSERT_EQ(attempts.size(), GetParam().attempts.size());
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    const auto& [skill, right, helped] = GetParam().attempts[i];
    EXPECT_EQ(attempts[i].skill, skill) << i;
    EXPECT_EQ(attempts[i].right, right) << i;
    EXPECT_EQ(attempts[i].hintBefore, helped) << i;
  }
}

history::Event Notebook() {
  history::Event line;
  line.exerciseId = "a";
  line.kind = history::EventKind::Answer;
  line.row = "cahier-reduce";
  line.verdict = V::Mistake;
  return line;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ProblemAttempts,
    ::testing::Values(Case{"a_whole_problem_right",
                           {Step(S::ChooseUnknowns, 'r'), Step(S::TranslateSentence, 'r'),
                            Step(S::TranslateSentence, 'r'), Step(S::AnswerQuestion, 'r')},
                           {{S::ChooseUnknowns, true, false},
                            {S::TranslateSentence, true, false},
                            {S::TranslateSentence, true, false},
                            {S::AnswerQuestion, true, false}}},
                      // The refusals of a line before its acceptance are one attempt; the
                      // second equation is a new one.
                      Case{"a_line_corrected_twice",
                           {Step(S::TranslateSentence, 'w'), Step(S::TranslateSentence, 'w'),
                            Step(S::TranslateSentence, 'r'), Step(S::TranslateSentence, 'r')},
                           {{S::TranslateSentence, false, false},
                            {S::TranslateSentence, true, false}}},
                      // A hint before the first answer helps it; one after a mistake comes
                      // too late to change the evidence, and does not carry to the next line.
                      Case{"hints_before_and_after",
                           {Step(S::TranslateSentence, 'h'), Step(S::TranslateSentence, 'r'),
                            Step(S::TranslateSentence, 'w'), Step(S::TranslateSentence, 'h'),
                            Step(S::TranslateSentence, 'r'), Step(S::AnswerQuestion, 'r')},
                           {{S::TranslateSentence, true, true},
                            {S::TranslateSentence, false, false},
                            {S::AnswerQuestion, true, false}}},
                      // A hint at one step helps no other; two problems are apart; the
                      // notebook's lines between are not a problem's step.
                      Case{"steps_and_problems_apart",
                           {Step(S::ChooseUnknowns, 'h'), Step(S::AnswerQuestion, 'w', "b"),
                            Notebook(), Step(S::TranslateSentence, 'r'),
                            Step(S::AnswerQuestion, 'r'), Step(S::AnswerQuestion, 'r', "b")},
                           {{S::AnswerQuestion, false, false},
                            {S::TranslateSentence, true, false},
                            {S::AnswerQuestion, true, false}}},
                      Case{"no_problem_work", {Notebook()}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProblemMastery, RightFirstRaisesTheSkillAMistakeOrAHintDoesNot) {
  EXPECT_TRUE(TraceProblems({Notebook()}).Empty());
  const ProblemMastery fresh;
  const ProblemMastery right = TraceProblems({Step(S::TranslateSentence, 'r')});
  const ProblemMastery helped =
      TraceProblems({Step(S::TranslateSentence, 'h'), Step(S::TranslateSentence, 'r')});
  const ProblemMastery wrong =
      TraceProblems({Step(S::TranslateSentence, 'w'), Step(S::TranslateSentence, 'r')});
  EXPECT_GT(right.Of(S::TranslateSentence), fresh.Of(S::TranslateSentence));
  EXPECT_LT(helped.Of(S::TranslateSentence), right.Of(S::TranslateSentence));
  EXPECT_LT(wrong.Of(S::TranslateSentence), right.Of(S::TranslateSentence));
  EXPECT_EQ(wrong.Observations(S::TranslateSentence), 1);
  // Only the skill worked moves.
  EXPECT_EQ(right.Observations(S::ChooseUnknowns), 0);
  EXPECT_DOUBLE_EQ(right.Of(S::ChooseUnknowns), fresh.Of(S::ChooseUnknowns));
  // Enough right answers make it mastered.
  std::vector<history::Event> many;
  for (int i = 0; i < 12; ++i) many.push_back(Step(S::AnswerQuestion, 'r', std::to_string(i)));
  EXPECT_TRUE(TraceProblems(many).Mastered(S::AnswerQuestion));
}

// The record counts a problem's steps by their rows' names, which the
// history spells without the problems' library.
TEST(ProblemMastery, TheHistoryKnowsEachStepsRow) {
  for (int i = 0; i < problems::kSkillCount; ++i) {
    EXPECT_TRUE(history::IsProblemRow(problems::SkillKey(static_cast<S>(i))));
  }
  EXPECT_FALSE(history::IsProblemRow("cahier"));
  EXPECT_FALSE(history::IsProblemRow("x"));
}

}  // namespace
}  // namespace mastery
