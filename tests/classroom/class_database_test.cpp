// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The class database on a real server: initialisation, its version, the
// rights of each role, and the French sentences for a connection refused.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>

#include "classroom/class_database.h"
#include "storage/event.h"
#include "support/cluster.h"

namespace {

using classtest::Cluster;

// A connection as `connection` names it, closed at the end of the scope.
class Session {
 public:
  // Qt keeps connections in one table for the whole process, by name; a fresh UUID lets several
  // sessions be open at once. A failure does not stop the constructor: Opened() and Error() tell
  // of it afterwards.
  explicit Session(const QString& connection) {
    name_ = QStringLiteral("s_") + QUuid::createUuid().toString(QUuid::Id128);
    QString error;
    opened_ = classroom::Open(name_, connection, &error);
    error_ = error;
  }
  // Qt wants no query or handle left on a connection when it is removed. The handle closed here is
  // a temporary, gone by the next statement, and Value() keeps its query local for the same
  // reason.
  ~Session() {
    if (!opened_) return;
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }
  bool Opened() const { return opened_; }
  const QString& Error() const { return error_; }
  // The false keeps Qt from opening the connection again merely because it is looked up.
  QSqlDatabase Db() const { return QSqlDatabase::database(name_, false); }

  // Runs `sql`; its first value, or the error's text prefixed by "ERROR:".
  QString Value(const QString& sql) const {
    QSqlQuery query(Db());
    if (!query.exec(sql)) return QStringLiteral("ERROR:") + query.lastError().text();
    // A statement that returns no row, such as an INSERT, gives an empty string, which is how the
    // tests recognise a write that was accepted.
    return query.next() ? query.value(0).toString() : QString();
  }

