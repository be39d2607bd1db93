// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Nothing lost: the sender against a real server that stops, comes back,
// refuses, or sees its sending process killed. Each test counts the events
// on both sides before and after.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QVariant>
#include <functional>

#include "classroom/class_database.h"
#include "classroom/sender.h"
#include "support/cluster.h"
#include "support/local_file.h"
#include "support/wait.h"

namespace {

using classtest::Cluster;
using classtest::WaitFor;
using storage::Verdict;

// A superuser's count in the class database (-1 while the server is down).
int ClassCount(const QString& database, const QString& where = QString()) {
  // Each call takes its own connection name, because WaitFor calls this again and again and Qt
  // replaces a connection whose name is registered twice.
  const QString name = QStringLiteral("count_") + QUuid::createUuid().toString(QUuid::Id128);
  // Stays -1 when the connection or the query fails, so a poll such as "> 100" keeps waiting and
  // an expected 0 cannot be confused with a failure.
  int count = -1;
  {
    QString error;
    if (classroom::Open(name, Cluster::Get().Admin(database), &error)) {
      QSqlQuery query(QSqlDatabase::database(name, false));
      if (query.exec(QStringLiteral("SELECT count(*) FROM events ") + where) && query.next()) {
        count = query.value(0).toInt();
      }
      QSqlDatabase::database(name, false).close();
      QSqlDatabase::removeDatabase(name);
    }
  }
  return count;
}

// A class database with one pupil's login whose password is in PGPASSFILE.
struct Classroom {
  explicit Classroom(const QString& database) : database(database) {
    const Cluster& cluster = Cluster::Get();
    cluster.FreshDatabase(database);
    QString error;
    if (!classroom::Initialise(cluster.Admin(database), &error))
      ADD_FAILURE() << error.toStdString();
    // Roles belong to the whole server, not to the database just dropped, so this login may
    // already exist; Login sets its password again either way.
    cluster.Login(QStringLiteral("eleve_poste"), QStringLiteral("pw"),
                  QStringLiteral("duvara_eleve"));
    // PGPASSFILE is an environment variable: it holds for the whole process and for a
    // classroom_send started from it, and points into this room's folder until another call
    // replaces it.
    classtest::UsePasswords(folder.path(), {QStringLiteral("eleve_poste:pw")});
    local = folder.path() + QStringLiteral("/duvara.sqlite");
    classtest::CreateLocalFile(local);
  }
  // The connection goes over TCP as the pupil, so its password comes from the file the constructor
  // wrote; ClassCount goes in as the superuser instead.
  classroom::SenderSettings Settings(int batch = 200) const {
    classroom::SenderSettings settings;
    settings.localFile = local;
    settings.connection = Cluster::Get().Tcp(database, QStringLiteral("eleve_poste"));
    settings.className = QStringLiteral("4e B");
    settings.batch = batch;
    settings.idleMs = 50;
    settings.retryMs = 200;
    return settings;
  }
  // Adds `count` exercises of `pupil`, a mistake then the right answer at
  // the column; returns the number of events written.
  int Work(const QString& pupil, int count) const {
    // Each exercise gives six events: Start, the answer at multipliers, a Hint, the mistake, the
    // right answer and Bravo. Work("Alice", 4) therefore returns 24.
    int events = 0;
    for (int i = 0; i < count; ++i) {
      // The minute wraps after an hour: i = 7 starts at 10:07, i = 61 at 10:01 again. Events stay
      // distinct because their ids are new UUIDs, whatever their times.
      for (const storage::Event& event : classtest::Exercise(
               pupil,
               QStringLiteral("2026-12-16T10:%1:00+01:00").arg(i % 60, 2, 10, QLatin1Char('0')),
               {{"multipliers", Verdict::Accepted},
                {"column", Verdict::Mistake, "erreur de signe", true},
                {"column", Verdict::Accepted}},
               true)) {
        classtest::AddEvent(local, event);
        ++events;
      }
    }
    return events;
  }
  int Unsent() const { return classtest::CountLocal(local, false); }

