// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The class database at the scale of a school, on a real PostgreSQL server:
// generated pupils and events, the teacher's class view and a pupil's
// history timed, then a lesson's worth of events sent by many machines at
// once. Not a test: it prints its measures.
//
//   class_bench --connexion "host=... dbname=... user=..." [--eleves 1000]
//               [--evenements 1000000] [--classe 35] [--postes 35]
//               [--seance 63000] [--repetitions 7] [--generer non]
//
// The database named by --connexion is emptied and filled again.
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "classroom/class_database.h"
#include "classroom/class_queries.h"
#include "classroom/sender.h"
#include "storage/database.h"

namespace {

// Measures a class database server from both ends. main turns the arguments into an Options, opens
// the "bench" connection, lets Generate fill the tables with set-based SQL, then times the class
// and history reads on it. For the lesson, CreateLocal builds one SQLite file per machine, a
// Sender is started on each, and Unsent polls the files until nothing is left to send. The
// server's own count is then checked against what was written. A failure reported through Fail
// ends the whole process, so later steps rely on earlier ones having worked.
struct Options {
  QString connection;
  int pupils = 1000;
  qint64 events = 1000000;
  int classSize = 35;
  int machines = 35;
  int lesson = 63000;
  int repetitions = 7;
  bool generate = true;
};

[[noreturn]] void Fail(const QString& why) {
  std::fprintf(stderr, "class_bench: %s\n", qPrintable(why));
  std::exit(1);
}

// Callers don't test a result: a refused statement ends the program with its first 80 characters
// and the database's error.
void Exec(QSqlQuery& query, const QString& sql) {
  if (!query.exec(sql)) Fail(sql.left(80) + QStringLiteral(": ") + query.lastError().text());
}

// Ten events per exercise: the start, eight first answers (one in five
// refused with a sign error, then right), the "Bravo !".
void Generate(QSqlDatabase db, const Options& options) {
  QSqlQuery query(db);
  // Loading a million rows takes longer than a reading may.
  Exec(query, QStringLiteral("SET statement_timeout = 0"));
  Exec(query,
       QStringLiteral("TRUNCATE events, first_attempts, exercises, pupil_counts, skill_states"));
  Exec(query, QStringLiteral("ALTER TABLE events DISABLE TRIGGER USER"));
  const qint64 exercisesPerPupil = std::max<qint64>(1, options.events / options.pupils / 10);
  Exec(query,
       QStringLiteral(
           "INSERT INTO events (id, classe, exercise_id, pupil_key, pupil_name, machine, at, "
           "kind, step, verdict, diagnosis, system, level, elapsed_ms, hint_level) "
           "SELECT gen_random_uuid(), 'classe-' || (p / %1), 'ex-' || p || '-' || e, "
           "'eleve ' || p, 'Élève ' || p, 'poste-' || mod(p, %1), "
           "now() - make_interval(days => ((%2 - e) / 4)::int, secs => (%2 - e) * 60 - s * 5), "
           "CASE WHEN s = 0 THEN 'start' WHEN s = 9 THEN 'bravo' ELSE 'answer' END, "
           "(ARRAY['', 'multipliers', 'first_equation', 'second_equation', 'operation', "
           "'column', 'division', 'value', 'couple', ''])[s + 1], "
           "CASE WHEN s IN (0, 9) THEN '' WHEN mod(p + e + s, 5) = 0 THEN 'mistake' "
           "ELSE 'accepted' END, "
           "CASE WHEN s NOT IN (0, 9) AND mod(p + e + s, 5) = 0 THEN 'erreur de signe' "
           "ELSE '' END, CASE WHEN s = 0 THEN '3x-2y=7 ; 5x+3y=-1' ELSE '' END, "
           "CASE WHEN s = 0 THEN 1 + mod(e, 3) END, CASE WHEN s NOT IN (0, 9) THEN 4000 END, 0 "
           "FROM generate_series(0, %3 - 1) p, generate_series(0, %2 - 1) e, "
           "generate_series(0, 9) s")
           .arg(options.classSize)
           .arg(exercisesPerPupil)
           .arg(options.pupils));
  Exec(query, QStringLiteral(
                  "INSERT INTO first_attempts (exercise_id, step, login, classe, pupil_key, "
                  "verdict, diagnosis, hint_before, level, at) "
                  "SELECT DISTINCT ON (exercise_id, step) exercise_id, step, login, classe, "
                  "pupil_key, verdict, diagnosis, false, 1, at FROM events WHERE kind = 'answer' "
                  "ORDER BY exercise_id, step, at"));
  Exec(query, QStringLiteral("ALTER TABLE events ENABLE TRIGGER USER"));
  Exec(query, QStringLiteral("ANALYZE events"));
  Exec(query, QStringLiteral("ANALYZE first_attempts"));
}

// Sorts its own copy, so the caller's measures keep their order. An even count gives the upper
// middle value: 1, 2, 3, 4 gives 3. The list must not be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Works through two connections in turn, one to create the schema and one to fill it. Each lives
// in its own block because Qt wants every QSqlDatabase and QSqlQuery on a connection gone before
// removeDatabase.
void CreateLocal(const QString& path, int events, int machine) {
  const QString name = QStringLiteral("local_%1").arg(machine);
  {
    // The machine's file as the program makes it: the store's own schema.
    storage::Database file(path, name + QStringLiteral("_schema"));
    if (!file.Open().ok()) Fail(QStringLiteral("cannot create ") + path);
  }
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (!db.open()) Fail(QStringLiteral("cannot open ") + path);
    QSqlQuery query(db);
    // One transaction for all the rows, which spares SQLite a commit per insert.
    Exec(query, QStringLiteral("BEGIN"));
    // The sent column, which Unsent filters on, is not listed and takes the schema's default.
    query.prepare(
        QStringLiteral("INSERT INTO events (id, exercise_id, pupil_key, pupil_name, "
                       "machine, at, kind, row, verdict) VALUES (?,?,?,?,?,?,?,?,?)"));
    const QString at = QDateTime::currentDateTime().toString(Qt::ISODate);
    for (int i = 0; i < events; ++i) {
      query.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
      // Ten events share an exercise: for machine 3, event 27 belongs to seance-3-2 and, as 27 %
      // 10 is 7, is an answer.
      query.addBindValue(QStringLiteral("seance-%1-%2").arg(machine).arg(i / 10));
      query.addBindValue(QStringLiteral("seance %1").arg(machine));
      query.addBindValue(QStringLiteral("Séance %1").arg(machine));
      query.addBindValue(QStringLiteral("poste-%1").arg(machine));
      query.addBindValue(at);
      query.addBindValue(i % 10 == 0 ? QStringLiteral("start") : QStringLiteral("answer"));
      query.addBindValue(i % 10 == 0 ? QStringLiteral("") : QStringLiteral("column"));
      query.addBindValue(i % 10 == 0 ? QStringLiteral("") : QStringLiteral("accepted"));
      if (!query.exec()) Fail(query.lastError().text());
    }
    Exec(query, QStringLiteral("COMMIT"));
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

// Opens a new connection under a unique name on each call and removes it afterwards, so repeated
// polling never reuses a registered name.
int Unsent(const QString& path) {
  const QString name = QStringLiteral("count_") + QUuid::createUuid().toString(QUuid::Id128);
  int count = 0;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    // A sender may hold the file's lock at this moment; SQLite then waits up to 10 seconds for it.
    // The option only counts if set before open().
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    db.open();
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT count(*) FROM events WHERE sent = 0")) && query.next()) {
      count = query.value(0).toInt();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Options options;
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i + 1 < args.size(); i += 2) {
    const QString& key = args[i];
    const QString& value = args[i + 1];
    if (key == QLatin1String("--connexion"))
      options.connection = value;
    else if (key == QLatin1String("--eleves"))
      options.pupils = value.toInt();
    else if (key == QLatin1String("--evenements"))
      options.events = value.toLongLong();
    else if (key == QLatin1String("--classe"))
      options.classSize = value.toInt();
    else if (key == QLatin1String("--postes"))
      options.machines = value.toInt();
    else if (key == QLatin1String("--seance"))
      options.lesson = value.toInt();
    else if (key == QLatin1String("--repetitions"))
      options.repetitions = value.toInt();
    else if (key == QLatin1String("--generer"))
      options.generate = value != QLatin1String("non");
    else
      Fail(QStringLiteral("unknown option ") + key);
  }
  if (options.connection.isEmpty()) Fail(QStringLiteral("--connexion is required"));

  QString error;
  if (!classroom::Initialise(options.connection, &error)) Fail(error);
  if (!classroom::Open(QStringLiteral("bench"), options.connection, &error)) Fail(error);
  QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"), false);

  QElapsedTimer timer;
  timer.start();
  if (options.generate) {
    Generate(db, options);
    // The counts per exercise the triggers keep, made from the rows loaded
    // without them, as an update of an older database makes them.
    if (!classroom::Initialise(options.connection, &error)) Fail(error);
  }
  QSqlQuery count(db);
  Exec(count, QStringLiteral("SELECT count(*), count(DISTINCT pupil_key) FROM events"));
  count.next();
  std::printf("data: %lld events, %d pupils (%.1f s)\n", count.value(0).toLongLong(),
              count.value(1).toInt(), timer.elapsed() / 1000.0);

  // The class view: the class's lines (counts and mastery), where each is
  // now and the lesson's mistakes, as ClassView::Reload reads them.
  std::vector<double> view, history;
  QVector<classroom::PupilLine> lines;
  for (int i = 0; i < options.repetitions; ++i) {
    const QString className =
        QStringLiteral("classe-%1").arg(i % (options.pupils / options.classSize));
    QVector<classroom::Mistake> mistakes;
    timer.restart();
    const QDateTime lesson = QDateTime::currentDateTime().addSecs(-7200);
    if (!classroom::ReadClass(db, className, &lines, &error)) Fail(error);
    if (!classroom::ReadNow(db, className, lesson, &lines, &error)) Fail(error);
    if (!classroom::ReadMistakes(db, className, lesson, 100, &mistakes, &error)) Fail(error);
    view.push_back(timer.nsecsElapsed() / 1e6);
    std::vector<storage::Event> events;
    timer.restart();
    if (!classroom::ReadPupilEvents(db, className, lines.front().key, &events, &error)) Fail(error);
    history.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::printf("class view (%d pupils): median %.1f ms, max %.1f ms\n", int(lines.size()),
              Median(view), *std::max_element(view.begin(), view.end()));
  std::printf("pupil history: median %.1f ms, max %.1f ms\n", Median(history),
              *std::max_element(history.begin(), history.end()));

  // A lesson: every machine's events waiting, all senders started at once.
  QTemporaryDir folder;
  std::vector<QString> files;
  const int perMachine = options.lesson / options.machines;
  for (int m = 0; m < options.machines; ++m) {
    files.push_back(folder.filePath(QStringLiteral("poste-%1.sqlite").arg(m)));
    CreateLocal(files.back(), perMachine, m);
  }
  Exec(count, QStringLiteral("SELECT now()"));
  count.next();
  const QDateTime start = count.value(0).toDateTime();
  std::vector<std::unique_ptr<classroom::Sender>> senders;
  timer.restart();
  for (int m = 0; m < options.machines; ++m) {
    classroom::SenderSettings settings;
    settings.localFile = files[m];
    settings.connection = options.connection;
    settings.className = QStringLiteral("seance");
    settings.idleMs = 50;
    senders.push_back(std::make_unique<classroom::Sender>(settings));
  }
  for (auto& sender : senders) sender->Start();
  QDeadlineTimer deadline(30 * 60 * 1000);
  for (;;) {
    int left = 0;
    for (const QString& file : files) left += Unsent(file);
    if (left == 0) break;
    if (deadline.hasExpired()) Fail(QStringLiteral("senders did not finish"));
    QThread::msleep(50);
  }
  const double seconds = timer.nsecsElapsed() / 1e9;
  senders.clear();
  Exec(count,
       QStringLiteral("SELECT count(*), extract(epoch FROM max(received) - '%1'::timestamptz) "
                      "FROM events WHERE classe = 'seance'")
           .arg(start.toUTC().toString(Qt::ISODateWithMs)));
  count.next();
  const int sent = count.value(0).toInt();
  std::printf(
      "lesson: %d machines, %d events in %.1f s: %.0f events/s; longest wait of an event "
      "%.1f s\n",
      options.machines, sent, seconds, sent / seconds, count.value(1).toDouble());
  if (sent != perMachine * options.machines) Fail(QStringLiteral("events lost or doubled"));
  db.close();
  return 0;
}
