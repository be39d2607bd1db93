// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The class database: a PostgreSQL database the school already runs, where
// every machine of a class sends its pupils' events and where the teacher
// reads the whole class. The connection is a libpq connection string or a
// service name; passwords stay in libpq's own files (~/.pgpass,
// pg_service.conf), never in Duvara's settings.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <utility>

#include "storage/event.h"
#include "storage/pupil_name.h"

namespace classroom {

/// The version of the tables this program reads and writes. A database of
/// another version is refused with a French message: each side would
/// misread the other's rows.
inline constexpr int kSchemaVersion = 4;

/// The group roles the initialisation creates: a pupil's login is a member
/// of the first, a teacher's of the second.
inline constexpr const char* kPupilRole = "duvara_eleve";
inline constexpr const char* kTeacherRole = "duvara_prof";

/// The longest text each column of an event may hold, in characters: the
/// sender cuts to these and the database refuses more. The answer's bound
/// is its own (storage::kAnswerTextMax) and the name's the pupil's.
inline constexpr std::pair<const char*, int> kEventBounds[] = {
    {"exercise_id", 64},
    {"pupil_key", 2 * storage::kMaxNameLength},
    {"pupil_name", storage::kMaxNameLength},
    {"machine", 120},
    {"classe", 40},
    {"step", 40},
    {"verdict", 20},
    {"diagnosis", 200},
    {"system", 200},
    {"answer", storage::kAnswerTextMax},
};

/// A class database opens only to members of its own role, this prefix and
/// the database's name ("duvara_acces_classe_5e"): grant it to the class's
/// pupils and teacher, with one of the two roles above.
inline constexpr const char* kAccessRolePrefix = "duvara_acces_";

/// The channel the class database notifies when events arrive.
inline constexpr const char* kNotifyChannel = "duvara_evenements";

/// The connection's text as libpq reads it: "key=value ..." is kept as it
/// is, "service=NAME" too, a bare NAME is taken as a service name and a
/// postgresql:// URI is rewritten as keys and values. Empty when the text
/// cannot be read; `error` then says why in French.
QString LibpqOptions(const QString& connection, QString* error);

/// Opens a connection of the QPSQL driver named `name` (a thread uses its
/// own) to the class database. On failure the connection is removed and
/// `error` holds a French sentence for the teacher or the pupil.
bool Open(const QString& name, const QString& connection, QString* error);

/// Checks that the open database `db` holds the tables of kSchemaVersion.
bool CheckVersion(QSqlDatabase db, QString* error);

/// Creates or brings up to date the tables, indexes, roles and rights of
/// the class database. Run by the school's administrator or the teacher
/// with a PostgreSQL account that may create roles.
bool Initialise(const QString& connection, QString* error);

/// Creates a login for each account of `accounts` that the server does not
/// have yet, member of the pupils' role (or the teacher's when `teachers`)
/// and of this database's own role; an account already there is only
/// given those roles. No password is set: each person chooses his own
/// (psql's \password) or the server authenticates by peer or Kerberos.
/// An account is letters, digits and . _ - @ only (at most 63): any other
/// is refused with its line. `done` counts the accounts made or updated.
bool AddAccounts(const QString& connection, const QStringList& accounts, bool teachers, int* done,
                 QString* error);

/// Names the school's classes in the class database (those already there
/// are kept). Once it holds one, a machine sends only to a class it names.
bool AddClasses(const QString& connection, const QStringList& names, QString* error);

/// The classes the school named in the class database, by name (empty when
/// it names none). Blocks for as long as the connection takes: not on the
/// window's thread.
bool ReadClasses(const QString& connection, QStringList* names, QString* error);

/// A French sentence for a failure of the class database: a refused
/// password, a missing database, a server out of reach... From the
/// SQLSTATE when the server gave one, from libpq's text (English or
/// French) when the connection never reached SQL.
QString Explain(const QSqlError& error);
QString Explain(const QString& driverText);

}  // namespace classroom
