// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The pupils' store on real SQLite files: names, the schema and its
// migrations, and every fault the classroom meets (a killed program, a
// damaged, locked, read-only or full file, two programs writing at once).
#include <signal.h>
#include <sys/types.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <cstdio>
#include <ctime>

#include "exercise/row.h"
#include "storage/database.h"
#include "storage/event_csv.h"
#include "storage/event_writer.h"
#include "storage/local_time.h"
#include "storage/pupil_name.h"

using storage::Database;
using storage::Event;
using storage::EventWriter;
using storage::Fault;

namespace {

// Builds one event of a pupil's work from its number alone: ten numbers in a row make one
// exercise, a start and then nine answers. So 10 is the start of exercise-1, and 13 an accepted
// answer in it after 1013 ms. The time is the same for all of them, so it cannot tell them apart.
Event MakeEvent(const QString& pupil, int n) {
  Event event;
  // A new id at each call: two events made with the same pupil and number still count as two,
  // which twoWritersLoseNoEvent relies on.
  event.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  event.exerciseId = "exercise-" + std::to_string(n / 10);
  event.pupilKey = storage::PupilKey(pupil).toStdString();
  event.pupilName = pupil.toStdString();
  event.machine = "poste-12";
  event.at = "2026-12-16T10:00:00+01:00";
  event.kind = n % 10 == 0 ? storage::EventKind::Start : storage::EventKind::Answer;
  if (event.kind == storage::EventKind::Start) {
    event.system = "3x-2y=7 ; 5x+3y=-1";
    event.level = 2;
  } else {
    event.row = "column";
    // Number 3 gives a mistake, 1 and 2 give accepted answers.
    event.verdict = n % 3 == 0 ? storage::Verdict::Mistake : storage::Verdict::Accepted;
    event.elapsedMs = 1000 + n;
  }
  return event;
}

// Reads the file's events with a connection of its own, as another program would.
QSet<QString> IdsInFile(const QString& path) {
  QSet<QString> ids;
  // Qt keeps connections in one table for the whole program, and adding a name already there
  // replaces the older connection. A random name keeps this reader apart from connections still
  // open in the test.
  const QString name = QStringLiteral("reader-%1").arg(QUuid::createUuid().toString());
  {
    // The handle and the query live in an inner block so that both are gone before removeDatabase,
    // which otherwise warns that the connection is still in use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery query(QStringLiteral("SELECT id FROM events"), db);
      while (query.next()) ids.insert(query.value(0).toString());
    }
  }
  QSqlDatabase::removeDatabase(name);
  return ids;
}

// The child of killedWriterKeepsEveryCommittedEvent: writes events one by
// one and prints each id once committed, until it is killed.
int RunChildWriter(const QString& path) {
  Database db(path, QStringLiteral("child"));
  if (!db.Open().ok()) return 3;
  for (int n = 0;; ++n) {
    const Event event = MakeEvent(QStringLiteral("Élodie"), n);
    if (!db.Write(event).ok()) return 4;
    // Printed only after Write has reported success, so an id the parent reads is a promise that
    // the event is in the file.
    std::printf("%s\n", event.id.c_str());
    // Output to a pipe is held back until its buffer fills; without the flush the parent would
    // wait for ids already committed, and the kill would lose them.
    std::fflush(stdout);
  }
}

}  // namespace

class StorageTest : public QObject {
  Q_OBJECT

 private:
  // Removes the folder and the files in it when the test object goes, at the end of main.
  QTemporaryDir dir_;
  QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