 private:
  QString name_, error_;
  bool opened_ = false;
};

// Builds one wrong answer in an exercise of its own, the same new UUID serving for the event's id
// and, after "ex-", for the exercise. Without a login the column is left out and the database
// fills it; with 'postgres', both "login, " and its value are put in. "Alice" gives the key
// 'alice'. The names are placed between quotes as they are, so they must hold no apostrophe.
QString InsertAs(const QString& pupil, const QString& login = QString()) {
  return QStringLiteral(
             "INSERT INTO events (id, %1classe, exercise_id, pupil_key, pupil_name, at, kind, "
             "step, verdict) VALUES ('%2', %5'5e', 'ex-%2', '%3', '%4', now(), 'answer', "
             "'column', 'mistake')")
      .arg(login.isEmpty() ? QString() : QStringLiteral("login, "),
           QUuid::createUuid().toString(QUuid::WithoutBraces), pupil.toLower(), pupil,
           login.isEmpty() ? QString() : QStringLiteral("'%1', ").arg(login));
}

TEST(ClassDatabase, InitialiseCreatesTheTablesOfItsVersionAndUpdatesAnOlderOneInPlace) {
  const Cluster& cluster = Cluster::Get();
  cluster.FreshDatabase(QStringLiteral("init_classe"));
  const QString admin = cluster.Admin(QStringLiteral("init_classe"));
  QString error;
  ASSERT_TRUE(classroom::Initialise(admin, &error)) << error.toStdString();
  // Made back into a database of the first version, which kept no typed
  // text, with an event in it.
  cluster.Sql(QStringLiteral("init_classe"),
              {QStringLiteral("ALTER TABLE events DROP COLUMN answer"),
               QStringLiteral("UPDATE duvara_version SET version = 1"),
               InsertAs(QStringLiteral("Alice"), QStringLiteral("postgres"))});
  {
    // The inner scope closes this connection before the initialisation changes the tables again.
    Session old(admin);
    EXPECT_FALSE(classroom::CheckVersion(old.Db(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("plus ancienne")) &&
                error.contains(QStringLiteral("--initialiser")))
        << error.toStdString();
  }
  // The initialisation again updates it and keeps its event.
  ASSERT_TRUE(classroom::Initialise(admin, &error)) << error.toStdString();

  Session session(admin);
  ASSERT_TRUE(session.Opened()) << session.Error().toStdString();
  const QString version = QString::number(classroom::kSchemaVersion);
  // Exactly one row: updating must change the version in place, not add a second one.
  EXPECT_EQ(session.Value(QStringLiteral("SELECT count(*) FROM duvara_version")), "1");
  EXPECT_EQ(session.Value(QStringLiteral("SELECT version FROM duvara_version")), version);
  // The event written before the column came back must hold an empty text; a NULL would not be
  // equal to '' and the count would be 0.
  EXPECT_EQ(session.Value(QStringLiteral("SELECT count(*) FROM events WHERE answer = ''")), "1");
  EXPECT_EQ(session.Value(QStringLiteral("SELECT count(*) FROM first_attempts")), "1");
  EXPECT_TRUE(classroom::CheckVersion(session.Db(), &error)) << error.toStdString();
  // A text longer than the program ever sends is refused by the database.
  EXPECT_TRUE(session
                  .Value(QStringLiteral("UPDATE events SET answer = repeat('x', %1)")
                             .arg(storage::kAnswerTextMax + 1))
                  .startsWith(QLatin1String("ERROR:")));
  // Roles belong to the whole server, not to one database, so initialising must also succeed where
  // they already exist, as it did the second time here.
  EXPECT_EQ(session.Value(QStringLiteral(
                "SELECT count(*) FROM pg_roles WHERE rolname IN ('duvara_eleve', 'duvara_prof')")),
            "2");
}

TEST(ClassDatabase, ADatabaseOfAnotherVersionIsRefusedAndLeftAlone) {
  const Cluster& cluster = Cluster::Get();
  cluster.FreshDatabase(QStringLiteral("future_classe"));
  const QString admin = cluster.Admin(QStringLiteral("future_classe"));
  QString error;
  ASSERT_TRUE(classroom::Initialise(admin, &error));
  // One above the version this program knows, as if a later program had made the database.
  cluster.Sql(QStringLiteral("future_classe"),
              {QStringLiteral("UPDATE duvara_version SET version = %1")
                   .arg(classroom::kSchemaVersion + 1)});

  EXPECT_FALSE(classroom::Initialise(admin, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("version plus récente"))) << error.toStdString();
  Session session(admin);
  // Read back after the refusal: the number must still be the raised one, so the initialisation
  // has not brought it down to its own.
  EXPECT_EQ(session.Value(QStringLiteral("SELECT version FROM duvara_version")),
            QString::number(classroom::kSchemaVersion + 1));
  // The same database gets another sentence here: Initialise speaks of a more recent version,
  // CheckVersion only of a different one.
  EXPECT_FALSE(classroom::CheckVersion(session.Db(), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("autre version"))) << error.toStdString();

  cluster.FreshDatabase(QStringLiteral("empty_classe"));
  // Never initialised, so it has no version to read; this must come out as a sentence of its own
  // and not as a wrong version.
  Session empty(cluster.Admin(QStringLiteral("empty_classe")));
  EXPECT_FALSE(classroom::CheckVersion(empty.Db(), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("pas initialisée"))) << error.toStdString();
}

TEST(ClassDatabase, APupilAddsAndReadsOnlyHisOwnRowsTheTeacherReadsTheClass) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QStringLiteral("roles_classe");
  cluster.FreshDatabase(database);
  QString error;
  ASSERT_TRUE(classroom::Initialise(cluster.Admin(database), &error)) << error.toStdString();
  cluster.Login(QStringLiteral("eleve_alice"), QStringLiteral("a1"),
                QStringLiteral("duvara_eleve"));
  cluster.Login(QStringLiteral("eleve_brahim"), QStringLiteral("b2"),
                QStringLiteral("duvara_eleve"));
  cluster.Login(QStringLiteral("prof_martin"), QStringLiteral("p3"), QStringLiteral("duvara_prof"));
  // Holds the password file, so it must last as long as connections are being made.
  QTemporaryDir home;
  // The passwords come from libpq's password file, as on a pupil's machine.
  classtest::UsePasswords(home.path(),
                          {QStringLiteral("eleve_alice:a1"), QStringLiteral("eleve_brahim:b2"),
                           QStringLiteral("prof_martin:p3")});

  // Three logins connected at the same time: what each may see depends on the account of its
  // session, not on the SQL it sends.
  Session alice(cluster.Tcp(database, QStringLiteral("eleve_alice")));
  Session brahim(cluster.Tcp(database, QStringLiteral("eleve_brahim")));
  Session teacher(cluster.Tcp(database, QStringLiteral("prof_martin")));
  ASSERT_TRUE(alice.Opened()) << alice.Error().toStdString();
  ASSERT_TRUE(brahim.Opened()) << brahim.Error().toStdString();
  ASSERT_TRUE(teacher.Opened()) << teacher.Error().toStdString();
  // Checked through a pupil's account, which therefore needs the right to read the version.
  EXPECT_TRUE(classroom::CheckVersion(alice.Db(), &error)) << error.toStdString();

  // Each pupil adds his own events; the login is the database's, not chosen.
  EXPECT_EQ(alice.Value(InsertAs(QStringLiteral("Alice"))), "");
  // What she typed, which Brahim must not read either.
  EXPECT_EQ(
      alice.Value(
          InsertAs(QStringLiteral("Alice"))
              .replace(QStringLiteral("step, verdict)"), QStringLiteral("step, verdict, answer)"))
              .replace(QStringLiteral("'mistake')"), QStringLiteral("'mistake', '3x + 2y')"))),
      "");
  EXPECT_EQ(brahim.Value(InsertAs(QStringLiteral("Brahim"))), "");

  // Alice reads her own rows and nothing of Brahim's, by any way in.
  EXPECT_EQ(alice.Value(QStringLiteral("SELECT count(*) FROM events")), "2");
  EXPECT_EQ(alice.Value(QStringLiteral("SELECT string_agg(DISTINCT pupil_name, ',') FROM events")),
            "Alice");
  // Zero and not an error: another pupil's rows are hidden from the query, even when it asks for
  // them by key.
  EXPECT_EQ(alice.Value(QStringLiteral("SELECT count(*) FROM events WHERE pupil_key = 'brahim'")),
            "0");
  // The only typed text in the table is Alice's, so any count above 0 would mean that Brahim sees
  // her row.
  EXPECT_EQ(brahim.Value(QStringLiteral("SELECT count(*) FROM events WHERE answer <> ''")), "0");
  // Each insertion made a new exercise, so her two answers count as two first attempts, and
  // Brahim's one as one.
  EXPECT_EQ(alice.Value(QStringLiteral("SELECT count(*) FROM first_attempts")), "2");
  EXPECT_EQ(brahim.Value(QStringLiteral("SELECT count(*) FROM first_attempts")), "1");
  // Nor can she write in Brahim's name, change or remove rows.
  EXPECT_TRUE(alice.Value(InsertAs(QStringLiteral("Brahim"), QStringLiteral("eleve_brahim")))
                  .startsWith(QLatin1String("ERROR:")));
  // An error is required here, since an UPDATE that was allowed but matched no row would give an
  // empty string.
  EXPECT_TRUE(alice.Value(QStringLiteral("UPDATE events SET verdict = 'accepted'"))
                  .startsWith(QLatin1String("ERROR:")));
  EXPECT_TRUE(
      alice.Value(QStringLiteral("DELETE FROM events")).startsWith(QLatin1String("ERROR:")));
  // The row carries her own login and key, so the refusal is for writing to first_attempts at all,
  // not for using someone else's name.
  EXPECT_TRUE(alice
                  .Value(QStringLiteral("INSERT INTO first_attempts (exercise_id, step, login, "
                                        "classe, pupil_key, verdict, diagnosis, hint_before, at)"
                                        " VALUES ('x', 'y', 'eleve_alice', '', 'alice', "
                                        "'accepted', '', false, now())"))
                  .startsWith(QLatin1String("ERROR:")));
  EXPECT_TRUE(alice.Value(QStringLiteral("UPDATE duvara_version SET version = 7"))
                  .startsWith(QLatin1String("ERROR:")));

  // The teacher reads the whole class.
  EXPECT_EQ(teacher.Value(QStringLiteral("SELECT count(*) FROM events")), "3");
  EXPECT_EQ(teacher.Value(QStringLiteral(
                "SELECT string_agg(DISTINCT pupil_name, ',' ORDER BY pupil_name) FROM events")),
            "Alice,Brahim");
  EXPECT_EQ(teacher.Value(QStringLiteral("SELECT count(*) FROM first_attempts")), "3");
}

// What a pupil's login can send by other means than Duvara: texts without
// bound, control characters, a temporary table meant to hide a mistake
// from the trigger that records first attempts, rows that erase others.
TEST(ClassDatabase, APupilsLoginCannotSendOversizedTextsNorFoolTheTrigger) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QStringLiteral("bornes_classe");
  cluster.FreshDatabase(database);
  QString error;
  ASSERT_TRUE(classroom::Initialise(cluster.Admin(database), &error)) << error.toStdString();
  cluster.Login(QStringLiteral("eleve_emma"), QStringLiteral("e5"), QStringLiteral("duvara_eleve"));
  cluster.Login(QStringLiteral("prof_nadia"), QStringLiteral("n6"), QStringLiteral("duvara_prof"));
  QTemporaryDir home;
  classtest::UsePasswords(home.path(),
                          {QStringLiteral("eleve_emma:e5"), QStringLiteral("prof_nadia:n6")});
  Session emma(cluster.Tcp(database, QStringLiteral("eleve_emma")));
  Session teacher(cluster.Tcp(database, QStringLiteral("prof_nadia")));
  ASSERT_TRUE(emma.Opened()) << emma.Error().toStdString();
  ASSERT_TRUE(teacher.Opened()) << teacher.Error().toStdString();
  const QString insert = InsertAs(QStringLiteral("Emma"));
  const auto with = [&](const QString& column, const QString& value) {
    return QString(insert)
        .replace(QStringLiteral("step, verdict)"), QStringLiteral("step, verdict, %1)").arg(column))
        .replace(QStringLiteral("'mistake')"), QStringLiteral("'mistake', %1)").arg(value));
  };
  for (const auto& [column, value] :
       {std::pair{QStringLiteral("diagnosis"), QStringLiteral("repeat('x', 10000)")},
        std::pair{QStringLiteral("system"), QStringLiteral("repeat('3x+2y=1 ; ', 300000)")},
        std::pair{QStringLiteral("diagnosis"), QStringLiteral("E'erreur\\nde signe'")},
        std::pair{QStringLiteral("machine"), QStringLiteral("E'poste\\x07'")}}) {
    EXPECT_TRUE(emma.Value(with(column, value)).startsWith(QLatin1String("ERROR:")))
        << column.toStdString() << " = " << value.toStdString();
  }
  EXPECT_TRUE(emma.Value(QString(insert).replace(QStringLiteral("'Emma'"),
                                                 QStringLiteral("repeat('E', 81)")))
                  .startsWith(QLatin1String("ERROR:")));
  // She may not make temporary tables; given the right, one of her own
  // named like the writing slips' is still not the trigger's: her mistake
  // is recorded as a first attempt.
  const QString temporary = QStringLiteral("CREATE TEMP TABLE writing_slips (diagnosis text)");
  EXPECT_TRUE(emma.Value(temporary).startsWith(QLatin1String("ERROR:")));
  cluster.Sql(database,
              {QStringLiteral("GRANT TEMPORARY ON DATABASE %1 TO eleve_emma").arg(database)});
  EXPECT_EQ(emma.Value(temporary), "");
  EXPECT_EQ(emma.Value(QStringLiteral("INSERT INTO writing_slips VALUES ('erreur de signe')")), "");
  EXPECT_EQ(emma.Value(with(QStringLiteral("diagnosis"), QStringLiteral("'erreur de signe'"))), "");
  EXPECT_EQ(teacher.Value(QStringLiteral("SELECT count(*) FROM first_attempts")), "1");
  // Kept once, under her account, with her name.
  EXPECT_EQ(teacher.Value(QStringLiteral("SELECT display_name FROM pupils WHERE login = "
                                         "'eleve_emma'")),
            "Emma");
  // The teacher reads but sends nothing; she erases a pupil's rows only
  // through the function made for it, and a pupil cannot call it.
  EXPECT_TRUE(teacher.Value(InsertAs(QStringLiteral("Nadia"))).startsWith(QLatin1String("ERROR:")));
  EXPECT_TRUE(emma.Value(QStringLiteral("SELECT duvara_erase('eleve_emma')"))
                  .startsWith(QLatin1String("ERROR:")));
  EXPECT_EQ(teacher.Value(QStringLiteral("SELECT duvara_erase('eleve_emma')")), "1");
  EXPECT_EQ(teacher.Value(QStringLiteral("SELECT count(*) FROM events")), "0");
  EXPECT_EQ(teacher.Value(QStringLiteral("SELECT count(*) FROM first_attempts")), "0");
  EXPECT_EQ(teacher.Value(QStringLiteral("SELECT count(*) FROM pupils")), "0");
}

