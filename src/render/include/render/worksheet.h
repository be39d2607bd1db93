// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Worksheets: a sheet of systems to solve on paper, with the worked answer
// key in Duvara's own steps and notation, written as PDF or sent to a printer.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "exercise/exercise.h"
#include "exercise/levels.h"
#include "notebook/judge.h"

class QPagedPaintDevice;

namespace mastery {
class Mastery;
enum class NotebookSkill;
}  // namespace mastery

namespace render {

/// The longest title printed whole (in characters); a longer one is cut.
inline constexpr int kWorksheetTitleMax = 120;
/// The most systems on one sheet.
inline constexpr int kWorksheetMax = 40;

/// The room left under each system for the pupil's work.
enum class WorkSpace {
  Compact,  ///< about 5 cm, two columns
  Normal,   ///< about 9 cm, two columns
  Large,    ///< one system across the page, half a page each (about 13 cm)
};

/// "compact", "normal", "large": the words of the command line.
std::optional<WorkSpace> WorkSpaceFromWord(const QString& word);
QString WorkSpaceWord(WorkSpace space);

struct WorksheetOptions {
  /// How many systems on the sheet, 1 to 40: the typed ones first, then
  /// systems drawn at the level.
  int count = 10;
  exercise::Level level = exercise::kDefaultLevel;
  /// The same seed and level give the same sheet.
  std::uint64_t seed = 0;
  bool withKey = true;
  QString title = QStringLiteral("Systèmes d'équations — méthode de combinaison");
  WorkSpace space = WorkSpace::Normal;
  /// The teacher's own systems (read by exercise::ReadSystem), first on the sheet.
  std::vector<exercise::Exercise> typed;
  /// At seconde, the teacher's own systems as written, read by the
  /// notebook's reader (any textbook form, no solution or infinitely many),
  /// first on the sheet in place of `typed`.
  std::vector<std::pair<QString, QString>> typedSeconde;
  /// Each system of the key with the plot of its two lines.
  bool plotsInKey = false;
  /// Printed on both sides of the paper: the pupil's pages are made even in
  /// number (an empty page added when needed), so that the key, which the
  /// teacher keeps, starts on a sheet of its own.
  bool twoSided = true;
  /// A pupil's name printed on the name line (a sheet made for one pupil).
  QString pupil;
  /// The level "Seconde : tous les systèmes" instead of `level`: the systems
  /// drawn after the typed ones are the whole chapter's (fractions, textbook
  /// forms, no solution or infinitely many), and the key is written line by
  /// line as in the notebook.
  bool seconde = false;
  /// The key's method, in the notebook's lines. Libre keeps the guided
  /// window's steps on levels 1 to 3 and, at seconde, takes for each system
  /// the method that suits it.
  notebook::Method keyMethod = notebook::Method::Libre;
  /// At seconde, a sheet made for one pupil: the notebook's skills to work
  /// on, weakest first, which the drawn systems stress in turn
  /// (mastery::SkillForSheetDraw); empty, the level's usual mix.
  std::vector<mastery::NotebookSkill> notebookSkills;
};

/// "Seconde : tous les systèmes" or the name of options.level.
QString WorksheetLevelName(const WorksheetOptions& options);
/// The level as a sentence names it after "au niveau": "seconde" or its number.
QString WorksheetLevelWord(const WorksheetOptions& options);

/// The title of a sheet whose title was not chosen: it names the key's method.
QString DefaultWorksheetTitle(const WorksheetOptions& options);

/// The systems of the sheet: the typed ones, then the drawn ones.
std::vector<exercise::Exercise> WorksheetSystems(const WorksheetOptions& options);

/// The systems of a sheet made for one pupil (options.pupil): the typed ones,
/// then systems drawn at options.level that stress the pupil's weakest
/// skills (mastery::WeakestSkills), the weakest on every other one; plain
/// systems of the level when nothing is known of the pupil. Drawn
/// from the seed and the pupil's name: the same seed, name and record give
/// the same sheet, two pupils with the same record different systems.
std::vector<exercise::Exercise> PupilWorksheetSystems(const WorksheetOptions& options,
                                                      const mastery::Mastery& mastery);

/// The two equations of each system as the sheet prints them: at seconde,
/// those after the typed ones are drawn from the seed (and the pupil's
/// name and options.notebookSkills, for a sheet made for one pupil) in
/// place of `systems`, which then only count them.
std::vector<std::pair<QString, QString>> WorksheetEquations(
    const WorksheetOptions& options, const std::vector<exercise::Exercise>& systems);

/// The seed of a sheet made for one pupil: the sheet's seed and the pupil's
/// name (stable from one run and machine to the next).
std::uint64_t PupilSheetSeed(std::uint64_t seed, const QString& pupil);

/// One sheet of several in one file: its options (its pupil, its level) and
/// its systems.
struct PupilSheet {
  WorksheetOptions options;
  std::vector<exercise::Exercise> systems;
};

/// The pages the sheet takes: the pupil's (an empty one counted) and the key's.
struct WorksheetPages {
  int pupil = 0;
  int blank = 0;
  int key = 0;
};

/// Paints the sheet of `systems` (chosen elsewhere: drawn, typed, or picked
/// for one pupil) and its answer key, on pages of its own, on a PDF writer
/// or a printer, starting on the device's current page. options.count,
/// options.typed and the seed are not read here, except the seed for the
/// footer. Returns the pages painted; none when painting could not start.
WorksheetPages PaintWorksheet(const WorksheetOptions& options,
                              const std::vector<exercise::Exercise>& systems,
                              QPagedPaintDevice& device);
/// The same with the options' own systems.
WorksheetPages PaintWorksheet(const WorksheetOptions& options, QPagedPaintDevice& device);

/// Paints several sheets on one device: every sheet's pupil pages, each
/// sheet numbered apart and (printed on both sides) beginning a sheet of
/// paper, then the keys of those with one, in the same order. Returns the
/// pages painted, summed.
WorksheetPages PaintWorksheets(const std::vector<PupilSheet>& sheets, QPagedPaintDevice& device);

/// Writes the sheet as an A4 PDF file. On failure returns false with a French
/// sentence in *error and leaves no file (not even a partial one) at path;
/// a file already there is replaced only once the new one is complete. The
/// same options give the same bytes.
/// Needs a QGuiApplication for its fonts, but no display: the offscreen
/// platform will do.
bool WriteWorksheetPdf(const WorksheetOptions& options, const QString& path, QString* error);
/// The same with systems chosen elsewhere (one pupil's sheet).
bool WriteWorksheetPdf(const WorksheetOptions& options,
                       const std::vector<exercise::Exercise>& systems, const QString& path,
                       QString* error);

/// The same with several sheets in one file (PaintWorksheets); the first
/// sheet's seed makes the file's bytes reproducible.
bool WriteWorksheetsPdf(const std::vector<PupilSheet>& sheets, const QString& path, QString* error);

/// A list of typed systems, one a line ("3x-2y=7 ; 5x+3y=-9"), or a line
/// holding one equation followed by a line holding the other; blank lines
/// and what follows "#" are left out.
struct SystemListReading {
  /// At levels 1 to 3: the systems as the guided window reads them.
  std::vector<exercise::Exercise> systems;
  /// At every level: the two equations of each system as written.
  std::vector<std::pair<QString, QString>> written;
  /// Empty when every line is read; else the French sentence naming the line.
  QString refusal;
  /// The line at fault, from 1; 0 when none.
  int line = 0;
};
/// `seconde`: each system is read by the notebook's reader, which takes
/// every system of the chapter; else by the guided window's, with its refusals.
SystemListReading ReadSystemList(const QString& text, bool seconde = false);
/// How many of the teacher's systems the options put first on the sheet.
int TypedCount(const WorksheetOptions& options);

}  // namespace render
