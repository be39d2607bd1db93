// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// One pupil's work on one problem, step by step: the choice of unknowns, the
// two lines of the system, the solving (done by the notebook on the pupil's
// own lines), then the answer sentence. The window only shows this state and
// forwards what the pupil typed; the first attempt at each step is kept for
// the mastery of the problem's three skills.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "notebook/linear.h"
#include "problems/answer.h"
#include "problems/hints.h"
#include "problems/modelling.h"
#include "problems/problem.h"

namespace problems {

enum class Phase {
  ChooseUnknowns,
  WriteSystem,  ///< the first two accepted lines
  Solve,        ///< the notebook's work, on the pupil's system
  Answer,
  Done,  ///< the right answer sentence was given
};

/// The first attempt at a step, as evidence for its skill.
struct SkillAttempt {
  Skill skill = Skill::ChooseUnknowns;
  bool right = false;
  std::string mistake;      ///< the mistake's key, "none" when right
  bool hintBefore = false;  ///< a hint was asked at this step before the attempt
};

class ProblemSession {
 public:
  explicit ProblemSession(Problem problem);

  const Problem& problem() const { return problem_; }
  Phase phase() const { return phase_; }
  Choice choice() const { return choice_; }
  /// The pupil's accepted lines, in the order written (at most two).
  const std::vector<notebook::Linear>& system() const { return system_; }

  /// The unknowns; accepted ones open the system. Refused out of its phase.
  ModellingVerdict ChooseUnknowns(Choice choice);
  /// One line of the system, judged under the pupil's choice.
  ModellingVerdict WriteEquation(const notebook::Linear& line);
  /// One line as typed: read as the notebook reads it (an unreadable line is
  /// refused with the reader's reason and is no attempt), then judged.
  ModellingVerdict WriteEquation(std::string_view typed);
  /// The accepted lines as typed, for the notebook's page on the pupil's
  /// own system (empty texts for lines given as equations).
  const std::vector<std::string>& systemText() const { return systemText_; }
  /// The notebook reached the conclusion on the pupil's system.
  void Solved();
  /// The answer sentence; a right one finishes the problem.
  AnswerVerdict Answer(std::string_view sentence);

  /// The next level of help for the current step (1, then 2, then 3, then 3 again).
  Hint NextHint();

  /// The first attempt at each step, in the order made.
  const std::vector<SkillAttempt>& attempts() const { return attempts_; }

 private:
  void Record(Skill skill, bool right, const char* mistake);

  Problem problem_;
  Phase phase_ = Phase::ChooseUnknowns;
  Choice choice_;
  std::array<bool, 2> written_ = {false, false};
  std::vector<notebook::Linear> system_;
  std::vector<std::string> systemText_;
  std::string pendingText_;  ///< the typed text of the line being judged
  int hintLevel_ = 0;        ///< the last level given at the current step
  bool attempted_ = false;   ///< the current step had its first attempt
  std::vector<SkillAttempt> attempts_;
};

}  // namespace problems