// Two classes on one server: the roles are the server's, the databases
// each open only to their own class.
TEST(ClassDatabase, APupilOfAnotherClassCannotOpenTheClassDatabase) {
  const Cluster& cluster = Cluster::Get();
  QString error;
  for (const QString& database : {QStringLiteral("classe_4e"), QStringLiteral("classe_5e")}) {
    cluster.FreshDatabase(database);
    ASSERT_TRUE(classroom::Initialise(cluster.Admin(database), &error)) << error.toStdString();
  }
  cluster.Login(QStringLiteral("eleve_5e"), QStringLiteral("c5"), QStringLiteral("duvara_eleve"),
                QStringLiteral("classe_5e"));
  cluster.Login(QStringLiteral("prof_5e"), QStringLiteral("p5"), QStringLiteral("duvara_prof"),
                QStringLiteral("classe_5e"));
  cluster.Login(QStringLiteral("sans_classe"), QStringLiteral("s0"), QStringLiteral("autre_groupe"),
                QStringLiteral("aucune"));
  QTemporaryDir home;
  classtest::UsePasswords(home.path(), {QStringLiteral("eleve_5e:c5"), QStringLiteral("prof_5e:p5"),
                                        QStringLiteral("sans_classe:s0")});
  for (const QString& user : {QStringLiteral("eleve_5e"), QStringLiteral("prof_5e")}) {
    EXPECT_TRUE(Session(cluster.Tcp(QStringLiteral("classe_5e"), user)).Opened())
        << user.toStdString();
    Session other(cluster.Tcp(QStringLiteral("classe_4e"), user));
    EXPECT_FALSE(other.Opened()) << user.toStdString();
    EXPECT_TRUE(other.Error().contains(QStringLiteral("pas un compte de cette classe")))
        << other.Error().toStdString();
  }
  EXPECT_FALSE(
      Session(cluster.Tcp(QStringLiteral("classe_5e"), QStringLiteral("sans_classe"))).Opened());
}

