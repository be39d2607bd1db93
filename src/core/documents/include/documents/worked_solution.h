// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The whole solution of a system by combination, step by step, exactly as a
// pupil who follows Duvara writes it: every text is the one the window's
// checks accept, so a printed answer key never contradicts the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exercise/exercise.h"
#include "exercise/steps.h"
#include "exercise/strategy.h"
#include "exercise/texts.h"

namespace exercise {

struct WorkedSolution {
  /// The system with the chosen multipliers, operation and remaining unknown
  /// written in, as the window holds it once the column is validated.
  Exercise exercise;
  Strategy strategy;

  // --- Multipliers ----------------------------------------------------------
  /// One sentence per multiplied equation, as its row reads once accepted
  /// ("Je multiplie la première équation par 3."); "Je ne multiplie aucune
  /// équation." when neither is.
  std::vector<std::string> multiplierLines;
  /// Why these multipliers: what the coefficients of the cancelled unknown
  /// become and why adding or subtracting makes it disappear.
  std::string reason;

  // --- Rewritten system -----------------------------------------------------
  std::string firstEquation;   ///< RewrittenText(ex, 1)
  std::string secondEquation;  ///< RewrittenText(ex, 2)
  /// "Je soustrais membre à membre." or "J'additionne membre à membre."
  std::string operation;

  // --- The column -----------------------------------------------------------
  ColumnTexts column;
  std::string columnX;    ///< coefficient of x of the result ("0")
  std::string columnY;    ///< coefficient of y with its sign ("+11", "+0")
  std::string columnRhs;  ///< right-hand side of the result ("33")

  // --- The combined equation and the first unknown --------------------------
  std::string combined;      ///< CombinedText, its ten spaces included
  std::string unknownLabel;  ///< " x" or " y": the unknown that remains
  /// False when the remaining coefficient is 1 or -1: the window skips the
  /// division row then.
  bool hasDivision = true;
  std::string division;  ///< QuotientText(R, C), empty without a division
  std::string value;     ///< FirstValueText
  /// False when the remaining coefficient is 1: the combined equation
  /// ("y=-7") already gives the value, which the key does not write again.
  bool hasValue = true;

  // --- Substitution into equation 1 -----------------------------------------
  int equationIndex = 0;         ///< 0: the first equation of the system
  std::string substitutionItem;  ///< the item of the choice of equation
  std::string substitutedHead;   ///< the equation before the multiplication sign
  std::string substituted;       ///< SubstitutedText: the three spaces hold the sign
  std::string unknownEquation;   ///< UnknownEquationText ("3x=-9")
  std::string transpose;         ///< TransposeAnswer ("+15")
  std::string unknownTerm;       ///< UnknownTermText ("3x=")
  std::string sum;               ///< SubstitutedSum as text ("6")
  std::string soughtLabel;       ///< " x=" or " y="
  /// False when the other unknown's coefficient in the chosen equation is 1
  /// or -1: the window goes straight from the sum to the value then.
  bool hasSecondDivision = true;
  std::string secondDivision;  ///< QuotientText(U, sum), empty without a division
  std::string secondValue;     ///< the value of the other unknown
  /// False when that coefficient is 1: the sum row ("x=7") already gives the
  /// value, and the window asks for it no second time.
  bool hasSecondValue = true;
  std::string couple;  ///< CoupleText ("(2;-3)")
};

/// The worked solution of the system of ex (a1 … c2, xsol, ysol; its
/// multipliers and flags are ignored), following ChooseStrategy. Needs a
/// system with nonzero coefficients, as every drawn or accepted one has.
WorkedSolution SolveByCombination(const Exercise& ex);

}  // namespace exercise
