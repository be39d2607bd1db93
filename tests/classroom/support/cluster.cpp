// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "support/cluster.h"

#include "classroom/class_database.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QUuid>
#include <cstdio>
#include <cstdlib>

namespace classtest {

namespace {

// Gives the tests their grip on one PostgreSQL server shared by the whole process. Get reads the
// port and socket once, and the connection strings are built from them. Sql runs statements as the
// superuser on a short-lived connection, and the fresh databases and logins are made through it.
// Stopping and starting go through the fixture's script, which must bring the server back on the
// same port and socket, since the state file is not read again. A setup error caught here ends the
// whole program, not just one test.
[[noreturn]] void Fail(const QString& why) {
  std::fprintf(stderr, "%s\n", qPrintable(why));
  std::exit(1);
}

}  // namespace

Cluster& Cluster::Get() {
  // Built on the first call and never deleted, so it stays usable until the process ends.
  static Cluster* cluster = [] {
    auto* c = new Cluster;
    c->state_ = qEnvironmentVariable("DUVARA_TEST_PG_STATE");
    c->script_ = qEnvironmentVariable("DUVARA_TEST_PG_CLUSTER");
    QFile file(c->state_);
    if (c->state_.isEmpty() || !file.open(QIODevice::ReadOnly)) {
      Fail(QStringLiteral("No PostgreSQL cluster: run through ctest (fixture classroom_pg), "
                          "state file '%1'.")
               .arg(c->state_));
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
      const QString line = in.readLine();
      // Takes everything after the first "=", so a value that itself contains "=" stays whole:
      // "SOCKET=/tmp/a=b" gives "/tmp/a=b".
      const QString value = line.section(QLatin1Char('='), 1);
      if (line.startsWith(QLatin1String("PORT="))) c->port = value.toInt();
      if (line.startsWith(QLatin1String("SOCKET="))) c->socket = value;
    }
    return c;
  }();
  return *cluster;
}

QString Cluster::Admin(const QString& database) const {
  return QStringLiteral("host=%1 port=%2 user=postgres dbname=%3")
      .arg(socket)
      .arg(port)
      .arg(database);
}

QString Cluster::Tcp(const QString& database, const QString& user) const {
  return QStringLiteral("host=127.0.0.1 port=%1 user=%2 dbname=%3").arg(port).arg(user, database);
}

void Cluster::Sql(const QString& database, const QStringList& statements) const {
  const QString name = QStringLiteral("admin_") + QUuid::createUuid().toString(QUuid::Id128);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setConnectOptions(Admin(database));
    if (!db.open()) Fail(QStringLiteral("Admin connection: ") + db.lastError().text());
    QSqlQuery query(db);
    for (const QString& statement : statements) {
      if (!query.exec(statement)) {
        Fail(QStringLiteral("Admin statement %1: %2").arg(statement, query.lastError().text()));
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

void Cluster::FreshDatabase(const QString& database) const {
  // Runs from the postgres database because a session cannot drop the one it is connected to. The
  // two statements are executed separately, as PostgreSQL refuses both inside a transaction block.
  // FORCE disconnects sessions still open on the old database.
  Sql(QStringLiteral("postgres"),
      {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database),
       QStringLiteral("CREATE DATABASE %1").arg(database)});
}

void Cluster::Login(const QString& user, const QString& password, const QString& group,
                    const QString& database) const {
  Sql(QStringLiteral("postgres"),
      {QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '%1') "
                      "THEN CREATE ROLE %1 LOGIN; END IF; END $$")
           .arg(user),
       QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '%1') "
                      "THEN CREATE ROLE %1 NOLOGIN; END IF; END $$")
           .arg(group),
       QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(user, password),
       QStringLiteral("GRANT %1 TO %2").arg(group, user),
       // The class databases this login may open: the one named, or every
       // one initialised so far.
       QStringLiteral("DO $$ DECLARE r record; BEGIN FOR r IN SELECT rolname FROM pg_roles "
                      "WHERE rolname LIKE 'duvara\\_acces\\_%' AND (%2 OR rolname = '%3') "
                      "LOOP EXECUTE format('GRANT %I TO %1', r.rolname); END LOOP; END $$")
           .arg(user, database.isEmpty() ? QStringLiteral("true") : QStringLiteral("false"),
                QLatin1String(classroom::kAccessRolePrefix) + database)});
}

void Cluster::Script(const QString& command) const {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(script_, {command, state_});
  if (!process.waitForFinished(120000) || process.exitCode() != 0) {
    Fail(QStringLiteral("pg_cluster.sh %1 failed").arg(command));
  }
}

void Cluster::Stop() const {
  Script(QStringLiteral("stop"));
}

void Cluster::Start() const {
  Script(QStringLiteral("start"));
}

void Cluster::Freeze() const {
  Script(QStringLiteral("freeze"));
}

void Cluster::Thaw() const {
  Script(QStringLiteral("thaw"));
}

void UsePasswords(const QString& folder, const QStringList& pairs) {
  const QString path = folder + QStringLiteral("/pgpass");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail(QStringLiteral("pgpass"));
  for (const QString& pair : pairs) {
    file.write(QStringLiteral("127.0.0.1:%1:*:%2\n").arg(Cluster::Get().port).arg(pair).toUtf8());
  }
  file.close();
  // On Unix, libpq ignores a password file that group or others can access.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  qputenv("PGPASSFILE", path.toLocal8Bit());
}

}  // namespace classtest
