// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// duvara-classe: the class database's administration on the server, with
// neither a display nor the window's libraries (Qt Core and Qt SQL only).
//
//   duvara-classe CONNEXION --initialiser
//   duvara-classe CONNEXION --eleves liste.csv
//   duvara-classe CONNEXION --enseignants liste.csv
//   duvara-classe CONNEXION --classes "5e A" "5e B"...
//   duvara-classe --help | --version
//
// A list holds one account a line, in its first column (a header line
// "compte" is skipped); no password is ever read from it or the command line.
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

#include "classroom/class_database.h"

namespace {

int Say(FILE* to, const QString& text, int status) {
  std::fputs(text.toLocal8Bit().constData(), to);
  std::fputc('\n', to);
  return status;
}

QStringList Accounts(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    *error = QStringLiteral("La liste «\u00a0%1\u00a0» ne s'ouvre pas\u00a0: %2")
                 .arg(path, file.errorString());
    return {};
  }
  QStringList accounts;
  while (!file.atEnd()) {
    QString line = QString::fromUtf8(file.readLine()).trimmed();
    line = line.section(QLatin1Char(','), 0, 0).section(QLatin1Char(';'), 0, 0).trimmed();
    line.remove(QLatin1Char('"'));
    if (line.isEmpty() || line.compare(QLatin1String("compte"), Qt::CaseInsensitive) == 0) {
      continue;
    }
    accounts << line;
  }
  if (accounts.isEmpty()) *error = QStringLiteral("La liste «\u00a0%1\u00a0» est vide.").arg(path);
  return accounts;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  const QString usage = QStringLiteral(
      "Usage\u00a0: duvara-classe CONNEXION --initialiser | --eleves LISTE.csv | "
      "--enseignants LISTE.csv | --classes NOM...");
  // The help lists every option on a line of its own, as the manual page's
  // check reads it (packaging/check-manual.sh).
  if (args.size() == 2 && args[1] == QLatin1String("--help")) {
    return Say(
        stdout,
        usage + QStringLiteral("\n\nAdministre la base de la classe de Duvara sur le serveur "
                               "PostgreSQL (voir man duvara-classe).\n\n"
                               "Options\u00a0:\n"
                               "  --initialiser            crée la base de la classe ou la met à "
                               "jour\n"
                               "  --eleves LISTE.csv       crée les comptes des élèves de la "
                               "liste\n"
                               "  --enseignants LISTE.csv  crée les comptes des enseignants de la "
                               "liste\n"
                               "  --classes NOM...         nomme les classes de l'établissement\n"
                               "  --help                   affiche cette aide\n"
                               "  --version                affiche la version"),
        0);
  }
  if (args.size() == 2 && args[1] == QLatin1String("--version")) {
    return Say(stdout, QStringLiteral("duvara-classe " DUVARA_VERSION), 0);
  }
  if (args.size() < 3) return Say(stderr, usage, 2);
  const QString connection = args[1];
  QString error;
  if (args[2] == QLatin1String("--initialiser") && args.size() == 3) {
    if (!classroom::Initialise(connection, &error)) return Say(stderr, error, 1);
    return Say(stdout,
               QStringLiteral("La base de la classe est prête (version %1).")
                   .arg(classroom::kSchemaVersion),
               0);
  }
  if (args[2] == QLatin1String("--classes") && args.size() > 3) {
    if (!classroom::AddClasses(connection, args.mid(3), &error)) return Say(stderr, error, 1);
    return Say(stdout, QStringLiteral("Classes de la base\u00a0: %1.").arg(args.mid(3).join(", ")),
               0);
  }
  const bool teachers = args[2] == QLatin1String("--enseignants");
  if ((teachers || args[2] == QLatin1String("--eleves")) && args.size() == 4) {
    const QStringList accounts = Accounts(args[3], &error);
    int done = 0;
    if (accounts.isEmpty() ||
        !classroom::AddAccounts(connection, accounts, teachers, &done, &error)) {
      return Say(stderr, error, 1);
    }
    return Say(stdout,
               QStringLiteral("%1 compte%2 prêt%2 (sans mot de passe\u00a0: chacun le choisit "
                              "avec \\password dans psql, ou le serveur les reconnaît par peer "
                              "ou Kerberos).")
                   .arg(done)
                   .arg(done > 1 ? QStringLiteral("s") : QString()),
               0);
  }
  return Say(stderr, usage, 2);
}
