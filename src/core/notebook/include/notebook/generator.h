// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Draws the systems of the whole chapter for the notebook: integer and
// fractional solutions, textbook forms, a coefficient ±1 that invites
// substitution, and about one system in six with no solution or infinitely
// many. Each equation is written as a textbook would, and reads back through
// the notebook's reader to the drawn equation.
#pragma once

#include "notebook/linear.h"

#include <random>
#include <string>

namespace notebook {

enum class DrawnKind {
  IntegerSolution,
  FractionalSolution,
  TextbookForm,
  UnitCoefficient,
  NoSolution,
  InfinitelyMany,
};

struct DrawnSystem {
  DrawnKind kind = DrawnKind::IntegerSolution;
  std::string first;
  std::string second;
  Linear firstLine;
  Linear secondLine;
};

/// Draws one system of the level "Seconde : tous les systèmes".
DrawnSystem DrawSecondeSystem(std::mt19937& random);

/// Draws one system of the given kind.
DrawnSystem DrawSystemOfKind(DrawnKind kind, std::mt19937& random);

}  // namespace notebook
