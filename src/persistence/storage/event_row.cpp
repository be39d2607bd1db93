// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "storage/event_row.h"

#include <QSqlQuery>
#include <QVariant>

namespace storage {

EventKind EventKindFromName(const QString& name) {
  for (EventKind kind : {EventKind::Start, EventKind::Answer, EventKind::Hint, EventKind::Bravo}) {
    if (name == QLatin1String(EventKindName(kind))) return kind;
  }
  return EventKind::Start;
}

Verdict VerdictFromName(const QString& name) {
  for (Verdict verdict : {Verdict::Accepted, Verdict::Mistake, Verdict::Writing}) {
    if (name == QLatin1String(VerdictName(verdict))) return verdict;
  }
  return Verdict::None;
}

Event EventFromRow(const QSqlQuery& query) {
  const auto text = [&](int column) { return query.value(column).toString().toStdString(); };
  Event event;
  event.id = text(0);
  event.exerciseId = text(1);
  event.pupilKey = text(2);
  event.pupilName = text(3);
  event.machine = text(4);
  event.at = text(5);
  event.kind = EventKindFromName(query.value(6).toString());
  event.row = text(7);
  event.verdict = VerdictFromName(query.value(8).toString());
  event.diagnosis = text(9);
  event.system = text(10);
  if (!query.value(11).isNull()) event.level = query.value(11).toInt();
  if (!query.value(12).isNull()) event.elapsedMs = query.value(12).toLongLong();
  event.hintLevel = query.value(13).toInt();
  event.answer = text(14);
  return event;
}

}  // namespace storage
