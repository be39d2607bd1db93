// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "storage/database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <utility>

#include "storage/event_row.h"

namespace storage {

namespace {

// SQLite's primary result codes, as the driver reports them.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADb = 26;

const char kInMemory[] =
    " Le travail de l'élève est gardé en mémoire et sera enregistré dès que possible\u00a0; "
    "l'exercice continue.";

QString Str(const std::string& text) {
  return QString::fromStdString(text);
}

QVariant OptionalInt(const std::optional<int>& value) {
  return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Int));
}

QVariant OptionalInt64(const std::optional<std::int64_t>& value) {
  return value ? QVariant(static_cast<qlonglong>(*value))
               : QVariant(QMetaType(QMetaType::LongLong));
}

}  // namespace

QString BoundedAnswer(const QString& text) {
  if (text.size() <= kAnswerTextMax) return text;
  int cut = kAnswerTextMax - 1;
  // A character outside the BMP is two UTF-16 units: never split it.
  if (text.at(cut - 1).isHighSurrogate()) --cut;
  return text.left(cut) + QChar(0x2026);
}

QString DefaultDatabasePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/duvara.sqlite");
}

const std::vector<MigrationStep>& MigrationSteps() {
  static const std::vector<MigrationStep> steps = {
      {1,
       {QStringLiteral("CREATE TABLE schema_version(version INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE pupils(key TEXT PRIMARY KEY, name TEXT NOT NULL, "
                       "created TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE events("
                       "seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "id TEXT NOT NULL UNIQUE, "
                       "exercise_id TEXT NOT NULL, "
                       "pupil_key TEXT NOT NULL, "
                       "pupil_name TEXT NOT NULL, "
                       "machine TEXT NOT NULL, "
                       "at TEXT NOT NULL, "
                       "kind TEXT NOT NULL, "
                       "row TEXT NOT NULL DEFAULT '', "
                       "verdict TEXT NOT NULL DEFAULT '', "
                       "diagnosis TEXT NOT NULL DEFAULT '', "
                       "system TEXT NOT NULL DEFAULT '', "
                       "level INTEGER, "
                       "elapsed_ms INTEGER, "
                       "hint_level INTEGER NOT NULL DEFAULT 0, "
                       "sent INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE INDEX events_pupil ON events(pupil_key, seq)"),
        QStringLiteral("CREATE INDEX events_unsent ON events(sent, seq)")}},
      // What the pupil typed, so a teacher sees the mistake itself.
      {2, {QStringLiteral("ALTER TABLE events ADD COLUMN answer TEXT NOT NULL DEFAULT ''")}},
  };
  return steps;
}

Fault FaultOf(const QSqlError& error) {
  bool number = false;
  const int code = error.nativeErrorCode().toInt(&number) & 0xff;
  if (number) {
    switch (code) {
      case kSqliteBusy:
      case kSqliteLocked:
        return Fault::Locked;
      case kSqliteReadOnly:
        return Fault::ReadOnly;
      case kSqliteFull:
        return Fault::Full;
      case kSqliteCorrupt:
      case kSqliteNotADb:
        return Fault::Damaged;
      case kSqliteCantOpen:
        return Fault::ReadOnly;
      default:
        break;
    }
  }
  // The driver does not always carry the code (an opening that fails): its text does.
  const QString text = error.databaseText().toLower();
  if (text.contains(QLatin1String("locked")) || text.contains(QLatin1String("busy")))
    return Fault::Locked;
  if (text.contains(QLatin1String("readonly")) || text.contains(QLatin1String("read-only")))
    return Fault::ReadOnly;
  if (text.contains(QLatin1String("full"))) return Fault::Full;
  if (text.contains(QLatin1String("not a database")) || text.contains(QLatin1String("malformed")))
    return Fault::Damaged;
  return Fault::Other;
}

QString FaultMessage(Fault fault) {
  QString what;
  switch (fault) {
    case Fault::None:
      return {};
    case Fault::Locked:
      what = QStringLiteral(
          "Le fichier où Duvara garde le travail est occupé par un autre Duvara ouvert.");
      break;
    case Fault::ReadOnly:
      what = QStringLiteral(
          "Le fichier où Duvara garde le travail ne peut pas être modifié (lecture seule).");
      break;
    case Fault::Full:
      what = QStringLiteral("Le disque est plein\u00a0: Duvara ne peut plus y écrire.");
      break;
    case Fault::Damaged:
      what = QStringLiteral("Le fichier où Duvara garde le travail est endommagé.");
      break;
    case Fault::Newer:
      what = QStringLiteral(
          "Le fichier où Duvara garde le travail vient d'une version plus récente de Duvara\u00a0: "
          "il n'est pas modifié.");
      break;
    case Fault::Other:
      what = QStringLiteral("Duvara ne peut pas écrire le fichier où il garde le travail.");
      break;
  }
  return what + QString::fromUtf8(kInMemory);
}

