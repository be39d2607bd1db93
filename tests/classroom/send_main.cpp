// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A pupil's machine reduced to its sender, for the test that kills it in the
// middle of sending: sends the local file's events to the class database
// and exits 0 once none is left unsent.
//
//   classroom_send LOCAL_FILE CONNECTION CLASS BATCH
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "classroom/sender.h"
#include "support/local_file.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 5) {
    std::fprintf(stderr, "classroom_send LOCAL_FILE CONNECTION CLASS BATCH\n");
    return 2;
  }
  classroom::SenderSettings settings;
  settings.localFile = arguments[1];
  settings.connection = arguments[2];
  settings.className = arguments[3];
  settings.batch = arguments[4].toInt();
  settings.retryMs = 100;
  classroom::Sender sender(settings);
  QObject::connect(&sender, &classroom::Sender::sent, &app, [&] {
    if (classtest::CountLocal(settings.localFile, false) == 0) QCoreApplication::quit();
  });
  sender.Start();
  return QCoreApplication::exec();
}
