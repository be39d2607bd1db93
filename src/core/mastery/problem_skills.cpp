// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "mastery/problem_skills.h"

#include "problems/bank.h"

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

// Not fitted to pupils yet, like the other skills': taken in the published
// ranges they use (docs/mastery.md). Choosing the unknowns is the step most
// pupils manage, and any choice is right: the highest start and chance.
// Translating a sentence is the one research finds they do worst: the
// lowest start, the slowest learning, and little chance of an equation
// right by luck.
ProblemMastery::ProblemMastery()
    : SkillTraces({{
          {0.35, 0.15, 0.25, 0.10},  // choose_unknowns
          {0.20, 0.10, 0.15, 0.10},  // translate_sentence
          {0.30, 0.15, 0.20, 0.10},  // answer_question
      }}) {}

ProblemMastery TraceProblems(const std::vector<history::Event>& eventsInOrder) {
  ProblemMastery mastery;
  for (const ProblemAttempt& attempt : ProblemFirstAttempts(eventsInOrder)) {
    mastery.Observe(attempt);
  }
  return mastery;
}

bool ProblemStresses(const problems::Problem& problem, problems::Skill skill) {
  switch (skill) {
    case problems::Skill::ChooseUnknowns:
      return true;
    case problems::Skill::TranslateSentence:
      for (const problems::Relation& relation : problem.relations) {
        if (relation.kind == problems::RelationKind::Comparison) return true;
      }
      return false;
    case problems::Skill::AnswerQuestion:
      break;
  }
  return problem.kind != notebook::SolutionKind::One || !problem.conclusion.empty();
}

problems::Problem DrawProblemFor(const ProblemMastery& mastery, std::mt19937_64& random) {
  const std::vector<problems::Template>& bank = problems::Bank();
  const std::vector<problems::Skill> weak = mastery.ToWork(1);
  // The templates whose problems stress the skill: what a template asks
  // for is the same whatever numbers are drawn in it.
  std::vector<const problems::Template*> fit;
  for (const problems::Template& each : bank) {
    if (weak.empty() || ProblemStresses(problems::Draw(each, 0), weak[0])) fit.push_back(&each);
  }
  if (fit.empty()) {
    for (const problems::Template& each : bank) fit.push_back(&each);
  }
  const problems::Template& chosen =
      *fit[std::uniform_int_distribution<std::size_t>(0, fit.size() - 1)(random)];
  return problems::Draw(chosen, random());
}

}  // namespace mastery
