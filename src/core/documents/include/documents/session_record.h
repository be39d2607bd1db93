// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The record of a session: what each exercise was, how long it took, where
// the pupil was refused, which hints they asked for and whether they reached
// "Bravo !". The window feeds it; the teacher reads it in "Bilan de la séance"
// or in a spreadsheet. Times are passed in, so the record reads no clock, nor
// the time zone: whoever writes a time says which offset it had then.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise.h"
#include "exercise/levels.h"
#include "exercise/row.h"

namespace exercise {

/// Why an answer was refused: a mathematical mistake, or a right answer
/// refused only for how it was written (spaces, "8" for "+8", an empty box).
/// A step where most refusals are of the second kind is not a hard step.
enum class Refusal { Mistake, Writing };

/// What happened at one step of one exercise.
struct StepRecord {
  int mistakes = 0;
  int writings = 0;
  /// One diagnosis kind per refusal, in order ("" when none was given).
  std::vector<std::string> diagnoses;
  int hints = 0;
  int refusals() const { return mistakes + writings; }
};

/// What a refusal counted on no guided step was at: a line of the notebook
/// (a problem's solving lines among them), or a step of a problem of its own.
enum class LineStep { Lines, Unknowns, Equations, Answer };
inline constexpr int kLineStepCount = 4;
/// "lignes du cahier" ("lignes de la résolution" in a problem), "choix des
/// inconnues", "équations du système", "phrase de réponse".
const char* LineStepName(LineStep step, bool problem);

struct ExerciseRecord {
  /// The system (a1 … c2, xsol, ysol).
  Exercise system;
  /// The system as written, for one the guided window cannot hold (a page
  /// of the notebook, with fractions or in a textbook's form): shown instead
  /// of `system`, its refused lines and hints counted on no step.
  std::string written;
  /// The level it was drawn at; nothing for a system the teacher typed.
  std::optional<Level> level;
  /// Drawn for the pupil ("Adapté à l'élève"), `level` being the one the
  /// draw used.
  bool adapted = false;
  /// Milliseconds since 1970-01-01 UTC.
  std::int64_t startMs = 0;
  /// When "Bravo !" was reached or the exercise was left for another one;
  /// nothing while it is still being solved.
  std::optional<std::int64_t> endMs;
  bool bravo = false;
  /// Indexed by Row.
  std::array<StepRecord, kRowCount> steps{};
  /// A word problem: its lines are the solving of the system it set up.
  bool problem = false;
  /// How the record names an exercise drawn at none of the guided levels
  /// ("Seconde : tous les systèmes", "Lecture graphique"); empty otherwise.
  std::string drawnAs;
  /// What steps[Row::None] counts, by LineStep.
  std::array<StepRecord, kLineStepCount> lineSteps{};
};

class SessionRecord {
 public:
  /// A new exercise begins; the one before, if unfinished, ends at timeMs.
  void Start(const Exercise& system, std::optional<Level> level, std::int64_t timeMs,
             bool adapted = false);
  /// A new exercise of the notebook, on the system as written.
  void Start(const std::string& written, std::int64_t timeMs);
  /// The exercise under way is a notebook's page: its system is shown as
  /// written there, whatever the guided writing of it would be.
  void ShowWritten(const std::string& written);
  /// A refused answer at row, with its diagnosis kind ("" for none). Once
  /// the exercise reached "Bravo !" it is finished: nothing more is counted.
  void Refuse(Row row, const std::string& diagnosis, Refusal why = Refusal::Mistake);
  /// A hint asked for at row (not counted after "Bravo !" either).
  void Hint(Row row);
  /// The same for a line of the notebook or a step of a problem, which are
  /// no guided step: counted on Row::None, and apart by what they were at.
  void RefuseLine(const std::string& diagnosis, Refusal why = Refusal::Mistake,
                  LineStep step = LineStep::Lines);
  void HintLine(LineStep step = LineStep::Lines);
  /// The exercise under way is a word problem.
  void MarkProblem();
  /// The exercise under way was drawn as `drawnAs` says (ExerciseRecord::drawnAs).
  void MarkDrawnAs(const std::string& drawnAs);
  /// "Bravo !": the exercise is finished at timeMs. The couple typed again
  /// after it changes nothing.
  void Bravo(std::int64_t timeMs);

  const std::vector<ExerciseRecord>& Exercises() const { return exercises_; }
  bool Empty() const { return exercises_.empty(); }
  int Started() const;
  int Finished() const;
  /// Refused answers of every exercise, indexed by Row: all of them, the
  /// mistakes, and those refused only for their writing.
  std::array<int, kRowCount> RefusalsByRow() const;
  std::array<int, kRowCount> MistakesByRow() const;
  std::array<int, kRowCount> WritingsByRow() const;
  /// Hints of every exercise, indexed by Row.
  std::array<int, kRowCount> HintsByRow() const;
  int TotalRefusals() const;
  int TotalMistakes() const;
  int TotalWritings() const;
  int TotalHints() const;

