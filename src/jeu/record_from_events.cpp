// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "jeu/record_from_events.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <map>
#include <string>

#include "exercise/system_reader.h"
#include "mastery/notebook_skills.h"

namespace jeu {

namespace {

// Rebuilds a session record from stored events by replaying them. Events are first grouped into
// one list per exercise; each exercise begun on the wanted day is then started in the record, and
// its refusals, hints and success follow in the order written. TimeOf parses the stored ISO times
// and gives nothing for text that does not parse, which skips the exercise or the success
// concerned.
std::optional<QDateTime> TimeOf(const storage::Event& event) {
  const QDateTime at = QDateTime::fromString(QString::fromStdString(event.at), Qt::ISODateWithMs);
  if (!at.isValid()) return std::nullopt;
  return at;
}

}  // namespace

exercise::SessionRecord RecordFromEvents(const std::vector<storage::Event>& events,
                                         std::optional<QDate> day) {
  // Each exercise's events in the order written, exercises in the order begun.
  std::vector<std::string> order;
  std::map<std::string, std::vector<const storage::Event*>> byExercise;
  for (const storage::Event& event : events) {
    auto& list = byExercise[event.exerciseId];
    if (event.kind == storage::EventKind::Start && list.empty()) order.push_back(event.exerciseId);
    list.push_back(&event);
  }
  exercise::SessionRecord record;
  for (const std::string& id : order) {
    const std::vector<const storage::Event*>& list = byExercise[id];
    const storage::Event& start = *list.front();
    const auto startAt = TimeOf(start);
    if (!startAt || (day && startAt->date() != *day)) continue;
    // "EQ1 ; EQ2", as the window wrote it.
    const QString system = QString::fromStdString(start.system);
    const int separator = system.indexOf(QStringLiteral(" ; "));
    if (separator < 0) continue;
    const exercise::SystemReading reading = exercise::ReadSystem(
        system.left(separator).toStdString(), system.mid(separator + 3).toStdString());
    const bool notebook = std::any_of(list.begin(), list.end(), [](const storage::Event* event) {
      return mastery::IsNotebookRow(event->row);
    });
    if (notebook) {
      // As the notebook's page shows it, which may be no system the guided
      // window could hold (fractions, a textbook's form).
      record.Start(start.system, startAt->toMSecsSinceEpoch());
    } else if (reading.exercise) {
      const std::optional<exercise::Level> level =
          start.level ? exercise::LevelFromNumber(*start.level) : std::nullopt;
      record.Start(*reading.exercise, level, startAt->toMSecsSinceEpoch());
    } else {
      continue;
    }
    for (const storage::Event* event : list) {
      const exercise::Row row = exercise::RowFromKey(event->row.c_str());
      const bool line = mastery::IsNotebookRow(event->row);
      switch (event->kind) {
        case storage::EventKind::Answer:
          if (event->verdict == storage::Verdict::Mistake ||
              event->verdict == storage::Verdict::Writing) {
            const auto why = event->verdict == storage::Verdict::Writing
                                 ? exercise::Refusal::Writing
                                 : exercise::Refusal::Mistake;
            line ? record.RefuseLine(event->diagnosis, why) : record.Refuse(row, event->diagnosis);
          }
          break;
        case storage::EventKind::Hint:
          line ? record.HintLine() : record.Hint(row);
          break;
        case storage::EventKind::Bravo:
          if (const auto at = TimeOf(*event)) record.Bravo(at->toMSecsSinceEpoch());
          break;
        case storage::EventKind::Start:
          break;
      }
    }
  }
  return record;
}

}  // namespace jeu
