// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A sheet of word problems to solve on paper: each statement with room to
// work under it, then the teacher's key (the choice of unknowns, the system,
// its solution line by line in the sheet's method, the answer in a sentence).
#pragma once

#include <QString>
#include <vector>

#include "history/event.h"
#include "problems/problem.h"
#include "render/worksheet.h"

class QPagedPaintDevice;

namespace mastery {
class ProblemMastery;
}

namespace render {

/// The problems drawn from the bank for the options' seed and count: the
/// same seed, the same problems.
std::vector<problems::Problem> SheetProblems(const WorksheetOptions& options);

/// The problems of a sheet made for one pupil (options.pupil), drawn from
/// the seed and the pupil's name: the pupil's weakest problem skill still to
/// work on on every other problem, the next ones in turn between
/// (mastery::ProblemStresses); the bank's order when there is none.
std::vector<problems::Problem> PupilSheetProblems(const WorksheetOptions& options,
                                                  const mastery::ProblemMastery& mastery);

/// A problem sheet made for one pupil, and what to tell the teacher.
struct PupilProblemSheet {
  WorksheetOptions options;  ///< with the pupil's name as last written
  std::vector<problems::Problem> problems;
  /// False when the record holds no problem's step: the notice says so.
  bool fromRecord = false;
  QString notice;
};
PupilProblemSheet ProblemSheetForPupil(WorksheetOptions options, const QString& name,
                                       const std::vector<history::Event>& events);

/// The key of one problem: the worked key, with the system solved in the
/// options' method between the system and the answer.
std::vector<QString> ProblemKeyLines(const problems::Problem& problem, notebook::Method method);

/// The title a problem sheet takes unless the teacher gives another.
inline const QString kProblemSheetTitle = QStringLiteral("Problèmes — systèmes d'équations");

/// Paints the sheet of `list` on the device (a PDF or a printer); false when
/// painting could not start.
bool PaintProblemSheet(const WorksheetOptions& options, const std::vector<problems::Problem>& list,
                       QPagedPaintDevice& device);

/// Paints several sheets on one device as render::PaintWorksheets does:
/// every sheet's pupil pages, each sheet numbered apart and (printed on both
/// sides) beginning a sheet of paper, then the keys of those with one, in
/// the same order. Returns the pages painted, summed; none when painting
/// could not start.
WorksheetPages PaintProblemSheets(const std::vector<PupilProblemSheet>& sheets,
                                  QPagedPaintDevice& device);

/// The same sheets in one PDF file at path; false with the French reason
/// otherwise (nothing left at path).
bool WriteProblemSheetsPdf(const std::vector<PupilProblemSheet>& sheets, const QString& path,
                           QString* error);

/// Writes the sheet of `list` (the teacher's problems first, then drawn ones)
/// at path; false with the French reason otherwise.
bool WriteProblemSheetPdf(const WorksheetOptions& options,
                          const std::vector<problems::Problem>& list, const QString& path,
                          QString* error);

}  // namespace render
