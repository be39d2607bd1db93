// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A problem's steps in the pupil's history, as the guided rows are: its
// start with the statement's system, each first and later attempt at a step
// with what was typed, the hints asked and the final "Bravo !".
#pragma once

#include <QString>
#include <vector>

#include "problems/hints.h"
#include "problems/problem.h"
#include "storage/event.h"

namespace shell {
class Window;
}

namespace probleme {

class ProblemRecord {
 public:
  explicit ProblemRecord(shell::Window& form) : form_(form) {}

  void Start(const problems::Problem& problem);
  /// An attempt at a step; `mistake` is the judge's stable key.
  void Step(problems::Skill skill, bool right, const char* mistake, const QString& typed);
  void Hint(problems::Skill skill, int level);
  void Bravo();

 private:
  shell::Window& form_;
};

}  // namespace probleme