TEST(ClassDatabase, ARefusedConnectionIsSaidInFrench) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QStringLiteral("faults_classe");
  cluster.FreshDatabase(database);
  cluster.Login(QStringLiteral("eleve_chloe"), QStringLiteral("juste"),
                QStringLiteral("duvara_eleve"));
  QTemporaryDir home;
  classtest::UsePasswords(home.path(), {QStringLiteral("eleve_chloe:faux")});
  const struct {
    QString connection;
    const char* expected;
  } cases[] = {
      {cluster.Tcp(database, QStringLiteral("eleve_chloe")), "refuse le mot de passe"},
      {cluster.Admin(QStringLiteral("pas_de_base")), "n'existe pas"},
      {QStringLiteral("host=127.0.0.1 port=1 dbname=x connect_timeout=2"), "ne répond pas"},
      {QStringLiteral("service=classe_inconnue"), "pg_service.conf"},
      {QStringLiteral("nom_de_service_inconnu"), "pg_service.conf"},
      {QStringLiteral("   "), "vide"},
      // A password belongs in ~/.pgpass, however it is written.
      {cluster.Tcp(database, QStringLiteral("eleve_chloe")) + QStringLiteral(" password=juste"),
       "~/.pgpass"},
      {QStringLiteral("postgresql://eleve_chloe:juste@127.0.0.1:%1/%2")
           .arg(cluster.port)
           .arg(database),
       "~/.pgpass"},
      // Each mistake in the text named, rather than a server that "does not answer".
      {QStringLiteral("host=127.0.0.1 dbnam=classe"), "«\u00a0dbnam\u00a0»"},
      {QStringLiteral("host='127.0.0.1 dbname=classe"), "guillemet"},
      {cluster.Tcp(database, QStringLiteral("eleve_chloe")) + QStringLiteral(" sslmode=require"),
       "chiffrée"},
      {cluster.Admin(database) + QStringLiteral(" user=personne"), "ne connaît pas ce compte"},
  };
  for (const auto& c : cases) {
    Session session(c.connection);
    EXPECT_FALSE(session.Opened()) << c.connection.toStdString();
    EXPECT_TRUE(session.Error().contains(QString::fromUtf8(c.expected)))
        << c.connection.toStdString() << " -> " << session.Error().toStdString();
  }
}

