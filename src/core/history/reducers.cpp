// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "history/reducers.h"

#include <cctype>
#include <set>

#include "exercise/system_reader.h"

namespace history {

namespace {

// Reads `count` digits at `at`; nothing when one is not a digit.
std::optional<int> Digits(const std::string& text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar
// (H. Hinnant's algorithm), so that no time zone of the machine is consulted.
std::int64_t DaysFromCivil(int year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

bool ValidDate(int year, int month, int day) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month != 2 || day <= 28 || leap;
}

}  // namespace

std::vector<Event> Accepted(const std::vector<Event>& events) {
  std::set<std::string> seen, started, finished;
  std::vector<Event> accepted;
  accepted.reserve(events.size());
  for (const Event& event : events) {
    if (!event.id.empty() && !seen.insert(event.id).second) continue;
    if (event.kind == EventKind::Start) {
      if (started.insert(event.exerciseId).second) accepted.push_back(event);
      continue;
    }
    if (started.count(event.exerciseId) == 0 || finished.count(event.exerciseId) != 0) continue;
    if (event.kind == EventKind::Bravo) finished.insert(event.exerciseId);
    accepted.push_back(event);
  }
  return accepted;
}

std::optional<std::int64_t> EpochMs(const std::string& at) {
  // YYYY-MM-DDTHH:MM:SS, then .mmm, then Z or ±HH:MM.
  const auto year = Digits(at, 0, 4), month = Digits(at, 5, 2), day = Digits(at, 8, 2);
  const auto hour = Digits(at, 11, 2), minute = Digits(at, 14, 2), second = Digits(at, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second || at[4] != '-' || at[7] != '-' ||
      (at[10] != 'T' && at[10] != ' ') || at[13] != ':' || at[16] != ':') {
    return std::nullopt;
  }
  if (!ValidDate(*year, *month, *day) || *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  std::size_t next = 19;
  int millis = 0;
  if (next < at.size() && at[next] == '.') {
    const auto fraction = Digits(at, next + 1, 3);
    if (!fraction) return std::nullopt;
    millis = *fraction;
    next += 4;
  }
  int offsetMinutes = 0;
  if (next < at.size()) {
    if (at[next] == 'Z' && next + 1 == at.size()) {
      next += 1;
    } else if ((at[next] == '+' || at[next] == '-') && next + 6 == at.size() &&
               at[next + 3] == ':') {
      const auto offsetHours = Digits(at, next + 1, 2), offsetRest = Digits(at, next + 4, 2);
      if (!offsetHours || !offsetRest || *offsetRest > 59) return std::nullopt;
      offsetMinutes = (*offsetHours * 60 + *offsetRest) * (at[next] == '-' ? -1 : 1);
    } else {
      return std::nullopt;
    }
  }
  const std::int64_t localSeconds =
      DaysFromCivil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;
  return (localSeconds - std::int64_t{offsetMinutes} * 60) * 1000 + millis;
}

std::string DayOf(const Event& event) {
  return EpochMs(event.at) ? event.at.substr(0, 10) : std::string();
}

std::map<std::string, DayCount> CountByDay(const std::vector<Event>& events) {
  const std::vector<Event> accepted = Accepted(events);
  // A system drawn and left at once ("Nouveau système" pressed again, the
  // notebook opened over it) was never worked on: begun means touched.
  std::set<std::string> worked;
  for (const Event& event : accepted) {
    if (event.kind == EventKind::Answer || event.kind == EventKind::Hint) {
      worked.insert(event.exerciseId);
    }
  }
  std::map<std::string, DayCount> days;
  for (const Event& event : accepted) {
    if (event.kind != EventKind::Start && event.kind != EventKind::Bravo) continue;
    const std::string day = DayOf(event);
    if (day.empty()) continue;
    if (event.kind == EventKind::Start) {
      if (worked.count(event.exerciseId) > 0) ++days[day].started;
    } else {
      ++days[day].finished;
    }
  }
  return days;
}

bool RecordBuilder::Add(const Event& event) {
  if (!event.id.empty() && !seen_.insert(event.id).second) return true;
  if (event.kind == EventKind::Start) {
    if (!started_.insert(event.exerciseId).second) return true;
    current_ = event.exerciseId;
    currentSystem_ = event.system;
    currentKept_ = false;
    const auto startMs = EpochMs(event.at);
    if (!startMs || (day_ && DayOf(event) != *day_)) return true;
    // "EQ1 ; EQ2", as the window wrote it.
    const std::size_t separator = event.system.find(" ; ");
    if (separator == std::string::npos) return true;
    const exercise::SystemReading reading =
        exercise::ReadSystem(event.system.substr(0, separator), event.system.substr(separator + 3));
    // A notebook's drawn page keeps its notebook form even when a guided
    // exercise could hold its system.
    const bool notebookDrawn = event.diagnosis == kDrawnSeconde ||
                               event.diagnosis == kDrawnSecondeForPupil ||
                               event.diagnosis == kDrawnReading;
    if (reading.exercise && !notebookDrawn) {
      const std::optional<exercise::Level> level =
          event.level ? exercise::LevelFromNumber(*event.level) : std::nullopt;
      record_.Start(*reading.exercise, level, *startMs, level && event.diagnosis == kDrawnForPupil);
    } else {
      // A notebook's page, as it shows the system: fractions or a textbook's
      // form that no guided exercise could hold, or a page drawn.
      record_.Start(event.system, *startMs);
    }
    // The notebook's drawn exercises belong to no guided level: named for
    // what they are, not as typed systems.
    if (event.diagnosis == kDrawnSeconde) {
      record_.MarkDrawnAs("Seconde\u00a0: tous les systèmes");
    } else if (event.diagnosis == kDrawnSecondeForPupil) {
      record_.MarkDrawnAs("Adapté à l'élève (seconde)");
    } else if (event.diagnosis == kDrawnReading) {
      record_.MarkDrawnAs("Lecture graphique");
    }
    if (event.diagnosis == kProblemStart) record_.MarkProblem();
    currentKept_ = true;
    return true;
  }
  // Nothing after an exercise's end, nothing of an exercise never begun.
  if (started_.count(event.exerciseId) == 0 || finished_.count(event.exerciseId) != 0) return true;
  if (event.kind == EventKind::Bravo) finished_.insert(event.exerciseId);
  if (event.exerciseId != current_) return false;
  if (!currentKept_) return true;
  const exercise::Row row = exercise::RowFromKey(event.row.c_str());
  // A notebook's lines and a problem's steps are counted together, on no
  // guided step.
  const bool line = IsNotebookRow(event.row) || IsProblemRow(event.row);
  if (line) record_.ShowWritten(currentSystem_);
  // The problem's steps follow the lines in LineStep, in their order.
  const int problemStep = ProblemRowIndex(event.row);
  const exercise::LineStep step =
      static_cast<exercise::LineStep>(problemStep < 0 ? 0 : 1 + problemStep);
  // A problem is known by its steps, the choice of the unknowns first:
  // the notebook's lines after it are the solving of its system.
  if (problemStep >= 0) record_.MarkProblem();
  switch (event.kind) {
    case EventKind::Answer:
      if (event.verdict == Verdict::Mistake || event.verdict == Verdict::Writing) {
        const exercise::Refusal why = event.verdict == Verdict::Writing
                                          ? exercise::Refusal::Writing
                                          : exercise::Refusal::Mistake;
        if (line) {
          record_.RefuseLine(event.diagnosis, why, step);
        } else {
          record_.Refuse(row, event.diagnosis, why);
        }
      }
      break;
    case EventKind::Hint:
      if (line) {
        record_.HintLine(step);
      } else {
        record_.Hint(row);
      }
      break;
    case EventKind::Bravo:
      if (const auto at = EpochMs(event.at)) record_.Bravo(*at);
      break;
    case EventKind::Start:
      break;
  }
  return true;
}

RecordBuilder RecordBuilderOf(const std::vector<Event>& events,
                              const std::optional<std::string>& day) {
  // Events of two windows of one pupil interleave in the file: each exercise
  // is read apart, in the order the exercises began.
  std::vector<std::string> order;
  std::map<std::string, std::vector<const Event*>> byExercise;
  const std::vector<Event> accepted = Accepted(events);
  for (const Event& event : accepted) {
    if (event.kind == EventKind::Start) order.push_back(event.exerciseId);
    byExercise[event.exerciseId].push_back(&event);
  }
  RecordBuilder builder(day);
  for (const std::string& id : order) {
    for (const Event* event : byExercise[id]) builder.Add(*event);
  }
  return builder;
}

exercise::SessionRecord SessionRecordOf(const std::vector<Event>& events,
                                        const std::optional<std::string>& day) {
  return RecordBuilderOf(events, day).record();
}

}  // namespace history
