// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A sheet of word problems to solve on paper: each statement with room to
// work under it, then the teacher's key (the choice of unknowns, the system,
// its solution line by line in the sheet's method, the answer in a sentence).
#pragma once

#include <QString>
#include <vector>

#include "problems/problem.h"
#include "render/worksheet.h"

class QPagedPaintDevice;

namespace render {

/// The problems drawn from the bank for the options' seed and count: the
/// same seed, the same problems.
std::vector<problems::Problem> SheetProblems(const WorksheetOptions& options);

/// The key of one problem: the worked key, with the system solved in the
/// options' method between the system and the answer.
std::vector<QString> ProblemKeyLines(const problems::Problem& problem, notebook::Method method);

/// The title a problem sheet takes unless the teacher gives another.
inline const QString kProblemSheetTitle = QStringLiteral("Problèmes — systèmes d'équations");

/// Paints the sheet of `list` on the device (a PDF or a printer); false when
/// painting could not start.
bool PaintProblemSheet(const WorksheetOptions& options, const std::vector<problems::Problem>& list,
                       QPagedPaintDevice& device);

/// Writes the sheet of `list` (the teacher's problems first, then drawn ones)
/// at path; false with the French reason otherwise.
bool WriteProblemSheetPdf(const WorksheetOptions& options,
                          const std::vector<problems::Problem>& list, const QString& path,
                          QString* error);

}  // namespace render
