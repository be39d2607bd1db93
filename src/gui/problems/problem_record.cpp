// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "probleme/problem_record.h"

#include <utility>

#include "pupils/pupil_store.h"
#include "shell/window.h"

namespace probleme {

void ProblemRecord::Start(const problems::Problem& problem) {
  // The model as the statement's order of quantities writes it, so that the
  // history names the problem whichever x and y the pupil then chooses.
  const problems::Choice asStated;
  form_.pupilStore()->StartDrawn(problems::EquationText(problem.relations[0], asStated) + " ; " +
                                     problems::EquationText(problem.relations[1], asStated),
                                 history::kProblemStart);
}

void ProblemRecord::Step(problems::Skill skill, bool right, const char* mistake,
                         const QString& typed) {
  form_.pupilStore()->Answer(problems::SkillKey(skill),
                             right ? storage::Verdict::Accepted : storage::Verdict::Mistake,
                             right ? std::string() : std::string(mistake), typed);
}

void ProblemRecord::Hint(problems::Skill skill, int level) {
  form_.pupilStore()->Hint(problems::SkillKey(skill), level);
}

void ProblemRecord::Bravo() {
  form_.pupilStore()->Bravo();
}

}  // namespace probleme