Database::Database(QString path, QString connectionName, Options options)
    : path_(std::move(path)),
      connection_(std::move(connectionName)),
      options_(std::move(options)) {}

Database::Database(QString path, QString connectionName)
    : Database(std::move(path), std::move(connectionName), Options{}) {}

Database::~Database() {
  Close();
}

bool Database::IsOpen() const {
  return QSqlDatabase::contains(connection_) && QSqlDatabase::database(connection_, false).isOpen();
}

void Database::Close() {
  if (!QSqlDatabase::contains(connection_)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

Outcome Database::Failure(const QSqlError& error) const {
  Outcome outcome;
  outcome.fault = FaultOf(error);
  outcome.message = FaultMessage(outcome.fault);
  return outcome;
}

// SQLite's own quick check tells a damaged file before anything reads or
// writes it; the connection's settings are made once it has passed.
Outcome Database::CheckIntact(QSqlQuery& query) const {
  if (!query.exec(QStringLiteral("PRAGMA quick_check(1)"))) return Failure(query.lastError());
  if (!query.next() || query.value(0).toString() != QLatin1String("ok")) {
    Outcome outcome;
    outcome.fault = Fault::Damaged;
    outcome.message = FaultMessage(outcome.fault);
    return outcome;
  }
  query.finish();
  for (const QString& pragma : options_.pragmas) query.exec(pragma);
  return {};
}

Outcome Database::Open(const std::vector<MigrationStep>& steps) {
  Outcome outcome = OpenOnce(steps);
  if (outcome.fault != Fault::Damaged || options_.readOnly) return outcome;
  // Set aside, never deleted: someone may want to recover it.
  const Outcome aside = SetAside();
  if (!aside.ok()) return aside;
  outcome = OpenOnce(steps);
  if (!outcome.ok()) return outcome;
  outcome.setAside = aside.setAside;
  outcome.message =
      QStringLiteral(
          "Le fichier où Duvara garde le travail était endommagé\u00a0: il est mis de côté sous "
          "le nom «\u00a0%1\u00a0» et un nouveau fichier est commencé.")
          .arg(QFileInfo(aside.setAside).fileName());
  return outcome;
}

Outcome Database::OpenOnce(const std::vector<MigrationStep>& steps) {
  Close();
  if (options_.readOnly) return OpenForReading();
  const QFileInfo info(path_);
  if (!QDir().mkpath(info.absolutePath())) {
    Outcome outcome;
    outcome.fault = Fault::ReadOnly;
    outcome.message = FaultMessage(outcome.fault);
    return outcome;
  }
  // The pupils' work is theirs: the file is made readable by this user
  // only, and SQLite gives its journal files the same rights.
  if (!info.exists()) {
    QFile file(path_);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  db.setDatabaseName(path_);
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options_.busyTimeoutMs));
  if (!db.open()) return Failure(db.lastError());
  QSqlQuery query(db);
  // A file of random bytes is found out by its first statement.
  if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) return Failure(query.lastError());
  if (const Outcome intact = CheckIntact(query); !intact.ok()) return intact;
  return Migrate(steps);
}

