// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// One thing that happened in a pupil's exercise, as it is kept on this
// machine and, when the machine belongs to a class, sent to the class's
// database. The same record serves both, so an event keeps its identifier
// from the moment it happens to the moment the class database stores it,
// and sending it twice stores it once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace history {

enum class EventKind {
  Start,   ///< an exercise begins: `system`, and `level` unless it was typed
  Answer,  ///< an answer was judged at `row`: `verdict`, `diagnosis`, `elapsedMs`
  Hint,    ///< a hint was asked at `row` (`hintLevel` 1 to 3)
  Bravo,   ///< the right couple: the exercise is finished
};

enum class Verdict {
  None,      ///< not an answer
  Accepted,  ///< right
  Mistake,   ///< refused for a mathematical mistake
  Writing,   ///< refused only for the way a right answer is written
};

struct Event {
  std::string id;          ///< unique (a UUID), given when the event happens
  std::string exerciseId;  ///< the exercise it belongs to (the Start's id)
  std::string pupilKey;    ///< the pupil's name folded (case, accents, spaces)
  std::string pupilName;   ///< the name as the pupil wrote it
  std::string machine;     ///< the computer's host name
  std::string at;          ///< local time with its offset, ISO 8601
  EventKind kind = EventKind::Start;
  std::string row;  ///< the step's stable name (Row), empty for Start and Bravo
  Verdict verdict = Verdict::None;
  /// The diagnosis kind's stable name, or empty; on a Start, kDrawnForPupil
  /// when the system was drawn for this pupil's weakest skill.
  std::string diagnosis;
  std::string system;                     ///< Start only: "EQ1 ; EQ2" as the window writes them
  std::optional<int> level;               ///< Start only: 1 to 3, none for a typed system
  std::optional<std::int64_t> elapsedMs;  ///< Answer: time since the row opened
  int hintLevel = 0;                      ///< Hint only
  /// Answer only: what the pupil wrote, refused or accepted, as it was typed
  /// (a row of several boxes: their texts joined by " ; "). Never longer
  /// than kAnswerTextMax characters: a pasted page must not fill the files.
  std::string answer;
};

/// The longest answer text kept, in characters; a longer one is cut and
/// ends with "…".
inline constexpr int kAnswerTextMax = 120;

/// A Start's diagnosis for a system drawn for the pupil (the adapted
/// level): the record then says so rather than naming the level it used.
inline constexpr char kDrawnForPupil[] = "adapte";
/// A Start's diagnosis for the notebook's drawn exercises, which belong to
/// no guided level: a page drawn at "Seconde", the same drawn for the pupil,
/// a "Lecture graphique". Without one, a notebook's system was typed.
inline constexpr char kDrawnSeconde[] = "seconde";
inline constexpr char kDrawnSecondeForPupil[] = "adapte-seconde";
inline constexpr char kDrawnReading[] = "lecture-graphique";
/// A Start's diagnosis for a word problem.
inline constexpr char kProblemStart[] = "probleme";

/// Whether a row is a line of the notebook ("cahier", or "cahier-" and the
/// skill the line works), which no guided step uses.
inline bool IsNotebookRow(const std::string& row) {
  return row == "cahier" || row.rfind("cahier-", 0) == 0;
}

/// Whether a row is a step of a problem: choosing the unknowns, a line of
/// its system, its answer. Spelt here as the problems name their skills, so
/// that the history needs no more than its own header.
inline constexpr const char* kProblemRows[] = {"choose_unknowns", "translate_sentence",
                                               "answer_question"};
/// The step of a problem a row is, in the order of kProblemRows; -1 for none.
inline int ProblemRowIndex(const std::string& row) {
  for (int i = 0; i < 3; ++i) {
    if (row == kProblemRows[i]) return i;
  }
  return -1;
}
inline bool IsProblemRow(const std::string& row) {
  return ProblemRowIndex(row) >= 0;
}

/// Stable names used in both databases and in exports.
inline const char* EventKindName(EventKind kind) {
  switch (kind) {
    case EventKind::Start:
      return "start";
    case EventKind::Answer:
      return "answer";
    case EventKind::Hint:
      return "hint";
    case EventKind::Bravo:
      return "bravo";
  }
  return "";
}

inline const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::None:
      return "";
    case Verdict::Accepted:
      return "accepted";
    case Verdict::Mistake:
      return "mistake";
    case Verdict::Writing:
      return "writing";
  }
  return "";
}

}  // namespace history