  QString database;
  QTemporaryDir folder;
  QString local;
};

TEST(Sender, CopiesEveryEventOnceInOrderAndASecondSendingStoresNothingMore) {
  Classroom room(QStringLiteral("send_classe"));
  const int written = room.Work(QStringLiteral("Alice"), 4);
  ASSERT_EQ(written, 24);
  ASSERT_EQ(ClassCount(room.database), 0);

  {
    // The block destroys this sender before the marks are reset below; one still running could
    // send again before the test has counted the unsent events.
    classroom::Sender sender(room.Settings(5));  // several batches
    sender.Start();
    ASSERT_TRUE(WaitFor([&] { return room.Unsent() == 0; }));
  }
  EXPECT_EQ(ClassCount(room.database), written);
  EXPECT_EQ(ClassCount(room.database, QStringLiteral("WHERE login = 'eleve_poste' AND "
                                                     "classe = '4e B' AND pupil_name = 'Alice'")),
            written);
  // In order: the first attempt at the column is the mistake, never the
  // right answer that followed it.
  const QString name = QStringLiteral("order");
  QString error;
  ASSERT_TRUE(classroom::Open(name, Cluster::Get().Admin(room.database), &error));
  {
    QSqlQuery query(QSqlDatabase::database(name, false));
    // DISTINCT folds the four exercises into one value when they agree; an exercise whose right
    // answer came first would add a second value to the list.
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT string_agg(DISTINCT verdict || '/' || hint_before, ',') FROM first_attempts "
        "WHERE step = 'column'")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), "mistake/true");
  }
  QSqlDatabase::database(name, false).close();
  QSqlDatabase::removeDatabase(name);

  // As if the machine had been killed after the server's commit and before
  // the marks: everything is sent again, and stored once.
  {
    const QString local = QStringLiteral("marks");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), local);
    db.setDatabaseName(room.local);
    ASSERT_TRUE(db.open());
    QSqlQuery(db).exec(QStringLiteral("UPDATE events SET sent = 0"));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("marks"));
  // Confirms that the marks are really gone; otherwise the wait below would end at once and prove
  // nothing.
  ASSERT_EQ(room.Unsent(), written);
  {
    classroom::Sender sender(room.Settings(7));
    sender.Start();
    ASSERT_TRUE(WaitFor([&] { return room.Unsent() == 0; }));
  }
  EXPECT_EQ(ClassCount(room.database), written);
}

TEST(Sender, TheServerStoppedInTheMiddleOfALessonLosesNothing) {
  Classroom room(QStringLiteral("stop_classe"));
  classroom::Sender sender(room.Settings(10));
  QSignalSpy status(&sender, &classroom::Sender::statusChanged);
  sender.Start();
  const int before = room.Work(QStringLiteral("Brahim"), 3);
  ASSERT_TRUE(WaitFor([&] { return room.Unsent() == 0; }));
  ASSERT_EQ(ClassCount(room.database), before);

  // Returns only once the script has finished, so the events of `during` are all written with the
  // server down.
  Cluster::Get().Stop();
  // The pupil goes on working while the server is away.
  const int during = room.Work(QStringLiteral("Brahim"), 5);
  // A stopped server gives the bare LaterMessage; the refusals tested further down put a reason in
  // front of it.
  ASSERT_TRUE(WaitFor([&] {
    return !status.isEmpty() && status.last().at(0).toString() == classroom::LaterMessage();
  }));
  EXPECT_EQ(room.Unsent(), during);

  Cluster::Get().Start();
  const int after = room.Work(QStringLiteral("Brahim"), 1);
  ASSERT_TRUE(WaitFor([&] { return room.Unsent() == 0; }));
  // At six events per exercise: 18 + 30 + 6 = 54.
  EXPECT_EQ(ClassCount(room.database), before + during + after);
  // One Bravo per exercise: 3 + 5 + 1.
  EXPECT_EQ(ClassCount(room.database, QStringLiteral("WHERE kind = 'bravo'")), 9);
  // The empty status may arrive after the last event is marked, so it is waited for rather than
  // read at once.
  ASSERT_TRUE(WaitFor([&] { return status.last().at(0).toString().isEmpty(); }));
}

