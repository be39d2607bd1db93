// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The pupils' work on this machine: one SQLite file (WAL journal), its schema
// versioned and brought up to date when it is opened, one transaction per
// event. A Database is one connection and belongs to the thread that opened
// it; EventWriter runs one on a worker thread so that no click waits for the
// disk. Every fault (locked, read-only, full, damaged) comes back as an
// Outcome with a French sentence: the caller keeps the work in memory.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "storage/event.h"

class QSqlError;
class QSqlQuery;

namespace storage {

/// The schema this build writes; MigrationSteps() leads to it.
inline constexpr int kSchemaVersion = 2;

/// `text` cut to kAnswerTextMax characters (never inside a character),
/// ending with "…" when it was cut.
QString BoundedAnswer(const QString& text);

/// The file the program uses: QStandardPaths::AppDataLocation (so under
/// $XDG_DATA_HOME when it is set) + "/duvara.sqlite". The application and
/// organisation names are both "Duvara" in the program.
QString DefaultDatabasePath();

enum class Fault {
  None,
  Locked,    ///< another program holds the file (a second Duvara): retried
  ReadOnly,  ///< the file or its folder cannot be written
  Full,      ///< the disk is full
  Damaged,   ///< not a database, or a damaged one: set aside, a new one started
  Newer,     ///< written by a newer Duvara: left alone
  Other,     ///< any other error (a folder that cannot be made...)
};

struct Outcome {
  Fault fault = Fault::None;
  /// What happened, in French, for the panel (empty when all went well).
  QString message;
  /// Where a damaged file was set aside (its new name), when it was.
  QString setAside;
  bool ok() const { return fault == Fault::None; }
};

/// One step of the schema: the statements that take version `to - 1` to `to`.
struct MigrationStep {
  int to;
  QStringList statements;
};
/// Every step from an empty file (version 0) to kSchemaVersion, in order.
const std::vector<MigrationStep>& MigrationSteps();

struct PupilEntry {
  QString key;
  QString name;
};

class Database {
 public:
  struct Options {
    /// How long a write waits for another program's write to end.
    int busyTimeoutMs = 5000;
    /// The connection's settings: SQLite pragmas run on every opening, once
    /// the journal is set and the file has passed its check. The program's
    /// keeps each event, written on its own transaction, through a killed
    /// process, without waiting for the disk at every write (WAL's NORMAL).
    QStringList pragmas = {QStringLiteral("PRAGMA synchronous=NORMAL")};
    /// Reads the file as it is, changing nothing: no file or folder made,
    /// no journal mode set, no migration, and a damaged file reported
    /// (Fault::Damaged) rather than set aside. For a reader beside the
    /// window (a sheet made for the pupils), which must not disturb it.
    bool readOnly = false;
  };

  /// `connectionName` must be unique in the process.
  Database(QString path, QString connectionName, Options options);
  Database(QString path, QString connectionName);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Opens (creating the file and its folder), checks and migrates. A file
  /// that is not a database, or a damaged one, is renamed
  /// "duvara.sqlite.endommagee-YYYYMMDD-HHMMSS" (its journal alike) and a new
  /// one is started: the outcome is then ok, with `setAside` and a message.
  Outcome Open() { return Open(MigrationSteps()); }
  /// The same with other steps (tests of the migration framework).
  Outcome Open(const std::vector<MigrationStep>& steps);
  bool IsOpen() const;
  void Close();

  /// Writes one event (and its pupil, the first time) in its own transaction.
  /// Writing an event already there (same id) again changes nothing.
  Outcome Write(const Event& event);
  /// Every event of the pupil, in the order written, and the pupils known.
  std::vector<Event> Events(const QString& pupilKey, Outcome* outcome = nullptr);
  std::vector<PupilEntry> Pupils(Outcome* outcome = nullptr);
  /// Erases the pupil and all their events.
  Outcome Erase(const QString& pupilKey);
  /// The version stored in the file (0 when none).
  int StoredVersion();

  const QString& path() const { return path_; }

 private:
  Outcome OpenOnce(const std::vector<MigrationStep>& steps);
  Outcome OpenForReading();
  Outcome Migrate(const std::vector<MigrationStep>& steps);
  Outcome SetAside();
  Outcome Failure(const QSqlError& error) const;
  Outcome CheckIntact(QSqlQuery& query) const;
  /// True when the file holds no table at all: created, but closed before
  /// anything was set up in it. Read as holding nothing.
  bool HoldsNoTable() const;

  QString path_;
  QString connection_;
  Options options_;
};

/// The fault an SQLite error stands for.
Fault FaultOf(const QSqlError& error);
/// The French sentence the panel shows for a fault.
QString FaultMessage(Fault fault);

}  // namespace storage