Outcome Database::OpenForReading() {
  if (!QFileInfo(path_).isFile()) {
    Outcome outcome;
    outcome.fault = Fault::Other;
    outcome.message = FaultMessage(outcome.fault);
    return outcome;
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  db.setDatabaseName(path_);
  db.setConnectOptions(
      QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(options_.busyTimeoutMs));
  if (!db.open()) return Failure(db.lastError());
  QSqlQuery query(db);
  if (const Outcome intact = CheckIntact(query); !intact.ok()) return intact;
  // An older file is read as it is; a newer one may hold what this build
  // cannot read.
  if (StoredVersion() > kSchemaVersion) {
    Outcome outcome;
    outcome.fault = Fault::Newer;
    outcome.message = FaultMessage(outcome.fault);
    return outcome;
  }
  return {};
}

bool Database::HoldsNoTable() const {
  // Only a file opened for reading can be met this way: one opened for
  // writing has its tables made as it opens.
  if (!options_.readOnly) return false;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  return query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")) &&
         query.next() && query.value(0).toInt() == 0;
}

int Database::StoredVersion() {
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  if (!query.exec(QStringLiteral(
          "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='schema_version'")) ||
      !query.next() || query.value(0).toInt() == 0) {
    return 0;
  }
  if (!query.exec(QStringLiteral("SELECT max(version) FROM schema_version")) || !query.next())
    return 0;
  return query.value(0).toInt();
}

Outcome Database::Migrate(const std::vector<MigrationStep>& steps) {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery query(db);
  const int stored = StoredVersion();
  const int target = steps.empty() ? 0 : steps.back().to;
  if (stored > target) {
    Outcome outcome;
    outcome.fault = Fault::Newer;
    outcome.message = FaultMessage(outcome.fault);
    return outcome;
  }
  for (const MigrationStep& step : steps) {
    if (step.to <= stored) continue;
    // One step, one transaction: a step cut short leaves the version before it.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return Failure(query.lastError());
    bool done = true;
    QSqlError error;
    for (const QString& statement : step.statements) {
      if (!query.exec(statement)) {
        done = false;
        error = query.lastError();
        break;
      }
    }
    if (done &&
        !(query.exec(QStringLiteral("DELETE FROM schema_version")) &&
          query.exec(
              QStringLiteral("INSERT INTO schema_version(version) VALUES(%1)").arg(step.to)))) {
      done = false;
      error = query.lastError();
    }
    if (!done) {
      query.exec(QStringLiteral("ROLLBACK"));
      // A second Duvara may have made the same step at the same moment.
      if (StoredVersion() >= step.to) continue;
      return Failure(error);
    }
    if (!query.exec(QStringLiteral("COMMIT"))) {
      const QSqlError commitError = query.lastError();
      query.exec(QStringLiteral("ROLLBACK"));
      return Failure(commitError);
    }
  }
  return {};
}

Outcome Database::SetAside() {
  Close();
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = path_ + QStringLiteral(".endommagee-") + stamp;
  for (int n = 2; QFile::exists(aside); ++n) {
    aside = path_ + QStringLiteral(".endommagee-%1-%2").arg(stamp).arg(n);
  }
  Outcome outcome;
  if (!QFile::rename(path_, aside)) {
    outcome.fault = Fault::ReadOnly;
    outcome.message = FaultMessage(Fault::Damaged);
    return outcome;
  }
  // The journal goes with the file it belongs to, never to the new one.
  for (const char* suffix : {"-wal", "-shm"}) {
    const QString journal = path_ + QLatin1String(suffix);
    if (QFile::exists(journal)) QFile::rename(journal, aside + QLatin1String(suffix));
  }
  outcome.setAside = aside;
  return outcome;
}

Outcome Database::Write(const Event& event) {
  if (!IsOpen()) {
    Outcome outcome = Open();
    if (!outcome.ok()) return outcome;
  }
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery query(db);
  // BEGIN IMMEDIATE takes the write lock first, so a second writer waits
  // (busy timeout) instead of failing half-way.
  if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return Failure(query.lastError());
  const auto fail = [&query](const QSqlError& error) {
    query.exec(QStringLiteral("ROLLBACK"));
    return error;
  };
  query.prepare(QStringLiteral(
      "INSERT OR IGNORE INTO pupils(key, name, created) VALUES(:key, :name, :created)"));
  query.bindValue(QStringLiteral(":key"), Str(event.pupilKey));
  query.bindValue(QStringLiteral(":name"), Str(event.pupilName));
  query.bindValue(QStringLiteral(":created"), Str(event.at));
  if (!query.exec()) return Failure(fail(query.lastError()));
  query.prepare(QStringLiteral(
      "INSERT OR IGNORE INTO events(id, exercise_id, pupil_key, pupil_name, machine, at, kind, "
      "row, verdict, diagnosis, system, level, elapsed_ms, hint_level, answer) VALUES(:id, "
      ":exercise, :key, :name, :machine, :at, :kind, :row, :verdict, :diagnosis, :system, "
      ":level, :elapsed, :hint, :answer)"));
  query.bindValue(QStringLiteral(":id"), Str(event.id));
  query.bindValue(QStringLiteral(":exercise"), Str(event.exerciseId));
  query.bindValue(QStringLiteral(":key"), Str(event.pupilKey));
  query.bindValue(QStringLiteral(":name"), Str(event.pupilName));
  query.bindValue(QStringLiteral(":machine"), Str(event.machine));
  query.bindValue(QStringLiteral(":at"), Str(event.at));
  query.bindValue(QStringLiteral(":kind"), QLatin1String(EventKindName(event.kind)));
  query.bindValue(QStringLiteral(":row"), Str(event.row));
  query.bindValue(QStringLiteral(":verdict"), QLatin1String(VerdictName(event.verdict)));
  query.bindValue(QStringLiteral(":diagnosis"), Str(event.diagnosis));
  query.bindValue(QStringLiteral(":system"), Str(event.system));
  query.bindValue(QStringLiteral(":level"), OptionalInt(event.level));
  query.bindValue(QStringLiteral(":elapsed"), OptionalInt64(event.elapsedMs));
  query.bindValue(QStringLiteral(":hint"), event.hintLevel);
  query.bindValue(QStringLiteral(":answer"), BoundedAnswer(Str(event.answer)));
  if (!query.exec()) return Failure(fail(query.lastError()));
  if (!query.exec(QStringLiteral("COMMIT"))) return Failure(fail(query.lastError()));
  return {};
}

std::vector<Event> Database::Events(const QString& pupilKey, Outcome* outcome) {
  std::vector<Event> events;
  if (!IsOpen()) {
    const Outcome opened = Open();
    if (!opened.ok()) {
      if (outcome) *outcome = opened;
      return events;
    }
  }
  if (HoldsNoTable()) {
    if (outcome) *outcome = {};
    return events;
  }
  // A file read without being brought up to date (version 1) has no typed
  // text: its answers read as empty.
  const QString answer = StoredVersion() >= 2 ? QStringLiteral("answer") : QStringLiteral("''");
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.setForwardOnly(true);
  query.prepare(
      QStringLiteral("SELECT id, exercise_id, pupil_key, pupil_name, machine, at, kind, row, "
                     "verdict, diagnosis, system, level, elapsed_ms, hint_level, %1 FROM events "
                     "WHERE pupil_key = :key ORDER BY seq")
          .arg(answer));
  query.bindValue(QStringLiteral(":key"), pupilKey);
  if (!query.exec()) {
    if (outcome) *outcome = Failure(query.lastError());
    return events;
  }
  while (query.next()) events.push_back(EventFromRow(query));
  if (outcome) *outcome = {};
  return events;
}

std::vector<PupilEntry> Database::Pupils(Outcome* outcome) {
  std::vector<PupilEntry> pupils;
  if (!IsOpen()) {
    const Outcome opened = Open();
    if (!opened.ok()) {
      if (outcome) *outcome = opened;
      return pupils;
    }
  }
  if (HoldsNoTable()) {
    if (outcome) *outcome = {};
    return pupils;
  }
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  if (!query.exec(QStringLiteral("SELECT key, name FROM pupils ORDER BY key"))) {
    if (outcome) *outcome = Failure(query.lastError());
    return pupils;
  }
  while (query.next()) pupils.push_back({query.value(0).toString(), query.value(1).toString()});
  if (outcome) *outcome = {};
  return pupils;
}

Outcome Database::Erase(const QString& pupilKey) {
  if (!IsOpen()) {
    Outcome outcome = Open();
    if (!outcome.ok()) return outcome;
  }
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  // The erased rows must not stay readable in the file's free pages.
  query.exec(QStringLiteral("PRAGMA secure_delete=ON"));
  if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return Failure(query.lastError());
  for (const char* statement :
       {"DELETE FROM events WHERE pupil_key = ?", "DELETE FROM pupils WHERE key = ?"}) {
    query.prepare(QLatin1String(statement));
    query.addBindValue(pupilKey);
    if (!query.exec()) {
      const QSqlError error = query.lastError();
      query.exec(QStringLiteral("ROLLBACK"));
      return Failure(error);
    }
  }
  if (!query.exec(QStringLiteral("COMMIT"))) {
    const QSqlError error = query.lastError();
    query.exec(QStringLiteral("ROLLBACK"));
    return Failure(error);
  }
  // Nor in the journal.
  query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
  return {};
}

}  // namespace storage