TEST(Sender, ThePupilsProcessKilledWhileSendingLosesNothing) {
  Classroom room(QStringLiteral("kill_classe"));
  const int written = room.Work(QStringLiteral("Chloe"), 250);  // 1 500 events
  // Same order as classroom_send reads them. With 20 per batch the 1,500 events need about 75
  // batches, which leaves room for the kill to fall in the middle.
  const QStringList arguments = {room.local, room.Settings().connection, QStringLiteral("4e B"),
                                 QStringLiteral("20")};
  const QString program =
      QCoreApplication::applicationDirPath() + QStringLiteral("/classroom_send");

  QProcess first;
  first.start(program, arguments);
  ASSERT_TRUE(first.waitForStarted());
  // Killed while it sends: some events are there, not all.
  ASSERT_TRUE(WaitFor([&] { return ClassCount(room.database) > 100; }));
  // Unlike terminate(), kill() does not ask: the process gets no chance to finish its batch or run
  // destructors.
  first.kill();
  first.waitForFinished();
  const int stored = ClassCount(room.database);
  const int marked = classtest::CountLocal(room.local, true);
  // Fails if everything had already arrived, since the kill would then have interrupted nothing.
  EXPECT_LT(stored, written);
  EXPECT_LE(marked, stored);  // never marked before the server has it

  QProcess second;
  // Nothing is reset in between: events stored but not yet marked are sent a second time, and the
  // final count shows that they were not stored twice.
  second.start(program, arguments);
  ASSERT_TRUE(second.waitForFinished(120000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(room.Unsent(), 0);
  EXPECT_EQ(ClassCount(room.database), written);
}

// Two machines whose work must not reach the class: one given no class
// name, and the teacher's own (her tries are not a pupil's results).
TEST(Sender, NothingIsSentWithoutAClassNameOrFromTheTeachersAccount) {
  Classroom room(QStringLiteral("sans_classe"));
  const int written = room.Work(QStringLiteral("Dora"), 1);
  const Cluster& cluster = Cluster::Get();
  cluster.Login(QStringLiteral("prof_poste"), QStringLiteral("pp"), QStringLiteral("duvara_prof"));
  classtest::UsePasswords(room.folder.path(),
                          {QStringLiteral("eleve_poste:pw"), QStringLiteral("prof_poste:pp")});
  classroom::SenderSettings unnamed = room.Settings();
  unnamed.className = QStringLiteral("  ");
  classroom::SenderSettings teacher = room.Settings();
  teacher.connection = cluster.Tcp(room.database, QStringLiteral("prof_poste"));
  for (const auto& [settings, expected] : {std::pair{unnamed, classroom::NoClassMessage()},
                                           std::pair{teacher, classroom::TeacherMessage()}}) {
    classroom::Sender sender(settings);
    QSignalSpy status(&sender, &classroom::Sender::statusChanged);
    sender.Start();
    ASSERT_TRUE(WaitFor([&] { return !status.isEmpty(); })) << expected.toStdString();
    EXPECT_EQ(status.last().at(0).toString(), expected);
    EXPECT_EQ(room.Unsent(), written);
  }
  EXPECT_EQ(ClassCount(room.database), 0);

  // The school named its classes: "4e b" is none of them, said with the
  // names to choose from, and nothing leaves the machine.
  QString error;
  ASSERT_TRUE(classroom::AddClasses(cluster.Admin(room.database),
                                    {QStringLiteral("4e B"), QStringLiteral("4e A")}, &error))
      << error.toStdString();
  classroom::SenderSettings mistyped = room.Settings();
  mistyped.className = QStringLiteral("4e b");
  {
    classroom::Sender sender(mistyped);
    QSignalSpy status(&sender, &classroom::Sender::statusChanged);
    sender.Start();
    ASSERT_TRUE(WaitFor([&] { return !status.isEmpty(); }));
    const QString message = status.last().at(0).toString();
    EXPECT_TRUE(message.contains(QStringLiteral("n'est pas sur le serveur")) &&
                message.contains(QStringLiteral("4e A, 4e B")))
        << message.toStdString();
  }
  EXPECT_EQ(room.Unsent(), written);
  // Its right name sends everything.
  classroom::Sender sender(room.Settings());
  sender.Start();
  ASSERT_TRUE(WaitFor([&] { return room.Unsent() == 0; }));
  EXPECT_EQ(ClassCount(room.database), written);
}

TEST(Sender, AServerItCannotUseIsSaidInFrenchAndTheWorkStaysOnTheMachine) {
  Classroom room(QStringLiteral("refus_classe"));
  const int written = room.Work(QStringLiteral("Dora"), 2);
  const Cluster& cluster = Cluster::Get();
  const struct {
    // A fault changes either this case's copy of the settings, or the server and the password
    // file, which stay changed for the cases after it.
    std::function<void(classroom::SenderSettings&)> fault;
    const char* expected;
  } cases[] = {
      {[&](classroom::SenderSettings&) {
         cluster.Sql(room.database, {QStringLiteral("UPDATE duvara_version SET version = %1")
                                         .arg(classroom::kSchemaVersion + 1)});
       },
       "autre version"},
      {[&](classroom::SenderSettings&) {
         cluster.Sql(room.database, {QStringLiteral("UPDATE duvara_version SET version = %1")
                                         .arg(classroom::kSchemaVersion - 1)});
       },
       "--initialiser"},
      {[&](classroom::SenderSettings&) {
         // Puts the version right again, so that this case meets the password alone and the final
         // sending finds a schema it accepts.
         cluster.Sql(room.database, {QStringLiteral("UPDATE duvara_version SET version = %1")
                                         .arg(classroom::kSchemaVersion)});
         classtest::UsePasswords(room.folder.path(), {QStringLiteral("eleve_poste:faux")});
       },
       "mot de passe"},
      {[&](classroom::SenderSettings& settings) {
         // The superuser's connection uses the socket, so the wrong password the previous case
         // left for the TCP address plays no part here.
         settings.connection = cluster.Admin(QStringLiteral("base_absente"));
       },
       "n'existe pas"},
  };
  for (const auto& c : cases) {
    classroom::SenderSettings settings = room.Settings();
    c.fault(settings);
    classroom::Sender sender(settings);
    QSignalSpy status(&sender, &classroom::Sender::statusChanged);
    sender.Start();
    ASSERT_TRUE(WaitFor([&] { return !status.isEmpty(); })) << c.expected;
    const QString message = status.last().at(0).toString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(classroom::LaterMessage())) << message.toStdString();
    EXPECT_EQ(room.Unsent(), written);
  }
  EXPECT_EQ(ClassCount(room.database), 0);

  // Put right, the same machine sends everything.
  classtest::UsePasswords(room.folder.path(), {QStringLiteral("eleve_poste:pw")});
  classroom::Sender sender(room.Settings());
  sender.Start();
  ASSERT_TRUE(WaitFor([&] { return room.Unsent() == 0; }));
  EXPECT_EQ(ClassCount(room.database), written);
}

}  // namespace
