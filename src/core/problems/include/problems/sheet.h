// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What a printed sheet needs of a problem besides its statement: the worked
// key, line by line, for the teacher's copy.
#pragma once

#include <string>
#include <vector>

#include "problems/problem.h"

namespace problems {

/// The key of the problem solved with the given choice of unknowns: the
/// choice, the system, its solution, the check of the couple in the
/// statement's words and the answer sentence.
std::vector<std::string> WorkedKey(const Problem& problem, Choice choice = {});

}  // namespace problems
