// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The three skills of a problem (choosing the unknowns, translating a
// sentence into an equation, answering the question), traced from the steps
// the problem window records as the notebook's skills are: the first answer
// of each attempt at a step is the evidence, a hint before it makes it helped.
#pragma once

#include "history/event.h"
#include "mastery/mastery.h"
#include "mastery/skill_traces.h"
#include "problems/hints.h"

#include <array>
#include <random>
#include <string>
#include <vector>

namespace mastery {

/// The first answer of one attempt at a problem's step. The system's two
/// equations are two attempts at translating: each line counts once.
struct ProblemAttempt {
  std::string exerciseId;
  problems::Skill skill = problems::Skill::ChooseUnknowns;
  bool right = false;
  bool hintBefore = false;
  std::string diagnosis;
};

/// From the events in the order they happened: Answer events on a step's
/// row open an attempt, which the accepted answer closes (the refusals in
/// between are the same attempt, corrected); Hint events on a step's row
/// mark the next attempt at it as helped.
std::vector<ProblemAttempt> ProblemFirstAttempts(const std::vector<history::Event>& events);

class ProblemMastery
    : public SkillTraces<problems::Skill, static_cast<std::size_t>(problems::kSkillCount)> {
 public:
  ProblemMastery();
  void Observe(const ProblemAttempt& attempt) {
    Record(attempt.skill, attempt.right, attempt.hintBefore, attempt.exerciseId);
  }
};

ProblemMastery TraceProblems(const std::vector<history::Event>& eventsInOrder);

/// Whether the problem asks for the skill's harder case: a sentence that
/// compares the two quantities ("six fois plus", the one most often written
/// backwards) to translate; an answer that says more than two values (no
/// solution, infinitely many, which tariff is cheaper) to answer. Choosing
/// the unknowns has no harder case: any choice is right.
bool ProblemStresses(const problems::Problem& problem, problems::Skill skill);

/// The adapted draw of a problem: a template of the bank that stresses the
/// weakest skill still to work on, or any template when there is none;
/// drawn with `random`, so that a seed gives the same problem again.
problems::Problem DrawProblemFor(const ProblemMastery& mastery, std::mt19937_64& random);

}  // namespace mastery
