// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Word problems in the window: the statement above the notebook's page, the
// choice of x and y, the system written on the page's first lines and judged
// against the statement, the solving left to the notebook, then the answer
// in a sentence. The problem's session holds the state; this shows it.
#pragma once

#include <optional>

#include "problems/problem.h"

namespace shell {
class Window;
}

namespace probleme {

/// Builds `actionProbleme` and `actionSaisirProbleme` and their places in
/// the menu, after the notebook's commands.
void InstallProblems(shell::Window& form);

/// Starts this problem in the notebook, at the choice of the unknowns.
void OpenProblem(shell::Window& form, problems::Problem problem);

/// "Saisir un problème…": the teacher's dialog, then the problem typed.
void AskForProblem(shell::Window& form);

}  // namespace probleme