// What the server says is read by its SQLSTATE: the same sentence whatever
// the language of its messages (here French, as a school's server writes them).
TEST(ClassDatabase, AStatementsFailureIsToldByItsCodeNotItsWords) {
  const struct {
    const char* code;
    const char* text;
    const char* expected;
  } cases[] = {
      {"42P01", "la relation « duvara_version » n'existe pas", "pas initialisée"},
      {"42501", "droit refusé pour la table events", "pas le droit"},
      {"28P01", "l'authentification par mot de passe a échoué", "mot de passe"},
      {"3D000", "la base de données « classe » n'existe pas", "n'existe pas sur le serveur"},
      {"57014", "annulation de la requête à cause du délai écoulé", "trop de temps"},
      {"23514", "la nouvelle ligne viole la contrainte de vérification", "trop long"},
      {"08006", "la connexion au serveur a été perdue", "ne répond pas"},
  };
  for (const auto& c : cases) {
    const QSqlError error(QString(), QString::fromUtf8(c.text), QSqlError::StatementError,
                          QString::fromLatin1(c.code));
    EXPECT_TRUE(classroom::Explain(error).contains(QString::fromUtf8(c.expected)))
        << c.code << " -> " << classroom::Explain(error).toStdString();
  }
  // And from the server itself: a table that is not there, a right refused.
  const Cluster& cluster = Cluster::Get();
  cluster.FreshDatabase(QStringLiteral("codes_classe"));
  Session session(cluster.Admin(QStringLiteral("codes_classe")));
  QSqlQuery query(session.Db());
  EXPECT_FALSE(query.exec(QStringLiteral("SELECT * FROM events")));
  EXPECT_EQ(query.lastError().nativeErrorCode(), "42P01");
  EXPECT_TRUE(classroom::Explain(query.lastError()).contains(QStringLiteral("pas initialisée")));
}

