// The record of a session: what each exercise was, how long it took, where
// the pupil was refused, which hints they asked for and whether they reached
// "Bravo !". The window feeds it; the teacher reads it in "Bilan de la séance"
// or in a spreadsheet. Times are passed in, so the record reads no clock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise.h"
#include "exercise/levels.h"
#include "exercise/row.h"

namespace exercise {

/// What happened at one step of one exercise.
struct StepRecord {
  int refusals = 0;
  /// One diagnosis kind per refusal, in order ("" when none was given).
  std::vector<std::string> diagnoses;
  int hints = 0;
};

struct ExerciseRecord {
  /// The system (a1 … c2, xsol, ysol).
  Exercise system;
  /// The level it was drawn at; nothing for a system the teacher typed.
  std::optional<Level> level;
  /// Milliseconds since 1970-01-01 UTC.
  std::int64_t startMs = 0;
  /// When "Bravo !" was reached or the exercise was left for another one;
  /// nothing while it is still being solved.
  std::optional<std::int64_t> endMs;
  bool bravo = false;
  /// Indexed by Row.
  std::array<StepRecord, kRowCount> steps{};
};

class SessionRecord {
 public:
  /// A new exercise begins; the one before, if unfinished, ends at timeMs.
  void Start(const Exercise& system, std::optional<Level> level, std::int64_t timeMs);
  /// A refused answer at row, with its diagnosis kind ("" for none).
  void Refuse(Row row, const std::string& diagnosis);
  /// A hint asked for at row.
  void Hint(Row row);
  /// "Bravo !": the exercise is finished at timeMs. Pressing the button again
  /// after it changes nothing.
  void Bravo(std::int64_t timeMs);

  const std::vector<ExerciseRecord>& Exercises() const { return exercises_; }
  bool Empty() const { return exercises_.empty(); }
  int Started() const;
  int Finished() const;
  /// Refused answers of every exercise, indexed by Row.
  std::array<int, kRowCount> RefusalsByRow() const;
  /// Hints of every exercise, indexed by Row.
  std::array<int, kRowCount> HintsByRow() const;
  int TotalRefusals() const;
  int TotalHints() const;

 private:
  std::vector<ExerciseRecord> exercises_;
};

/// "Niveau 2 — entraînement", or "système saisi" for a typed system.
std::string LevelText(const std::optional<Level>& level);
/// "3x+5y=-9 ; 6x-7y=33".
std::string SystemText(const Exercise& system);
/// "2026-12-15 10:32:05": the time shifted by the local offset from UTC.
std::string DateTimeText(std::int64_t ms, int utcOffsetMinutes);
/// Whole seconds from start to end (rounded down).
std::int64_t DurationSeconds(const ExerciseRecord& record);

// --- CSV ---------------------------------------------------------------------

/// The record as CSV: UTF-8, comma-separated, a header line, one line per
/// exercise, fields quoted when they hold a comma, a quote or a line break.
/// Lines end with CRLF, as spreadsheets expect.
std::string SessionCsv(const SessionRecord& record, int utcOffsetMinutes);

/// One exercise line read back from SessionCsv.
struct CsvExerciseLine {
  int number = 0;
  std::string system;
  std::string level;
  std::string start;
  std::string end;  ///< empty while unfinished
  std::optional<std::int64_t> durationSeconds;
  bool bravo = false;
  std::array<int, kRowCount> refusals{};
  std::array<int, kRowCount> hints{};
  std::array<std::vector<std::string>, kRowCount> diagnoses{};
};

/// Splits CSV text into records of fields (quotes, doubled quotes and line
/// breaks inside quotes understood). Nothing when a quote is left open.
std::optional<std::vector<std::vector<std::string>>> ParseCsv(const std::string& text);

/// Reads SessionCsv's text back. Nothing, with a French sentence in *error,
/// when the header or a line is not what SessionCsv writes.
std::optional<std::vector<CsvExerciseLine>> ReadSessionCsv(const std::string& text,
                                                           std::string* error);

}  // namespace exercise
