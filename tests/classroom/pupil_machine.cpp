// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A pupil's machine for the class tests: the real window, joined to a class
// database as the program's --eleve and --base-classe do, worked by an
// automated pupil with real clicks and keys. The test that runs it says what
// to do, one line at a time on the standard input:
//
//   (it says "pret PATH" first, PATH being its pupils' file)
//   exercice N   a new exercise, N wrong values typed before the right one,
//                then carried to "Bravo !"; answers "fini" (or "echec: why")
//   fin          closes the window and ends
//
// Its files (pupils' file, settings) are those of XDG_DATA_HOME and
// XDG_CONFIG_HOME, which the test gives to each machine.
#include <unistd.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <cstdio>

#include "classview/class_view.h"
#include "jeu/jeu.h"
#include "storage/database.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"

namespace {

void Say(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

// One exercise with `wrong` refused values (each a different wrong number),
// then the right answers to the end.
QString Exercise(Tfm& form, Pupil& pupil, int wrong) {
  if (!pupil.ReachStep(Pupil::Step::Value)) return pupil.error();
  const qlonglong right = pupil.answers().value.toLongLong();
  for (int i = 1; i <= wrong; ++i) {
    ModalCatcher catcher;  // the refusal's message box, answered
    drive::Type(form.fe5, QString::number(right + i));
    drive::Click(form.Button5);
    if (catcher.boxes().empty()) return QStringLiteral("a wrong value was not refused");
  }
  if (!pupil.Finish(Pupil::Step::Value)) return pupil.error();
  return QString();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Duvara"));
  QCoreApplication::setApplicationName(QStringLiteral("Duvara"));
  const QStringList args = app.arguments();
  const int pupilAt = int(args.indexOf(QStringLiteral("--eleve")));
  const int classAt = int(args.indexOf(QStringLiteral("--base-classe")));
  const int nameAt = int(args.indexOf(QStringLiteral("--classe")));
  if (pupilAt < 0 || classAt < 0 || pupilAt + 1 >= args.size() || classAt + 1 >= args.size()) {
    std::fprintf(stderr,
                 "usage: classroom_pupil_machine --eleve NAME --base-classe CONNECTION "
                 "[--classe CLASS]\n");
    return 2;
  }
  if (nameAt >= 0 && nameAt + 1 < args.size()) classview::SaveClass({args[nameAt + 1], QString()});

  Tfm form(TestDialogs());
  // As the program does with --base-classe and --eleve.
  form.JoinClass(args[classAt + 1]);
  if (!form.SetPupil(args[pupilAt + 1])) return 2;
  form.show();
  Pupil pupil(form);

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QString pending;
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {  // the test is gone
      input.setEnabled(false);
      QApplication::quit();
      return;
    }
    pending += QString::fromUtf8(buffer, int(got));
    while (pending.contains(QLatin1Char('\n'))) {
      const int end = int(pending.indexOf(QLatin1Char('\n')));
      const QStringList words = pending.left(end).split(QLatin1Char(' '), Qt::SkipEmptyParts);
      pending.remove(0, end + 1);
      if (words.value(0) == QLatin1String("exercice")) {
        const QString problem = Exercise(form, pupil, words.value(1).toInt());
        Say(problem.isEmpty() ? QStringLiteral("fini") : QStringLiteral("echec: ") + problem);
      } else if (words.value(0) == QLatin1String("fin")) {
        input.setEnabled(false);
        QApplication::quit();
        return;
      }
    }
  });
  if (!QTest::qWaitForWindowActive(&form)) return 3;
  // Where this machine keeps its pupils' work, for the test to count it.
  Say(QStringLiteral("pret ") + storage::DefaultDatabasePath());
  return QApplication::exec();
}