 private:
  void Count(Row row, const std::string& diagnosis, Refusal why,
             std::optional<LineStep> line = std::nullopt);
  void HintAt(Row row);

  std::vector<ExerciseRecord> exercises_;
};

/// "Niveau 2 — entraînement", or "système saisi" for a typed system.
std::string LevelText(const std::optional<Level>& level);
/// The exercise's level as the record shows it: "Adapté à l'élève (niveau 1)"
/// for a system drawn for the pupil, LevelText otherwise.
std::string LevelText(const ExerciseRecord& record);

/// "3x+5y=-9 ; 6x-7y=33".
std::string SystemText(const Exercise& system);
/// The exercise's system as the record shows it: as written, or the
/// system in the notebook's typography, "3x + 5y = −9 ; 6x − 7y = 33", so
/// that the guided exercises and the pages read alike.
std::string SystemText(const ExerciseRecord& record);
/// The local offset from UTC, in minutes, at a time (milliseconds since
/// 1970-01-01 UTC): it changes with daylight saving time.
using UtcOffsetAt = std::function<int(std::int64_t ms)>;

/// "2026-12-15 10:32:05 +01:00": the time shifted by its offset from UTC,
/// then the offset, so that two times across a change of offset still say
/// how far apart they are.
std::string DateTimeText(std::int64_t ms, int utcOffsetMinutes);
/// Whole seconds from start to end (rounded down).
std::int64_t DurationSeconds(const ExerciseRecord& record);

/// Whose record it is: the pupil's name as written, and the class when the
/// computer belongs to one (empty otherwise).
struct RecordOwner {
  std::string pupil;
  std::string className;
};

/// What the record covers, which gives its title.
enum class RecordScope {
  Session,  ///< "Bilan de la séance"
  Today,    ///< "Bilan de la journée"
  All,      ///< "Bilan de toutes les séances"
};
std::string RecordTitle(RecordScope scope);

/// "Élève : Inès Dupont · classe : 4e B" (the class left out when there is none).
std::string OwnerText(const RecordOwner& owner);

/// The days the exercises fall on, in local time: "le 15/12/2026", "du
/// 15/12/2026 au 17/12/2026"; empty for a record without exercises.
std::string PeriodText(const SessionRecord& record, const UtcOffsetAt& offsetAt);

// --- CSV ---------------------------------------------------------------------

/// The record as CSV for a French spreadsheet: UTF-8 with a byte-order mark
/// (without it, a spreadsheet may read the accents as another encoding),
/// ";" between fields (the French decimal comma takes ","), a header line,
/// one line per exercise, lines ending with CRLF. A field is quoted when it
/// holds a ";" or a quote; no field holds a line break, and a field that a
/// spreadsheet would take for a formula (starting with = + - @, a tab or a
/// carriage return) is preceded by an apostrophe, which makes it text.
/// Each line starts with the pupil's name and the class, so that files of
/// several pupils put together still say whose each line is.
std::string SessionCsv(const SessionRecord& record, const UtcOffsetAt& offsetAt,
                       const RecordOwner& owner = {});

/// One exercise line read back from SessionCsv.
struct CsvExerciseLine {
  std::string pupil;
  std::string className;
  int number = 0;
  std::string system;
  std::string level;
  std::string start;
  std::string end;  ///< empty while unfinished
  std::optional<std::int64_t> durationSeconds;
  bool bravo = false;
  std::array<int, kRowCount> mistakes{};
  std::array<int, kRowCount> writings{};
  std::array<int, kRowCount> hints{};
  std::array<std::vector<std::string>, kRowCount> diagnoses{};
  /// The refusals on no guided step, by LineStep.
  std::array<int, kLineStepCount> lineMistakes{};
  std::array<std::vector<std::string>, kLineStepCount> lineDiagnoses{};
};

/// Splits ";"-separated text into records of fields (a byte-order mark,
/// quotes, doubled quotes and line breaks inside quotes understood). Nothing
/// when a quote is left open.
std::optional<std::vector<std::vector<std::string>>> ParseCsv(const std::string& text);

/// Reads SessionCsv's text back (the apostrophes before formula-like fields
/// taken off). Nothing, with a French sentence in *error,
/// when the header or a line is not what SessionCsv writes.
std::optional<std::vector<CsvExerciseLine>> ReadSessionCsv(const std::string& text,
                                                           std::string* error);

}  // namespace exercise