// Needs no server: only the text handed to libpq is compared.
TEST(ClassDatabase, AConnectionWrittenAsAnAddressIsReadAsKeysAndValues) {
  QString error;
  // User, host, port and database are taken from the address, and what follows the question mark
  // becomes a further key, here sslmode.
  EXPECT_EQ(classroom::LibpqOptions(QStringLiteral("postgresql://prof@serveur:5433/classe_5e"
                                                   "?sslmode=require"),
                                    &error),
            "host='serveur' port=5433 user='prof' dbname='classe_5e' sslmode='require'");
  EXPECT_EQ(classroom::LibpqOptions(QStringLiteral("duvara"), &error), "service='duvara'");
  // Text already written as keys and values goes through unchanged, apart from the spaces at its
  // ends.
  EXPECT_EQ(classroom::LibpqOptions(QStringLiteral(" host=s dbname=d "), &error),
            "host=s dbname=d");
}

}  // namespace

namespace {

// The status stays -1 unless the program ended normally, so it cannot be mistaken for the codes 0
// and 2 checked below.
struct ProgramRun {
  int status = -1;
  QString out, err;
};

ProgramRun RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // No display at all: the initialisation must not need one.
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  ProgramRun run;
  if (!process.waitForFinished(120000)) return run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

ProgramRun Duvara(const QStringList& arguments) {
  return RunProgram(qEnvironmentVariable("DUVARA_PROGRAM"), arguments);
}

TEST(ClassCommandLine, InitialiseCreatesTheDatabaseOrSaysWhyNotWithoutAWindow) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QStringLiteral("cli_classe");
  cluster.FreshDatabase(database);
  const QString admin = cluster.Admin(database);

  for (int time = 0; time < 2; ++time) {  // the second run updates
    const ProgramRun run =
        Duvara({QStringLiteral("--base-classe"), admin, QStringLiteral("--initialiser")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("prête"))) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  }
  // A connection of the test's own, so the database is judged by its content and not only by what
  // the program printed.
  Session session(admin);
  QString error;
  EXPECT_TRUE(classroom::CheckVersion(session.Db(), &error)) << error.toStdString();

