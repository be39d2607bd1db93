// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The worked key of any system of the chapter, by substitution or by
// combination, written line by line as a pupil writes it in the notebook:
// exact fractions in lowest terms, "×" for a product, brackets where a
// substitution leaves them. Every line is one the notebook accepts, so a
// printed key never contradicts what the pupil sees on screen; each carries
// a short sentence saying what was done and, for a system with no solution
// or infinitely many, why.
#pragma once

#include "notebook/judge.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace documents {

struct KeyLine {
  /// What the line does, in one French sentence ("On isole y dans la
  /// première équation.").
  std::string comment;
  /// The line itself, as it can be typed into the notebook.
  std::string line;
};

struct MethodSolution {
  notebook::Method method = notebook::Method::Substitution;
  notebook::Solution solution;
  /// In order; the last one is the conclusion.
  std::vector<KeyLine> lines;
};

/// The worked key of the system in `method` (Substitution or Combinaison;
/// any other reads as the one that suits the system: substitution when an
/// unknown has coefficient ±1). nullopt with the French reason when either
/// equation is not one of the chapter.
std::optional<MethodSolution> SolveInMethod(std::string_view first, std::string_view second,
                                            notebook::Method method, std::string* refusal);

/// The method's name as the sheet and the command line write it:
/// "substitution" or "combinaison".
const char* MethodWord(notebook::Method method);

}  // namespace documents
