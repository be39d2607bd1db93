// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The judge of the answer sentence: after the couple, the pupil answers the
// question in words. The sentence is right when it gives each quantity's
// value with a unit of its kind (120 centimes are 1,20 €), tied to the
// quantity by the statement's words or by its unit, or, for a system with no
// solution or infinitely many, when it says so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "problems/problem.h"

namespace problems {

enum class AnswerMistake {
  None,
  Empty,            ///< nothing written
  Missing,          ///< a quantity has no value in the sentence
  Unnamed,          ///< a value given without saying which quantity it is
  MissingUnit,      ///< "1,20" for a price
  WrongUnit,        ///< a unit of another kind, or the right number in the wrong unit
  NotWhole,         ///< 12,5 élèves
  Negative,         ///< a negative length, age, price…
  WrongValue,       ///< a value the statement does not give
  NoSolutionGiven,  ///< values given for a system with no solution
  InfiniteGiven,    ///< values given for a system with infinitely many
  WrongKind,        ///< "pas de solution" for a problem that has one, or the other way round
};

/// The mistake's stable key ("not_whole", "wrong_unit"…) for the record.
const char* AnswerMistakeKey(AnswerMistake mistake);

struct AnswerVerdict {
  bool right = false;
  AnswerMistake mistake = AnswerMistake::None;
  int quantity = -1;  ///< the quantity the mistake is about, or -1
  std::string message;
};

AnswerVerdict JudgeAnswer(const Problem& problem, std::string_view sentence);

/// The check of the couple in the statement's words, one line for each
/// relation: its sentence quoted, then both sides computed with the values,
/// "« On compte aussi 68 pattes » : 2 × 10 + 4 × 12 = 68.". Empty when the
/// system has no solution or infinitely many.
std::vector<std::string> CoupleCheck(const Problem& problem);

}  // namespace problems
