// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// An event as a row of SQL, read the same way from the pupils' file on a
// machine and from the class's database on the server.
#pragma once

#include <QString>

#include "storage/event.h"

class QSqlQuery;

namespace storage {

/// The kind written as `EventKindName`, or Start for a name not known.
EventKind EventKindFromName(const QString& name);

/// The verdict written as `VerdictName`, or None for a name not known.
Verdict VerdictFromName(const QString& name);

/// The event on the query's current row, whose columns are, in this order:
/// id, exercise, pupil's key, pupil's name, machine, time (as text), kind,
/// row, verdict, diagnosis, system, level, elapsed milliseconds, hint level
/// and the text typed.
Event EventFromRow(const QSqlQuery& query);

}  // namespace storage
