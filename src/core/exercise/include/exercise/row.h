// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The rows of the guided solution, in the order they open. The window, the
// diagnoses, the hints and the record of a session all name a step by its row.
#pragma once

namespace exercise {

enum class Row {
  None,            ///< no exercise drawn yet
  Multipliers,     ///< the multipliers (co1, co2), validated by "continuer"
  FirstEquation,   ///< the first rewritten equation (rep)
  SecondEquation,  ///< the second rewritten equation (rep)
  Operation,       ///< subtract or add, the choice of RG1
  Column,          ///< the three combined numbers (fe1, fe2, fe3)
  Division,        ///< the division that gives the remaining unknown (fe4)
  Value,           ///< its value (fe5)
  Equation,        ///< the equation to substitute into, the choice of RG2
  Transpose,       ///< the term that changes side (fe6)
  Sum,             ///< the sum under the chosen equation (fe7)
  SecondDivision,  ///< the division that gives the other unknown (fe8)
  SecondValue,     ///< its value (fe9)
  Couple,          ///< the couple (couple); stays open after "Bravo !"
};

/// How many rows there are, None included: an array indexed by Row has this size.
inline constexpr int kRowCount = static_cast<int>(Row::Couple) + 1;

/// The step's name in French, as a teacher reads it in the record of a
/// session ("les multiplicateurs", "la colonne", ...).
const char* RowName(Row row);

/// The step's stable key ("multipliers", "column", ...), the same in every
/// database and export whatever the wording of RowName; RowFromKey reads it
/// back (Row::None for a key it does not know).
const char* RowKey(Row row);
Row RowFromKey(const char* key);

}  // namespace exercise