 private slots:
  // Every event is stamped as Qt writes a local time with its offset and as
  // the record and the progress window read it back, in any zone.
  void eventTimesAreWrittenAsQtWritesThem_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("ms");
    // Zones as POSIX rules, which need no zone files: summer and winter time
    // in France, a zone behind UTC by a half hour, and UTC itself.
    const QByteArray paris = "CET-1CEST,M3.5.0,M10.5.0/3";
    // 15:51:51.123 UTC on 16 December 2026, so 16:51:51.123+01:00 in this zone.
    QTest::newRow("Paris, winter") << paris << qint64(1797436311123);
    // 21:59:59.999 UTC on 10 July 2026, so 23:59:59.999+02:00: one millisecond more, or an offset
    // of an hour more, and the date would change.
    QTest::newRow("Paris, summer, just before midnight") << paris << qint64(1783720799999);
    // The same second as the Paris winter row, here 12:21:51.007-03:30. The milliseconds need
    // their leading zeros, and the offset its minutes.
    QTest::newRow("Newfoundland, -03:30") << QByteArray("NST3:30") << qint64(1797436311007);
    QTest::newRow("UTC") << QByteArray("UTC0") << qint64(1797436311000);
    // A second and a half before 1970 is 23:59:58.500 on 31 December 1969. Division that rounds
    // towards zero would give second -1 and a negative remainder; the right split is second -2 and
    // 500 ms.
    QTest::newRow("before 1970") << QByteArray("UTC0") << qint64(-1500);
  }
  void eventTimesAreWrittenAsQtWritesThem() {
    QFETCH(QByteArray, zone);
    QFETCH(qint64, ms);
    // Asked separately because qgetenv gives an empty value both for a variable that is unset and
    // for one set to nothing, and the two must be put back differently.
    const bool wasSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", zone);
    // The C library keeps the zone it last read; tzset makes it read TZ again, here and after the
    // old value is back.
    tzset();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms);
    // Qt writes no offset for a plain local time. Converted to a fixed offset from UTC, the same
    // instant is written with its offset at the end.
    const QString qt = local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
    const QString ours = QString::fromStdString(storage::LocalTimeText(ms));
    // The zone is put back before the comparisons: a failed QCOMPARE leaves the function at once,
    // and the tests after it would run in the wrong zone.
    if (wasSet) {
      qputenv("TZ", before);
    } else {
      qunsetenv("TZ");
    }
    tzset();
    QCOMPARE(ours, qt);
    // The text carries its own offset, so it reads back to the same instant although the zone has
    // changed since.
    QCOMPARE(QDateTime::fromString(ours, Qt::ISODateWithMs).toMSecsSinceEpoch(), ms);
  }

  void namesOfOnePupilFoldTogether() {
    const QString key = storage::PupilKey(QStringLiteral("Élodie"));
    QCOMPARE(key, QStringLiteral("elodie"));
    // Case, accents and outer spaces do not count, the no-break space included.
    for (const char* same : {"elodie", " ELODIE ", "ÉLODIE", "Elodie", "élodie\u00a0"}) {
      QCOMPARE(storage::PupilKey(QString::fromUtf8(same)), key);
    }
    // A doubled space inside a name folds to one as well.
    QCOMPARE(storage::PupilKey(QStringLiteral("Jean  Noël")),
             storage::PupilKey(QStringLiteral("jean noel")));
    QCOMPARE(storage::PupilKey(QStringLiteral("Cœur")), QStringLiteral("coeur"));
    // Folding must not go too far: different names keep different keys, or two pupils would share
    // one record.
    QVERIFY(storage::PupilKey(QStringLiteral("Élodie")) !=
            storage::PupilKey(QStringLiteral("Éloïse")));
  }

  void namesAreCheckedWithAFrenchReason() {
    QCOMPARE(storage::CheckName(QStringLiteral("  Élodie Martin ")).name,
             QStringLiteral("Élodie Martin"));
    // No name, only spaces, a tab inside, a line end, and 200 letters. The line end is refused,
    // not trimmed away as the outer spaces above are.
    for (const QString& refused : {QString(), QStringLiteral("   "), QStringLiteral("Élo\tdie"),
                                   QStringLiteral("Élodie\n"), QString(200, QLatin1Char('a'))}) {
      const storage::NameCheck check = storage::CheckName(refused);
      QVERIFY2(!check.ok() && check.name.isEmpty(), qPrintable(refused));
      // Each reason must hold a colon with the no-break space French puts before it.
      QVERIFY(check.problem.contains(QStringLiteral("\u00a0:")));
    }
    QVERIFY(!storage::LoggedInName().isEmpty());
  }

  void aFileOfTheFirstSchemaOpensAndKeepsItsEvents() {
    // Written as the first version wrote it, by hand, not by the code under test.
    const QString path = Path("first.sqlite");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
      db.setDatabaseName(path);
      QVERIFY(db.open());
      QSqlQuery q(db);
      // One statement at a time, since Qt's SQLite driver runs a single statement per call.
      for (const char* sql :
           {"PRAGMA journal_mode=WAL", "CREATE TABLE schema_version(version INTEGER NOT NULL)",
            "INSERT INTO schema_version VALUES(1)",
            "CREATE TABLE pupils(key TEXT PRIMARY KEY, name TEXT NOT NULL, created TEXT NOT NULL)",
            "CREATE TABLE events(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, "
            "exercise_id TEXT NOT NULL, pupil_key TEXT NOT NULL, pupil_name TEXT NOT NULL, "
            "machine TEXT NOT NULL, at TEXT NOT NULL, kind TEXT NOT NULL, row TEXT NOT NULL "
            "DEFAULT '', verdict TEXT NOT NULL DEFAULT '', diagnosis TEXT NOT NULL DEFAULT '', "
            "system TEXT NOT NULL DEFAULT '', level INTEGER, elapsed_ms INTEGER, hint_level "
            "INTEGER NOT NULL DEFAULT 0, sent INTEGER NOT NULL DEFAULT 0)",
            "CREATE INDEX events_pupil ON events(pupil_key, seq)",
            "CREATE INDEX events_unsent ON events(sent, seq)",
            "INSERT INTO pupils VALUES('elodie', 'Élodie', '2026-09-01T08:00:00+02:00')",
            "INSERT INTO events(id, exercise_id, pupil_key, pupil_name, machine, at, kind, "
            "system, level) VALUES('e1', 'e1', 'elodie', 'Élodie', 'poste', "
            "'2026-09-01T08:00:00+02:00', 'start', '3x-2y=7 ; 5x+3y=-1', 1)",
            "INSERT INTO events(id, exercise_id, pupil_key, pupil_name, machine, at, kind, row, "
            "verdict, diagnosis, elapsed_ms) VALUES('e2', 'e1', 'elodie', 'Élodie', 'poste', "
            "'2026-09-01T08:00:09+02:00', 'answer', 'multipliers', 'mistake', 'signe perdu', "
            "9000)"}) {
        QVERIFY2(q.exec(QString::fromUtf8(sql)), qPrintable(q.lastError().text()));
      }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));
    {
      // Read as it is, not brought up to date: its answers have no text.
      Database asItIs(path, QStringLiteral("as-it-is"));
      // With the first step alone there is nothing to run on a file already at version 1, so its
      // events table still has no answer column when Events reads it.
      QVERIFY(asItIs.Open({storage::MigrationSteps().front()}).ok());
      const std::vector<Event> events = asItIs.Events(QStringLiteral("elodie"));
      QCOMPARE(events.size(), size_t{2});
      QCOMPARE(events[1].answer, std::string());
    }

    Database db(path, QStringLiteral("first"));
    // The same file opened with the full list of steps, which brings it up to kSchemaVersion.
    QVERIFY(db.Open().ok());
    QCOMPARE(db.StoredVersion(), storage::kSchemaVersion);
    std::vector<Event> events = db.Events(QStringLiteral("elodie"));
    QCOMPARE(events.size(), size_t{2});
    QCOMPARE(events[0].kind, storage::EventKind::Start);
    QCOMPARE(events[0].level, std::optional<int>(1));
    QCOMPARE(events[1].verdict, storage::Verdict::Mistake);
    QCOMPARE(events[1].diagnosis, std::string("signe perdu"));
    QCOMPARE(events[1].elapsedMs, std::optional<std::int64_t>(9000));
    // The second row was inserted without a level: a NULL must come back as no value, not as level
    // 0.
    QVERIFY(!events[1].level.has_value());
    QCOMPARE(events[1].answer, std::string());  // not kept then
    // The text typed is kept from now on, a pasted page cut short.
    Event typed = MakeEvent(QStringLiteral("Élodie"), 1);
    typed.answer = "3x + 2y";
    Event pasted = MakeEvent(QStringLiteral("Élodie"), 2);
    // Well past the limit, so that the text must be cut.
    pasted.answer = std::string(5000, 'x') + "😀";
    Event emoji = MakeEvent(QStringLiteral("Élodie"), 3);
    // Placed so that a plain cut would split a character. Each emoji takes two UTF-16 units, so
    // the text is kAnswerTextMax + 2 units long; keeping kAnswerTextMax - 1 of them and adding the
    // ellipsis would take the first half of the first emoji. That emoji has to go whole, which
    // leaves the y's and the ellipsis, one unit under the limit.
    emoji.answer = std::string(storage::kAnswerTextMax - 2, 'y') + "😀😀";
    for (const Event& event : {typed, pasted, emoji}) QVERIFY(db.Write(event).ok());
    events = db.Events(QStringLiteral("elodie"));
    // The two events of the old file and the three just written.
    QCOMPARE(events.size(), size_t{5});
    QCOMPARE(events[2].answer, std::string("3x + 2y"));
    // Measured as a QString because the limit counts UTF-16 units; in the std::string the ellipsis
    // alone takes three bytes.
    const QString cut = QString::fromStdString(events[3].answer);
    QCOMPARE(cut.size(), storage::kAnswerTextMax);
    QVERIFY(cut.endsWith(QChar(0x2026)));
    // Never half of a character.
    const QString cutEmoji = QString::fromStdString(events[4].answer);
    QVERIFY(cutEmoji.size() <= storage::kAnswerTextMax);
    // Half of an emoji cannot be written as UTF-8 and would come back as the replacement
    // character.
    QVERIFY(!cutEmoji.contains(QChar(QChar::ReplacementCharacter)));
    QVERIFY(cutEmoji.endsWith(QStringLiteral("y…")));
  }

  void migrationStepsRunInOrderAndANewerFileIsLeftAlone() {
    const QString path = Path("steps.sqlite");
    const Event kept = MakeEvent(QStringLiteral("Inès"), 0);
    {
      Database db(path, QStringLiteral("steps1"));
      QVERIFY(db.Open().ok());
      QVERIFY(db.Write(kept).ok());
    }
    // A next version that adds a column: the events written before stay.
    std::vector<storage::MigrationStep> steps = storage::MigrationSteps();
    const int next = storage::kSchemaVersion + 1;
    // Two statements in one step: the second changes the rows already there, so the step is tried
    // on a file with data in it.
    steps.push_back({next,
                     {QStringLiteral("ALTER TABLE events ADD COLUMN note TEXT NOT NULL DEFAULT ''"),
                      QStringLiteral("UPDATE events SET note = 'ancien'")}});
    {
      Database db(path, QStringLiteral("steps2"));
      QVERIFY(db.Open(steps).ok());
      QCOMPARE(db.StoredVersion(), next);
      QCOMPARE(db.Events(QStringLiteral("ines")).size(), size_t{1});
      QVERIFY(db.Write(MakeEvent(QStringLiteral("Inès"), 1)).ok());
    }
    // This build meets a file from that next version: it neither writes nor breaks it.
    {
      Database db(path, QStringLiteral("steps3"));
      const storage::Outcome outcome = db.Open();
      // Open without a list uses this build's own steps, which end one version below the file's.
      QCOMPARE(outcome.fault, Fault::Newer);
      QVERIFY(outcome.message.contains(QStringLiteral("gardé en mémoire")));
    }
    Database db(path, QStringLiteral("steps4"));
    QVERIFY(db.Open(steps).ok());
    // One event from before the step and one from after it: the refused opening in between took
    // nothing away.
    QCOMPARE(db.Events(QStringLiteral("ines")).size(), size_t{2});
    // A step that fails leaves the version before it.
    std::vector<storage::MigrationStep> broken = steps;
    // The first statement is valid and the second is not, so the step fails when half done; the
    // stored version must not move.
    broken.push_back({next + 1, {QStringLiteral("CREATE TABLE t3(a)"), QStringLiteral("NOT SQL")}});
    Database again(path, QStringLiteral("steps5"));
    QVERIFY(!again.Open(broken).ok());
    QCOMPARE(again.StoredVersion(), next);
  }

  void killedWriterKeepsEveryCommittedEvent() {
    const QString path = Path("killed.sqlite");
    QProcess child;
    // The test program starts itself again; main sees the option and runs RunChildWriter instead
    // of the tests.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child-writer"), path});
    QVERIFY(child.waitForStarted());
    QStringList committed;
    // Enough events for the kill to fall in the middle of steady writing.
    while (committed.size() < 200) {
      QVERIFY2(child.waitForReadyRead(30000), "the child wrote nothing");
      while (child.canReadLine()) committed << QString::fromLatin1(child.readLine()).trimmed();
    }
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    // The child may commit and print more between the last read and the kill. Those ids are
    // collected once it has ended, and a last line cut short is left out because canReadLine wants
    // a whole one.
    QVERIFY(child.waitForFinished(30000));
    // A child that stopped by itself with 3 or 4 would count as a normal exit and fail here.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    while (child.canReadLine()) committed << QString::fromLatin1(child.readLine()).trimmed();

    const QSet<QString> inFile = IdsInFile(path);
    // Checked one way only: the file may rightly hold an event that was committed but not yet
    // printed when the kill came.
    for (const QString& id : committed) QVERIFY2(inFile.contains(id), qPrintable(id));
    Database db(path, QStringLiteral("after-kill"));
    QVERIFY(db.Open().ok());
    QVERIFY(db.Write(MakeEvent(QStringLiteral("Élodie"), 1)).ok());
  }

  void aDamagedFileIsSetAsideAndANewOneStarted() {
    const QString path = Path("damaged.sqlite");
    QByteArray noise(64 * 1024, '\0');
    QRandomGenerator random(17);
    for (char& byte : noise) byte = static_cast<char>(random.bounded(256));
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(noise);
    }
    EventWriter writer(path);
    QSignalSpy state(&writer, &EventWriter::stateChanged);
    const Event event = MakeEvent(QStringLiteral("Noé"), 0);
    writer.Write(event);
    QTRY_VERIFY(!state.isEmpty());
    QCOMPARE(state.front().at(0).value<Fault>(), Fault::None);
    QVERIFY(state.front().at(1).toString().contains(QStringLiteral("mis de côté")));
    QTRY_VERIFY(IdsInFile(path).contains(QString::fromStdString(event.id)));

    const QStringList aside =
        QDir(dir_.path()).entryList({QStringLiteral("damaged.sqlite.endommagee-*")});
    QCOMPARE(aside.size(), 1);
    QFile kept(dir_.filePath(aside.front()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), noise);
  }

  void aLockedFileKeepsTheWorkUntilItIsFree() {
    const QString path = Path("locked.sqlite");
    {
      Database db(path, QStringLiteral("create-locked"));
      // The file gets its schema first, so that the writer below meets a lock and not an empty
      // file.
      QVERIFY(db.Open().ok());
    }
    // Another Duvara in the middle of a long write.
    QSqlDatabase other =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    other.setDatabaseName(path);
    QVERIFY(other.open());
    QSqlQuery hold(other);
    // Holds the write lock until the ROLLBACK below.
    QVERIFY(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));

    Database::Options options;
    // A short wait, so that the fault is reported soon.
    options.busyTimeoutMs = 50;
    EventWriter writer(path, options);
    QSignalSpy state(&writer, &EventWriter::stateChanged);
    const Event first = MakeEvent(QStringLiteral("Lina"), 0);
    const Event second = MakeEvent(QStringLiteral("Lina"), 1);
    writer.Write(first);
    writer.Write(second);
    QTRY_VERIFY(!state.isEmpty());
    QCOMPARE(state.front().at(0).value<Fault>(), Fault::Locked);
    QVERIFY(state.front().at(1).toString().contains(QStringLiteral("gardé en mémoire")));
    QCOMPARE(writer.Kept(), 2);

    QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
    // Nothing more is written or flushed after the lock goes: the writer must try again by itself.
    QTRY_COMPARE_WITH_TIMEOUT(writer.Kept(), 0, 30000);
    // Two reports in all, locked and then well again: neither the second event nor the failed
    // tries in between may add one.
    QTRY_COMPARE(state.size(), 2);
    QCOMPARE(state.back().at(0).value<Fault>(), Fault::None);
    const QSet<QString> ids = IdsInFile(path);
    QVERIFY(ids.contains(QString::fromStdString(first.id)));
    QVERIFY(ids.contains(QString::fromStdString(second.id)));
    hold.finish();
    other.close();
    // This handle lives as long as the function, so it is emptied by hand before the connection is
    // removed.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
  }

  void aReadOnlyOrFullFileKeepsTheWorkInMemory_data() {
    QTest::addColumn<QString>("pragma");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("said");
    // Root writes through file permissions, so SQLite's own switches stand in.
    QTest::newRow("lecture seule") << QStringLiteral("PRAGMA query_only=1") << Fault::ReadOnly
                                   << QStringLiteral("lecture seule");
    // Allows the file eight pages at most, or its present size if that is already larger, so the
    // fault may come only after some writes.
    QTest::newRow("disque plein") << QStringLiteral("PRAGMA max_page_count=8") << Fault::Full
                                  << QStringLiteral("disque est plein");
  }

  void aReadOnlyOrFullFileKeepsTheWorkInMemory() {
    QFETCH(QString, pragma);
    QFETCH(Fault, fault);
    QFETCH(QString, said);
    const QString path =
        dir_.filePath(QStringLiteral("fault-%1.sqlite").arg(QTest::currentDataTag()));
    Database::Options options;
    options.pragmas << pragma;
    EventWriter writer(path, options);
    QSignalSpy state(&writer, &EventWriter::stateChanged);
    // Enough events to fill the capped file.
    for (int n = 0; n < 200; ++n) writer.Write(MakeEvent(QStringLiteral("Sami"), n));
    QTRY_VERIFY(!state.isEmpty());
    QCOMPARE(state.front().at(0).value<Fault>(), fault);
    QVERIFY(state.front().at(1).toString().contains(said));
    QTRY_VERIFY(writer.Kept() > 0);
  }

  void aFolderThatCannotBeMadeIsAFaultNotACrash() {
    const QString blocker = Path("a-file");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The path goes through a plain file, so the folder "sub" cannot be made, whatever rights the
    // user has.
    EventWriter writer(blocker + QStringLiteral("/sub/duvara.sqlite"));
    QSignalSpy state(&writer, &EventWriter::stateChanged);
    writer.Write(MakeEvent(QStringLiteral("Sami"), 0));
    QTRY_VERIFY(!state.isEmpty());
    // Which fault it is does not matter here, only that there is one and that the event is still
    // held.
    QVERIFY(state.front().at(0).value<Fault>() != Fault::None);
    QCOMPARE(writer.Kept(), 1);
  }

  void twoWritersLoseNoEvent() {
    const QString path = Path("two.sqlite");
    EventWriter first(path);
    EventWriter second(path);
    QSet<QString> written;
    for (int n = 0; n < 300; ++n) {
      const Event a = MakeEvent(QStringLiteral("Léa"), n);
      const Event b = MakeEvent(QStringLiteral("Léa"), n);
      first.Write(a);
      second.Write(b);
      written << QString::fromStdString(a.id) << QString::fromStdString(b.id);
    }
    QTRY_COMPARE_WITH_TIMEOUT(IdsInFile(path), written, 60000);
  }

  void loadingGivesTheFileThenWhatIsKept_andErasingForgetsThePupil() {
    const QString path = Path("erase.sqlite");
    EventWriter writer(path);
    for (int n = 0; n < 5; ++n) {
      writer.Write(MakeEvent(QStringLiteral("Zoé"), n));
      writer.Write(MakeEvent(QStringLiteral("Hugo"), n));
    }
    QSignalSpy loaded(&writer, &EventWriter::loaded);
    // Asked for without a flush first: the five events must come back whether they have reached
    // the file or still wait in memory.
    writer.Load(QStringLiteral("zoe"));
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(loaded.front().at(1).value<std::vector<Event>>().size(), size_t{5});

    QSignalSpy erased(&writer, &EventWriter::erased);
    writer.Erase(QStringLiteral("zoe"));
    QTRY_COMPARE(erased.size(), 1);
    QVERIFY(erased.front().at(1).toBool());
    // Read through a new connection, so the check rests on the file and not on what the writer
    // remembers.
    Database db(path, QStringLiteral("after-erase"));
    QVERIFY(db.Open().ok());
    QVERIFY(db.Events(QStringLiteral("zoe")).empty());
    QCOMPARE(db.Events(QStringLiteral("hugo")).size(), size_t{5});
    const std::vector<storage::PupilEntry> pupils = db.Pupils();
    // The pupil's own entry goes with the events, and the other pupil keeps both.
    QCOMPARE(pupils.size(), size_t{1});
    QCOMPARE(pupils.front().name, QStringLiteral("Hugo"));
  }

  void csvIsForSpreadsheetsAndHoldsNoFormula() {
    Event event = MakeEvent(QStringLiteral("=HYPERLINK(\"x\";\"y\")"), 1);
    event.diagnosis = "-(-5y) écrit -5y";
    const QByteArray csv = storage::EventsCsv({event});
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3);  // header, the event, the end of the last line
    QVERIFY(lines[0].startsWith(QStringLiteral("élève;clé;")));
    QVERIFY(lines[1].startsWith(QStringLiteral("\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\";")));
    QVERIFY(lines[1].contains(QStringLiteral(";'-(-5y) écrit -5y;")));
  }

  // What a family asking for the data kept about a pupil gets: every
  // value in French, the answers as typed, each time in local time with its
  // offset (Paris here, on both sides of the change to summer time).
  void csvForAFamilyIsFrenchWithTheAnswersAndLocalTimes() {
    Event start = MakeEvent(QStringLiteral("Inès Dupont"), 0);
    start.at = "2026-03-29T00:50:00.000Z";
    Event refused = MakeEvent(QStringLiteral("Inès Dupont"), 3);
    refused.at = "2026-03-29T01:10:00.250Z";
    refused.row = "first_equation";
    refused.verdict = storage::Verdict::Writing;
    refused.answer = "+6x+10y=-18";
    Event accepted = refused;
    accepted.verdict = storage::Verdict::Accepted;
    accepted.answer = "6x+10y=-18";
    Event hint = MakeEvent(QStringLiteral("Inès Dupont"), 4);
    hint.kind = storage::EventKind::Hint;
    hint.verdict = storage::Verdict::None;
    hint.hintLevel = 2;
    hint.row = "column";
    Event mistake = refused;
    mistake.verdict = storage::Verdict::Mistake;
    Event bravo = MakeEvent(QStringLiteral("Inès Dupont"), 5);
    bravo.kind = storage::EventKind::Bravo;
    bravo.row.clear();
    bravo.verdict = storage::Verdict::None;
    const QByteArray csv = storage::EventsCsv({start, refused, accepted, mistake, hint, bravo});
    QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    lines.removeLast();
    QCOMPARE(lines.size(), 7);
    const QStringList header = lines[0].split(QLatin1Char(';'));
    const auto cell = [&](int line, const char* column) {
      const int at = int(header.indexOf(QString::fromUtf8(column)));
      return at < 0 ? QStringLiteral("pas de colonne") : lines[line].split(QLatin1Char(';'))[at];
    };
    QCOMPARE(cell(1, "date"), QStringLiteral("2026-03-29 01:50:00 +01:00"));
    QCOMPARE(cell(2, "date"), QStringLiteral("2026-03-29 03:10:00 +02:00"));
    QCOMPARE(cell(1, "événement"), QStringLiteral("début d'exercice"));
    QCOMPARE(cell(2, "événement"), QStringLiteral("réponse"));
    QCOMPARE(cell(5, "événement"), QStringLiteral("indice"));
    QCOMPARE(cell(6, "événement"), QStringLiteral("«\u00a0Bravo\u00a0!\u00a0»"));
    QCOMPARE(cell(2, "étape"), QString::fromUtf8(exercise::RowName(exercise::Row::FirstEquation)));
    QCOMPARE(cell(5, "étape"), QString::fromUtf8(exercise::RowName(exercise::Row::Column)));
    QCOMPARE(cell(2, "verdict"), QStringLiteral("refusée pour l'écriture"));
    QCOMPARE(cell(3, "verdict"), QStringLiteral("acceptée"));
    QCOMPARE(cell(4, "verdict"), QStringLiteral("erreur"));
    // The sign typed is kept as text, as typed.
    QCOMPARE(cell(2, "réponse tapée"), QStringLiteral("'+6x+10y=-18"));
    QCOMPARE(cell(3, "réponse tapée"), QStringLiteral("6x+10y=-18"));
    QCOMPARE(cell(5, "indice"), QStringLiteral("2"));
    // No stable English key is left in the file.
    for (const char* key : {"start", "answer", "hint", "first_equation", "column", "accepted",
                            "mistake", "writing"}) {
      QVERIFY2(!QString::fromUtf8(csv)
                    .split(QRegularExpression(QStringLiteral("[;\r\n]")))
                    .contains(QString::fromUtf8(key)),
               key);
    }
  }
};

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  // Handled before Qt Test sees the arguments, as it would refuse an option it does not know.
  if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("--child-writer")) {
    return RunChildWriter(QString::fromLocal8Bit(argv[2]));
  }
  // Makes the type known to Qt by name, as signals passed between threads need.
  qRegisterMetaType<Fault>();
  StorageTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "storage_test.moc"
