// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The three levels of help on a page: the method, help on this system at the
// point the pupil has reached, and a possible next line (which the pupil
// still types). The help follows the teacher's method when one is set, else
// the method the pupil's lines show, else, before the first line, the one
// that suits the system. Every proposed line follows from the system, so
// following the third level line after line reaches the conclusion.
#pragma once

#include "notebook/judge.h"

#include <string>

namespace notebook {

/// The method the help follows on this page.
Method PlannedMethod(const Page& page);

/// The line the third level proposes, exactly as it could be typed; empty on
/// a finished page.
std::string NextLine(const Page& page);

/// The help of level 1, 2 or 3 (other levels read as the nearest one).
std::string Hint(const Page& page, int level);

}  // namespace notebook
