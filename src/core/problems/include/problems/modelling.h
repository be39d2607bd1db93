// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The judge of the modelling: which quantity the pupil calls x and which y,
// then each equation the pupil writes for the system. An equation is right
// when it is one of the statement's relations (any nonzero multiple, in any
// arrangement) under the pupil's own choice of unknowns. A wrong one is
// compared with the mistakes pupils make, rebuilt from the relations' terms,
// and the message names the sentence of the statement, never the equation.
#pragma once

#include <array>
#include <string>

#include "notebook/linear.h"
#include "problems/problem.h"

namespace problems {

enum class ModellingMistake {
  None,               ///< the equation is right
  SameUnknown,        ///< x and y chosen for the same quantity
  Reversed,           ///< a comparison read backwards: 6 E = P for "six fois plus d'élèves"
  Swapped,            ///< x used for the quantity chosen as y, and y for x
  TotalAsDifference,  ///< the parts of a total subtracted
  WrongCoefficient,   ///< a number that goes with the other quantity
  UnitMixed,          ///< cents added to euros, minutes multiplied by km/h
  PercentAsWhole,     ///< 15 % written 15
  AlreadyWritten,     ///< the sentence an earlier line already translates
  Combined,           ///< follows from both sentences: the system is solved before it is written
  Unrelated,          ///< none of the above
};

/// The mistake's stable key ("reversed", "unit_mixed"…) for the record.
const char* ModellingMistakeKey(ModellingMistake mistake);

struct ModellingVerdict {
  bool right = false;
  ModellingMistake mistake = ModellingMistake::None;
  /// The relation the line translates, or the one its mistake was made on;
  /// -1 when none.
  int relation = -1;
  std::string message;  ///< French, in the statement's words
};

/// The pupil's choice of unknowns: any two different quantities.
ModellingVerdict JudgeChoice(const Problem& problem, Choice choice);

/// One equation of the system as the pupil wrote it. `written` says which
/// relations the lines already accepted translate.
ModellingVerdict JudgeEquation(const Problem& problem, Choice choice, const notebook::Linear& line,
                               std::array<bool, 2> written = {false, false});

/// «\u00a0sentence\u00a0», as every message quotes the statement.
std::string Quoted(const std::string& sentence);

}  // namespace problems
