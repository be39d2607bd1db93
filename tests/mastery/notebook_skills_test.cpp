// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "mastery/notebook_skills.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace mastery {
namespace {

using S = NotebookSkill;

struct Line {
  std::string text;
  std::optional<S> skill;
};

// Writes the lines on a page of the system, each judged then classified on
// the page as it stood before it; a wrong line is left off the page.
void ExpectSkills(const std::string& first, const std::string& second,
                  const std::vector<Line>& lines) {
  std::string refusal;
  auto page = notebook::Page::FromText(first, second, &refusal);
  ASSERT_TRUE(page) << refusal;
  for (const Line& line : lines) {
    const notebook::Verdict verdict = page->Judge(line.text);
    const std::optional<S> skill = NotebookSkillOfLine(*page, verdict);
    EXPECT_EQ(skill, line.skill) << "«" << line.text << "» (" << verdict.kind_id << ")";
    page->Submit(line.text);
  }
}

TEST(NotebookSkills, EachLineOfAWrittenSolutionFeedsTheSkillItsMoveExercises) {
  // By substitution, with a slip at each step on the way.
  ExpectSkills("2x + y = 5", "4x − 3y = 7",
               {{"y = 5 + 2x", S::Isolate},
                {"y = 5 − 2x", S::Isolate},
                {"4x − 3(5 − 2x) = 7", S::Substitute},
                {"4x − 15 − 6x = 7", S::Substitute},
                {"4x − 15 + 6x = 7", S::Substitute},
                {"10x = 22", S::Reduce},
                {"x = 22/10", S::Reduce},
                {"x = 11/5", S::Reduce},
                {"y = 5 − 2 × 11/5", S::Reduce},
                {"y = 3/5", S::Reduce},
                {"S = {(3/5 ; 11/5)}", S::Conclude},
                {"x² + y = 3", std::nullopt},
                {"S = {(11/5 ; 3/5)}", S::Conclude},
                {"x = 1", std::nullopt}});
  // By combination.
  ExpectSkills("2x + 3y = 5", "3x − 2y = 7",
               {{"4x + 6y = 10", S::Combine},
                {"9x − 6y = 7", S::Combine},
                {"9x − 6y = 21", S::Combine},
                {"13x = 31", S::Combine},
                {"x = 31/13", S::Reduce}});
  // No solution: the contradiction is the combination, then the conclusion.
  ExpectSkills("x − 2y = 3", "2x − 4y = 10",
               {{"2x − 4y = 6", S::Combine},
                {"0 = −4", S::Reduce},
                {"S = {(1 ; −1)}", S::Conclude},
                {"pas de solution", S::Conclude}});
}

history::Event Answer(const std::string& exercise, S skill, history::Verdict verdict,
                      const std::string& diagnosis = "") {
  history::Event event;
  event.exerciseId = exercise;
  event.kind = history::EventKind::Answer;
  event.row = NotebookRowKey(skill);
  event.verdict = verdict;
  event.diagnosis = diagnosis;
  return event;
}

TEST(NotebookSkills, OnlyTheFirstAttemptAtEachKindOfLineInAnExerciseCounts) {
  using V = history::Verdict;
  history::Event hint;
  hint.exerciseId = "b";
  hint.kind = history::EventKind::Hint;
  hint.row = NotebookRowKey(S::Substitute);
  history::Event guided = Answer("a", S::Reduce, V::Mistake, "calcul");
  guided.row = "column";  // a row of the guided window: none of these skills
  const std::vector<history::Event> events = {
      Answer("a", S::Isolate, V::Mistake, "lecture"),  // unreadable: no evidence
      Answer("a", S::Isolate, V::Accepted),
      Answer("a", S::Isolate, V::Mistake, "deplacement-signe"),  // not the first
      Answer("a", S::Reduce, V::Mistake, "fraction-addition"),
      Answer("a", S::Reduce, V::Accepted),
      guided,
      hint,
      Answer("b", S::Substitute, V::Accepted),
      Answer("b", S::Isolate, V::Accepted),
  };
  const std::vector<NotebookAttempt> attempts = NotebookFirstAttempts(events);
  ASSERT_EQ(attempts.size(), 4u);
  EXPECT_EQ(attempts[0].skill, S::Isolate);
  EXPECT_TRUE(attempts[0].right);
  EXPECT_EQ(attempts[1].skill, S::Reduce);
  EXPECT_FALSE(attempts[1].right);
  EXPECT_EQ(attempts[1].diagnosis, "fraction-addition");
  EXPECT_EQ(attempts[2].exerciseId, "b");
  EXPECT_TRUE(attempts[2].hintBefore);
  EXPECT_FALSE(attempts[3].hintBefore);

  const NotebookMastery mastery = TraceNotebook(events);
  const NotebookMastery nothing;
  EXPECT_TRUE(nothing.Empty());
  EXPECT_GT(mastery.Of(S::Isolate), nothing.Of(S::Isolate));
  EXPECT_LT(mastery.Of(S::Reduce), nothing.Of(S::Reduce));
  // Right after a hint is evidence of not knowing yet.
  EXPECT_LT(mastery.Of(S::Substitute), nothing.Of(S::Substitute));
  EXPECT_EQ(mastery.Observations(S::Combine), 0);
  for (int i = 0; i < kNotebookSkillCount; ++i) {
    EXPECT_LE(mastery.Of(mastery.Weakest()), mastery.Of(static_cast<S>(i)));
  }
}

TEST(NotebookSkills, RowsAreTheSkillsKeysAndTheHintNamesTheNextLinesSkill) {
  for (int i = 0; i < kNotebookSkillCount; ++i) {
    const auto skill = static_cast<S>(i);
    EXPECT_EQ(NotebookSkillFromRow(NotebookRowKey(skill)), skill);
  }
  EXPECT_EQ(NotebookSkillFromRow("multipliers"), std::nullopt);
  auto page = notebook::Page::FromText("2x + y = 5", "4x − 3y = 7", nullptr);
  ASSERT_TRUE(page);
  EXPECT_EQ(NotebookSkillOfHint(*page), S::Isolate);
}

// A pupil who worked `exercises` pages, every first line right but those of
// the skills given, each refused for a mistake.
std::vector<history::Event> PupilWeakIn(const std::set<S>& weak, int exercises = 4) {
  std::vector<history::Event> events;
  for (int e = 0; e < exercises; ++e) {
    for (int i = 0; i < kNotebookSkillCount; ++i) {
      const auto skill = static_cast<S>(i);
      const bool wrong = weak.count(skill) > 0;
      events.push_back(Answer("page" + std::to_string(e), skill,
                              wrong ? history::Verdict::Mistake : history::Verdict::Accepted,
                              wrong ? "calcul" : ""));
    }
  }
  return events;
}

// As for the method's skills (docs/mastery.md): three right pages in a row
// make each notebook skill mastered, and two do not.
TEST(NotebookSkills, ThreeRightPagesInARowMasterEachSkillNotTwo) {
  for (int pages = 1; pages <= 3; ++pages) {
    const NotebookMastery m = TraceNotebook(PupilWeakIn({}, pages));
    for (int i = 0; i < kNotebookSkillCount; ++i) {
      const auto skill = static_cast<S>(i);
      EXPECT_EQ(m.Mastered(skill), pages == 3)
          << NotebookSkillKey(skill) << " after " << pages << " pages: " << m.Of(skill);
    }
  }
}

bool AnyUnit(const notebook::Page& page) {
  for (const notebook::Linear* l : {&page.first().read.linear, &page.second().read.linear}) {
    if (abs(l->a) == 1 || abs(l->b) == 1) return true;
  }
  return false;
}

struct WeakDraw {
  S weak;
  const char* what;
  std::function<bool(const notebook::DrawnSystem&, const notebook::Page&)> holds;
};

class NotebookAdaptedDraw : public ::testing::TestWithParam<WeakDraw> {};

TEST_P(NotebookAdaptedDraw, APupilWeakInASkillGetsTheSystemsThatAskForIt) {
  const WeakDraw& c = GetParam();
  const NotebookMastery mastery = TraceNotebook(PupilWeakIn({c.weak}));
  ASSERT_EQ(NotebookSkillsToWork(mastery), std::vector<S>{c.weak});
  std::mt19937 random(7);
  std::set<notebook::SolutionKind> kinds;
  for (int draw = 0; draw < 200; ++draw) {
    const notebook::DrawnSystem drawn = DrawForNotebook(mastery, random);
    std::string refusal;
    // Read back as the notebook reads a typed system.
    const auto page = notebook::Page::FromText(drawn.first, drawn.second, &refusal);
    ASSERT_TRUE(page) << drawn.first << " ; " << drawn.second << " : " << refusal;
    EXPECT_TRUE(c.holds(drawn, *page)) << c.what << " : " << drawn.first << " ; " << drawn.second;
    kinds.insert(page->solution().kind);
  }
  if (c.weak == S::Conclude) {
    EXPECT_EQ(kinds.size(), 2u) << "both ways of no single solution";
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachSkill, NotebookAdaptedDraw,
    ::testing::Values(WeakDraw{S::Isolate, "a coefficient ±1",
                               [](const notebook::DrawnSystem&, const notebook::Page& page) {
                                 return AnyUnit(page);
                               }},
                      WeakDraw{S::Substitute, "a textbook form",
                               [](const notebook::DrawnSystem& drawn, const notebook::Page&) {
                                 return drawn.first != notebook::WriteLinear(drawn.firstLine);
                               }},
                      WeakDraw{S::Combine, "no coefficient ±1, one solution",
                               [](const notebook::DrawnSystem&, const notebook::Page& page) {
                                 return !AnyUnit(page) &&
                                        page.solution().kind == notebook::SolutionKind::One;
                               }},
                      WeakDraw{S::Reduce, "a fractional solution",
                               [](const notebook::DrawnSystem&, const notebook::Page& page) {
                                 const notebook::Solution& s = page.solution();
                                 return s.kind == notebook::SolutionKind::One &&
                                        (s.x.get_den() != 1 || s.y.get_den() != 1);
                               }},
                      WeakDraw{S::Conclude, "no solution or infinitely many",
                               [](const notebook::DrawnSystem&, const notebook::Page& page) {
                                 return page.solution().kind != notebook::SolutionKind::One;
                               }}),
    [](const ::testing::TestParamInfo<WeakDraw>& info) {
      return std::string(NotebookSkillKey(info.param.weak));
    });

TEST(NotebookAdaptedDraw, WithNothingToWorkOnItIsTheLevelsDrawAndASeedGivesItAgain) {
  const auto same = [](const NotebookMastery& mastery, std::uint32_t seed) {
    std::mt19937 adapted(seed);
    std::mt19937 plain(seed);
    for (int draw = 0; draw < 50; ++draw) {
      const notebook::DrawnSystem a = DrawForNotebook(mastery, adapted);
      const notebook::DrawnSystem b = notebook::DrawSecondeSystem(plain);
      if (a.first != b.first || a.second != b.second) return false;
    }
    return true;
  };
  // Nothing known, and everything mastered after ten right pages.
  EXPECT_TRUE(same(NotebookMastery(), 3));
  const NotebookMastery strong = TraceNotebook(PupilWeakIn({}, 10));
  EXPECT_TRUE(NotebookSkillsToWork(strong).empty());
  EXPECT_TRUE(same(strong, 3));
  // Weak in two skills: the weaker first; the same seed, the same systems.
  const NotebookMastery two = TraceNotebook(PupilWeakIn({S::Reduce, S::Conclude}));
  EXPECT_EQ(NotebookSkillsToWork(two).size(), 2u);
  std::mt19937 once(5);
  std::mt19937 again(5);
  EXPECT_EQ(DrawForNotebook(two, once).first, DrawForNotebook(two, again).first);
}

}  // namespace
}  // namespace mastery