  // A pupil's account may not initialise; a missing database; no server.
  cluster.Login(QStringLiteral("eleve_dora"), QStringLiteral("d4"), QStringLiteral("duvara_eleve"));
  QTemporaryDir home;
  classtest::UsePasswords(home.path(), {QStringLiteral("eleve_dora:d4")});
  // The password given for eleve_dora is the right one, so her connection is accepted and the
  // refusal comes from the rights of her account. The other two fail before that, at the database
  // and at the server.
  const struct {
    QString connection;
    const char* expected;
  } refusals[] = {
      {cluster.Tcp(database, QStringLiteral("eleve_dora")), "ne peut pas initialiser"},
      {cluster.Admin(QStringLiteral("pas_de_base")), "n'existe pas"},
      {QStringLiteral("host=127.0.0.1 port=1 dbname=x connect_timeout=2"), "ne répond pas"},
  };
  for (const auto& refusal : refusals) {
    const ProgramRun run = Duvara(
        {QStringLiteral("--base-classe"), refusal.connection, QStringLiteral("--initialiser")});
    EXPECT_NE(run.status, 0) << refusal.connection.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(refusal.expected))) << run.err.toStdString();
    // Refusals go to the error stream alone, just as the successful runs above print only to
    // standard output.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  }
  // Without a class database named there is nothing to connect to: the program must stop with
  // status 2 and name the option it lacks.
  const ProgramRun alone = Duvara({QStringLiteral("--initialiser")});
  EXPECT_EQ(alone.status, 2);
  EXPECT_TRUE(alone.err.contains(QStringLiteral("--base-classe"))) << alone.err.toStdString();
}

// The server's own command: the database and a class's accounts from a
// list, without a display, each name quoted by the server and none taken
// for SQL.
TEST(ClassCommandLine, TheServersCommandMakesTheDatabaseAndTheAccountsFromAList) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QStringLiteral("liste_classe");
  cluster.FreshDatabase(database);
  const QString admin = cluster.Admin(database);
  const QString command = qEnvironmentVariable("DUVARA_CLASS_ADMIN");
  const ProgramRun made = RunProgram(command, {admin, QStringLiteral("--initialiser")});
  ASSERT_EQ(made.status, 0) << made.err.toStdString();
  EXPECT_TRUE(made.out.contains(QStringLiteral("prête"))) << made.out.toStdString();

  QTemporaryDir home;
  const auto list = [&](const QString& name, const QByteArray& text) {
    QFile file(home.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
  };
  const ProgramRun pupils = RunProgram(
      command, {admin, QStringLiteral("--eleves"),
                list(QStringLiteral("eleves.csv"), "compte,nom\neleve_l1,Alice\neleve_l2\n\n")});
  EXPECT_EQ(pupils.status, 0) << pupils.err.toStdString();
  EXPECT_TRUE(pupils.out.startsWith(QStringLiteral("2 comptes"))) << pupils.out.toStdString();
  const ProgramRun forged =
      RunProgram(command, {admin, QStringLiteral("--eleves"),
                           list(QStringLiteral("piege.csv"), "eleve_l3\nrobert' OR 1=1 --\n")});
  EXPECT_EQ(forged.status, 1);
  EXPECT_TRUE(forged.err.contains(QStringLiteral("Ligne 2"))) << forged.err.toStdString();
  Session session(admin);
  EXPECT_EQ(session.Value(QStringLiteral(
                "SELECT string_agg(u.rolname, ',' ORDER BY u.rolname) FROM pg_auth_members m "
                "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member "
                "WHERE g.rolname = 'duvara_acces_liste_classe' AND u.rolname LIKE 'eleve_l%'")),
            "eleve_l1,eleve_l2");
  EXPECT_EQ(session.Value(QStringLiteral("SELECT count(*) FROM events")), "0");
  // Run again on the same list: nothing to make, nothing refused.
  EXPECT_EQ(RunProgram(command, {admin, QStringLiteral("--eleves"),
                                 home.filePath(QStringLiteral("eleves.csv"))})
                .status,
            0);
}

}  // namespace
