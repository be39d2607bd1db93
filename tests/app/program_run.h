// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The built program run as a teacher runs it over ssh (no display), and the
// PDF it writes read back: shared by the tests of the sheets it writes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace program_run {

struct Ran {
  int status = -1;
  QString out;
  QString err;
};

/// Runs DUVARA_PROGRAM with the arguments; `dataHome`, when given, is the
/// folder of the pupils' file.
inline Ran Duvara(const QStringList& arguments, const QString& dataHome = QString()) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!dataHome.isEmpty()) env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
  env.remove(QStringLiteral("DISPLAY"));
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(DUVARA_PROGRAM), arguments);
  Ran run;
  if (!process.waitForFinished(60000)) return run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

/// The PDF's text by pdftotext (empty when it cannot run); the no-break
/// spaces it keeps read as spaces.
inline QString PdfText(const QString& pdf, const QStringList& options = {}) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).replace(QChar(0xa0), ' ');
}

inline QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace program_run
