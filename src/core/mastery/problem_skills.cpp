// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "mastery/problem_skills.h"

#include <map>
#include <optional>
#include <utility>

namespace mastery {
namespace {

std::optional<problems::Skill> SkillOfRow(const std::string& row) {
  for (int i = 0; i < problems::kSkillCount; ++i) {
    const auto skill = static_cast<problems::Skill>(i);
    if (row == problems::SkillKey(skill)) return skill;
  }
  return std::nullopt;
}

}  // namespace

std::vector<ProblemAttempt> ProblemFirstAttempts(const std::vector<history::Event>& events) {
  struct State {
    bool open = false;  ///< answered, not accepted yet
    bool hinted = false;
  };
  std::map<std::pair<std::string, problems::Skill>, State> states;
  std::vector<ProblemAttempt> attempts;
  for (const history::Event& event : events) {
    if (event.kind != history::EventKind::Answer && event.kind != history::EventKind::Hint) {
      continue;
    }
    const std::optional<problems::Skill> skill = SkillOfRow(event.row);
    if (!skill) continue;
    State& state = states[{event.exerciseId, *skill}];
    const bool right = event.verdict == history::Verdict::Accepted;
    if (event.kind == history::EventKind::Hint) {
      // A hint while the attempt is open comes after its evidence.
      if (!state.open) state.hinted = true;
      continue;
    }
    if (state.open) {
      state.open = !right;
      continue;
    }
    attempts.push_back({event.exerciseId, *skill, right, state.hinted, event.diagnosis});
    state.open = !right;
    state.hinted = false;
  }
  return attempts;
}

// Not fitted to pupils yet, like the other skills': choosing the unknowns
// is the step most pupils manage, translating the one research finds they
// do worst, so it starts lower and is learnt more slowly.
ProblemMastery::ProblemMastery()
    : SkillTraces({{
          {0.40, 0.15, 0.25, 0.10},  // choose_unknowns
          {0.20, 0.12, 0.15, 0.10},  // translate_sentence
          {0.30, 0.15, 0.20, 0.10},  // answer_question
      }}) {}

ProblemMastery TraceProblems(const std::vector<history::Event>& eventsInOrder) {
  ProblemMastery mastery;
  for (const ProblemAttempt& attempt : ProblemFirstAttempts(eventsInOrder)) {
    mastery.Observe(attempt);
  }
  return mastery;
}

}  // namespace mastery
