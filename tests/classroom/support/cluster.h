// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The throw-away PostgreSQL cluster the ctest fixture started
// (pg_cluster.sh), seen from a test: connection strings, fresh databases,
// logins, and stopping and starting the server in the middle of a test.
#pragma once

#include <QString>
#include <QStringList>

namespace classtest {

class Cluster {
 public:
  /// Reads the state file named by DUVARA_TEST_PG_STATE; fails the test
  /// program (exit 1, never a skip) when the fixture did not run.
  static Cluster& Get();

  /// The superuser's connection over the cluster's socket.
  QString Admin(const QString& database) const;
  /// A login's connection over TCP, where passwords are asked for.
  QString Tcp(const QString& database, const QString& user) const;

  /// A new, empty database (an older one of that name is dropped).
  void FreshDatabase(const QString& database) const;
  /// A login member of `group` with that password, made again if it exists,
  /// that may open the class database `database` (every class database
  /// initialised so far when empty).
  void Login(const QString& user, const QString& password, const QString& group,
             const QString& database = QString()) const;
  /// Runs statements as the superuser in `database`; fails the test on error.
  void Sql(const QString& database, const QStringList& statements) const;

  void Stop() const;
  void Start() const;
  /// The server keeps its connections and answers nothing until Thaw.
  void Freeze() const;
  void Thaw() const;

  QString socket;
  int port = 0;

 private:
  void Script(const QString& command) const;
  QString state_, script_;
};

/// Writes a libpq password file with these "user:password" pairs for the
/// cluster's TCP address and points PGPASSFILE at it.
void UsePasswords(const QString& folder, const QStringList& pairs);

}  // namespace classtest
