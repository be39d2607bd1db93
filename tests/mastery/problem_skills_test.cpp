// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "mastery/problem_skills.h"

#include <gtest/gtest.h>

#include <set>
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

// Simulated pupils, each problem worked as the window records it: the
// choice of the unknowns, the two equations, the answer; `wrong` the steps
// whose first answer is refused (then corrected).
class ProblemPupil {
 public:
  ProblemMastery Play(std::set<S> wrong = {}, bool secondEquationWrong = false) {
    const std::string id = "p" + std::to_string(problems_++);
    const auto step = [&](S skill, bool refused) {
      if (refused) events_.push_back(Step(skill, 'w', id));
      events_.push_back(Step(skill, 'r', id));
    };
    step(S::ChooseUnknowns, wrong.count(S::ChooseUnknowns) > 0);
    step(S::TranslateSentence, wrong.count(S::TranslateSentence) > 0);
    step(S::TranslateSentence, secondEquationWrong);
    step(S::AnswerQuestion, wrong.count(S::AnswerQuestion) > 0);
    return TraceProblems(events_);
  }

 private:
  int problems_ = 0;
  std::vector<history::Event> events_;
};

// docs/mastery.md states it: three problems in a row with a step right the
// first time make it mastered, and two do not, for each of the three; a
// problem is one try at translating, however many equations it has.
TEST(SimulatedProblemPupils, AlwaysRightMastersEachStepAfterThreeProblemsNotBefore) {
  ProblemPupil pupil;
  for (int n = 1; n <= 3; ++n) {
    const ProblemMastery m = pupil.Play();
    for (int s = 0; s < problems::kSkillCount; ++s) {
      const auto skill = static_cast<S>(s);
      EXPECT_EQ(m.Observations(skill), n) << problems::SkillKey(skill);
      EXPECT_EQ(m.Mastered(skill), n == 3)
          << problems::SkillKey(skill) << " after " << n << " problems: " << m.Of(skill);
    }
  }
}

TEST(SimulatedProblemPupils, OneEquationWrongMakesTheProblemWrongForTranslating) {
  ProblemPupil secondWrong;
  ProblemPupil firstWrong;
  ProblemPupil allRight;
  const ProblemMastery fresh;
  const double second = secondWrong.Play({}, true).Of(S::TranslateSentence);
  EXPECT_LT(second, fresh.Of(S::TranslateSentence));
  EXPECT_DOUBLE_EQ(firstWrong.Play({S::TranslateSentence}).Of(S::TranslateSentence), second);
  EXPECT_GT(allRight.Play().Of(S::TranslateSentence), fresh.Of(S::TranslateSentence));
}

// Translating starts lowest: after the same right problems it is the least
// known; a pupil always wrong at it stays low; one who learns it masters it
// three problems later and keeps it after a single slip.
TEST(SimulatedProblemPupils, TranslatingIsTheHardestAndIsLearntLikeTheOthers) {
  ProblemPupil right;
  const ProblemMastery once = right.Play();
  EXPECT_LT(once.Of(S::TranslateSentence), once.Of(S::AnswerQuestion));
  EXPECT_LT(once.Of(S::AnswerQuestion), once.Of(S::ChooseUnknowns));

  ProblemPupil pupil;
  ProblemMastery m;
  for (int n = 0; n < 20; ++n) m = pupil.Play({S::TranslateSentence});
  EXPECT_LT(m.Of(S::TranslateSentence), 0.3);
  int rights = 0;
  while (!m.Mastered(S::TranslateSentence) && rights < 10) {
    m = pupil.Play();
    ++rights;
  }
  EXPECT_EQ(rights, 3);
  for (int n = 0; n < 5; ++n) m = pupil.Play();
  EXPECT_TRUE(pupil.Play({S::TranslateSentence}).Mastered(S::TranslateSentence));
}

// "Adapté à l'élève" for problems: a pupil who reverses relations gets
// sentences that compare the quantities; one who misses the answer gets
// answers saying more than two values; a seed gives the same problems.
TEST(ProblemAdaptedDraw, TheWeakestStepPicksTheProblemsThatAskForIt) {
  for (const S weak : {S::TranslateSentence, S::AnswerQuestion}) {
    ProblemPupil pupil;
    ProblemMastery m;
    for (int n = 0; n < 3; ++n) m = pupil.Play({weak});
    std::mt19937_64 random(9);
    std::set<std::string> keys;
    for (int draw = 0; draw < 100; ++draw) {
      const problems::Problem problem = DrawProblemFor(m, random);
      EXPECT_TRUE(ProblemStresses(problem, weak)) << problems::SkillKey(weak) << " " << problem.key;
      keys.insert(problem.key);
    }
    EXPECT_GE(keys.size(), 3u) << "several templates, not one";
  }
  // Nothing known: the whole bank, those that compare nothing included.
  std::mt19937_64 random(9);
  bool plain = false;
  for (int draw = 0; draw < 100; ++draw) {
    plain =
        plain || !ProblemStresses(DrawProblemFor(ProblemMastery(), random), S::TranslateSentence);
  }
  EXPECT_TRUE(plain);
  std::mt19937_64 once(4);
  std::mt19937_64 again(4);
  EXPECT_EQ(problems::Statement(DrawProblemFor(ProblemMastery(), once)),
            problems::Statement(DrawProblemFor(ProblemMastery(), again)));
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
