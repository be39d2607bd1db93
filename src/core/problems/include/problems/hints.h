// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Hints for each step of a problem, in three levels like the rest of the
// program: the method, then the sentence of the statement to work on now with
// the words that name the quantities marked, then one possible answer. And
// the three skills a problem trains, named for the mastery.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "problems/problem.h"

namespace problems {

enum class Step {
  ChooseUnknowns,
  WriteEquation,  ///< each of the two lines of the system
  Answer,         ///< the answer sentence, after the couple
};

enum class Skill {
  ChooseUnknowns,     ///< choisir les inconnues
  TranslateSentence,  ///< traduire une phrase en équation
  AnswerQuestion,     ///< répondre à la question
};
inline constexpr int kSkillCount = 3;

/// The stable key of a skill ("choose_unknowns"…), for files and exports.
const char* SkillKey(Skill skill);
/// The skill's French name: "Choisir les inconnues"…
const char* SkillName(Skill skill);
/// The skill a step's first attempt is evidence for.
Skill SkillOf(Step step);

/// A part of a hint's text that names a quantity: the panel underlines it.
struct Marked {
  std::size_t begin = 0;  ///< in bytes, in Hint::text
  std::size_t end = 0;
  int quantity = 0;
};

struct Hint {
  std::string text;
  std::vector<Marked> marked;
};

/// The hint of the given level (1 to 3; smaller counts as 1, larger as 3)
/// for the step. `written` says which relations the accepted lines already
/// translate, so that the hint is about the next one.
Hint ProblemHint(const Problem& problem, Choice choice, Step step, int level,
                 std::array<bool, 2> written = {false, false});

/// The relation written with x and y as the statement says it:
/// "x = 6y", "2x + 4y = 94", "0,45x + 0,3y = 300".
std::string EquationText(const Relation& relation, Choice choice);

}  // namespace problems
