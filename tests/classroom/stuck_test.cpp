// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The stuck-now rules on small lessons written by hand: each case a pupil's
// actions, seconds apart as given, and what the teacher should be told.
#include <gtest/gtest.h>

#include "classroom/stuck.h"

namespace {

using classroom::Action;
using storage::EventKind;
using storage::Verdict;

// One action: 'S' start, 'B' bravo, 'H' hint, 'A' accepted, 'R' refused,
// 'W' refused for its writing; at `second` of the lesson, on `step`.
struct Step {
  char what;
  int second;
  const char* step = "";
};

std::vector<Action> Lesson(const std::vector<Step>& steps) {
  std::vector<Action> actions;
  int exercise = 0;
  for (const Step& s : steps) {
    Action action;
    if (s.what == 'S') ++exercise;
    action.exercise = "ex" + std::to_string(exercise);
    action.kind = s.what == 'S'   ? EventKind::Start
                  : s.what == 'B' ? EventKind::Bravo
                  : s.what == 'H' ? EventKind::Hint
                                  : EventKind::Answer;
    action.verdict = s.what == 'R'   ? Verdict::Mistake
                     : s.what == 'W' ? Verdict::Writing
                                     : Verdict::Accepted;
    action.step = s.step;
    action.atMs = 1'700'000'000'000 + std::int64_t(s.second) * 1000;
    actions.push_back(action);
  }
  return actions;
}

struct Case {
  const char* name;
  std::vector<Step> steps;
  bool working;
  const char* step;
  int refusalsInRow;
  bool hintsWithoutTrying;
  bool goingRound;
};

class StuckRules : public ::testing::TestWithParam<Case> {};

TEST_P(StuckRules, SayWhatTheTeacherShouldKnow) {
  const Case& c = GetParam();
  const classroom::Stuck stuck = classroom::ReadStuck(Lesson(c.steps));
  EXPECT_EQ(stuck.working, c.working);
  EXPECT_EQ(stuck.step, c.step);
  EXPECT_EQ(stuck.refusalsInRow, c.refusalsInRow);
  EXPECT_EQ(stuck.hintsWithoutTrying, c.hintsWithoutTrying);
  EXPECT_EQ(stuck.goingRound, c.goingRound);
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, StuckRules,
    ::testing::Values(
        Case{"nothing_yet", {}, false, "", 0, false, false},
        Case{"finished", {{'S', 0}, {'A', 20, "column"}, {'B', 20}}, false, "", 0, false, false},
        Case{"three_refusals_after_a_right_step",
             {{'S', 0},
              {'A', 30, "multipliers"},
              {'R', 60, "column"},
              {'W', 80, "column"},
              {'R', 100, "column"}},
             true,
             "column",
             3,
             false,
             false},
        Case{"four_refusals_in_a_row_go_round",
             {{'S', 0},
              {'R', 30, "column"},
              {'R', 50, "column"},
              {'R', 70, "column"},
              {'R', 90, "column"}},
             true,
             "column",
             4,
             false,
             true},
        Case{"a_right_answer_ends_the_row",
             {{'S', 0},
              {'R', 30, "column"},
              {'R', 50, "column"},
              {'R', 70, "column"},
              {'A', 90, "column"},
              {'R', 110, "division"}},
             true,
             "division",
             1,
             false,
             false},
        // Every step passed at last, but twelve minutes and six refusals.
        Case{"long_and_refused_goes_round",
             {{'S', 0},
              {'R', 60, "multipliers"},
              {'R', 120, "multipliers"},
              {'A', 180, "multipliers"},
              {'R', 300, "column"},
              {'R', 400, "column"},
              {'A', 500, "column"},
              {'R', 600, "division"},
              {'R', 720, "division"}},
             true,
             "division",
             2,
             false,
             true},
        Case{"hints_in_a_row_without_trying",
             {{'S', 0}, {'H', 40, "column"}, {'H', 60, "column"}, {'H', 80, "column"}},
             true,
             "column",
             0,
             true,
             false},
        Case{"a_hint_at_once_after_an_answer_and_one_without_trying",
             {{'S', 0},
              {'H', 30, "column"},
              {'R', 60, "column"},
              {'H', 62, "column"},
              {'H', 90, "column"}},
             true,
             "column",
             1,
             true,
             false},
        Case{"hints_after_real_tries_are_fine",
             {{'S', 0},
              {'R', 30, "column"},
              {'H', 50, "column"},
              {'R', 80, "column"},
              {'H', 100, "column"},
              {'A', 130, "column"}},
             true,
             "column",
             0,
             false,
             false},
        // A new exercise starts afresh: the stuck one before it is left.
        Case{"a_new_exercise_starts_afresh",
             {{'S', 0},
              {'R', 30, "column"},
              {'R', 50, "column"},
              {'R', 70, "column"},
              {'R', 90, "column"},
              {'S', 120},
              {'R', 150, "multipliers"}},
             true,
             "multipliers",
             1,
             false,
             false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(StuckNeed, SignsComeBeforeRefusalsWhichComeBeforeWaiting) {
  const std::int64_t now = 1'700'000'000'000 + 3'600'000;
  classroom::Stuck waiting;
  waiting.working = true;
  waiting.lastAnswerMs = now - 50 * 60000;
  classroom::Stuck refused = waiting;
  refused.lastAnswerMs = now - 60000;
  refused.refusalsInRow = 3;
  classroom::Stuck hints = refused;
  hints.refusalsInRow = 0;
  hints.hintsWithoutTrying = true;
  classroom::Stuck round = refused;
  round.goingRound = true;
  const classroom::Stuck idle;
  EXPECT_LT(idle.Need(now), waiting.Need(now));
  EXPECT_LT(waiting.Need(now), refused.Need(now));
  EXPECT_LT(refused.Need(now), hints.Need(now));
  EXPECT_LT(hints.Need(now), round.Need(now));
}

}  // namespace
