// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "support/local_file.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <cstdio>
#include <cstdlib>

#include "storage/database.h"

namespace classtest {

namespace {

// Makes, fills and counts a pupil's SQLite file so that a sender can be tested against it.
// Exercise only builds events in memory; they reach the file through AddEvent or AddEvents, and
// CountLocal then tells how many are marked sent or not. Each access after creation goes through
// WithFile, which opens a connection under a new name, lends its query to the body, and removes
// the connection once the handles are gone. Errors found on the way end the program with exit code
// 1.
template <typename F>
void WithFile(const QString& path, F&& body) {
  const QString name = QStringLiteral("local_") + QUuid::createUuid().toString(QUuid::Id128);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    // A sender may be using the same file at that moment; SQLite then retries for up to ten
    // seconds instead of failing at once on a lock.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
      std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
      std::exit(1);
    }
    QSqlQuery query(db);
    body(query);
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

void Run(QSqlQuery& query, const QString& statement) {
  if (!query.exec(statement)) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(statement), qPrintable(query.lastError().text()));
    std::exit(1);
  }
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// The file as the program makes it: the store's own schema and migrations,
// not a copy of them that could drift.
void CreateLocalFile(const QString& path) {
  const QString name = QStringLiteral("create_") + QUuid::createUuid().toString(QUuid::Id128);
  storage::Database file(path, name);
  const storage::Outcome opened = file.Open();
  if (!opened.ok()) {
    std::fprintf(stderr, "cannot create %s: %s\n", qPrintable(path), qPrintable(opened.message));
    std::exit(1);
  }
}

void AddEvent(const QString& path, const storage::Event& event) {
  // A list of one still gets its own BEGIN and COMMIT, so a sender can see the event as soon as
  // this returns.
  AddEvents(path, {event});
}

void AddEvents(const QString& path, const std::vector<storage::Event>& events) {
  WithFile(path, [&](QSqlQuery& query) {
    // All or nothing: a failed insert exits before COMMIT, and SQLite discards the unfinished
    // transaction.
    Run(query, QStringLiteral("BEGIN"));
    for (const storage::Event& event : events) {
      // The column `sent` is left out, so it takes the schema's default. The values below are
      // bound by position and must follow the order of this list.
      query.prepare(QStringLiteral(
          "INSERT INTO events (id, exercise_id, pupil_key, pupil_name, machine, at, kind, row, "
          "verdict, diagnosis, system, level, elapsed_ms, hint_level, answer) "
          "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
      query.addBindValue(Q(event.id));
      query.addBindValue(Q(event.exerciseId));
      query.addBindValue(Q(event.pupilKey));
      query.addBindValue(Q(event.pupilName));
      query.addBindValue(Q(event.machine));
      query.addBindValue(Q(event.at));
      query.addBindValue(QString::fromLatin1(storage::EventKindName(event.kind)));
      query.addBindValue(Q(event.row));
      query.addBindValue(QString::fromLatin1(storage::VerdictName(event.verdict)));
      query.addBindValue(Q(event.diagnosis));
      query.addBindValue(Q(event.system));
      // A missing level is stored as SQL NULL, not as 0; elapsed_ms below works the same way.
      query.addBindValue(event.level ? QVariant(*event.level)
                                     : QVariant(QMetaType(QMetaType::Int)));
      query.addBindValue(event.elapsedMs ? QVariant(qlonglong(*event.elapsedMs))
                                         : QVariant(QMetaType(QMetaType::LongLong)));
      query.addBindValue(event.hintLevel);
      query.addBindValue(Q(event.answer));
      if (!query.exec()) {
        std::fprintf(stderr, "insert: %s\n", qPrintable(query.lastError().text()));
        std::exit(1);
      }
    }
    Run(query, QStringLiteral("COMMIT"));
  });
}

std::vector<storage::Event> Exercise(const QString& pupil, const QString& at,
                                     const std::vector<Step>& steps, bool done) {
  std::vector<storage::Event> events;
  // The offset in the text is kept: "2026-12-16T10:00:00+01:00" is written back as
  // "2026-12-16T10:00:00.000+01:00" for the first event.
  QDateTime time = QDateTime::fromString(at, Qt::ISODate);
  const std::string exerciseId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  auto next = [&](storage::EventKind kind) {
    storage::Event event;
    // The first event shares its id with the exercise. This relies on Start being pushed before
    // `next` is called again, while the list is empty only once.
    event.id = events.empty() ? exerciseId
                              : QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    event.exerciseId = exerciseId;
    event.pupilKey = pupil.toLower().toStdString();
    event.pupilName = pupil.toStdString();
    event.machine = "poste-" + pupil.toLower().toStdString();
    event.at = time.toString(Qt::ISODateWithMs).toStdString();
    event.kind = kind;
    // Moves the shared clock on after stamping, so the order of calls to `next` is the order in
    // time: Start at :00, the following event at :01.
    time = time.addSecs(1);
    return event;
  };
  storage::Event start = next(storage::EventKind::Start);
  start.system = "3x-2y=7 ; 5x+3y=-1";
  start.level = 1;
  events.push_back(start);
  for (const Step& step : steps) {
    // The hint goes in before the answer of the same step, so that it counts as help received
    // before that attempt.
    if (step.hint) {
      storage::Event hint = next(storage::EventKind::Hint);
      hint.row = step.row;
      hint.hintLevel = 1;
      events.push_back(hint);
    }
    storage::Event answer = next(storage::EventKind::Answer);
    answer.row = step.row;
    answer.verdict = step.verdict;
    answer.diagnosis = step.diagnosis;
    answer.elapsedMs = 4000;
    answer.answer = step.typed;
    events.push_back(answer);
  }
  if (done) events.push_back(next(storage::EventKind::Bravo));
  return events;
}

int CountLocal(const QString& path, bool sent) {
  int count = -1;
  WithFile(path, [&](QSqlQuery& query) {
    // The flag is stored as 0 or 1; classroom_send quits when the count for 0 reaches zero.
    Run(query, QStringLiteral("SELECT count(*) FROM events WHERE sent = %1").arg(sent ? 1 : 0));
    query.next();
    count = query.value(0).toInt();
  });
  return count;
}

}  // namespace classtest
