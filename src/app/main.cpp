// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Duvara: solving a system of two linear equations by combination, step by step.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <chrono>
#include <cstdio>

#include "app/command_line.h"
#include "classroom/class_database.h"
#include "render/problem_sheet.h"
#include "render/worksheet.h"
#include "sheets/pupil_sheets.h"
#include "storage/database.h"

namespace {

using app::Complain;
using app::NameTheProgram;
using app::Print;
using app::RefuseWindow;

QStringList Arguments(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

QtMessageHandler previousMessageHandler = nullptr;

// A sheet written from a script or over ssh often runs where no session set
// XDG_RUNTIME_DIR; the offscreen platform then warns about a folder it never
// uses, and a script would take that line on standard error for a failure.
void QuietRuntimeDirWarning(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
    return;
  previousMessageHandler(type, context, message);
}

// Why no platform Qt would try can show a window, or empty when one may.
// Only the two platforms of a desktop session are judged; any other one
// named in QT_QPA_PLATFORM (offscreen, vnc, eglfs…) is left to Qt.
QString MissingDisplay() {
  bool triesX = false;
  bool triesWayland = false;
  for (const QString& entry : qEnvironmentVariable("QT_QPA_PLATFORM").split(QLatin1Char(';'))) {
    const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
    if (name.isEmpty()) continue;
    if (name == QLatin1String("xcb")) {
      triesX = true;
    } else if (name.startsWith(QLatin1String("wayland"))) {
      triesWayland = true;
    } else {
      return {};
    }
  }
  // Unset, Qt picks Wayland or X by the session.
  if (!triesX && !triesWayland) triesX = triesWayland = true;
  if (triesX && !qEnvironmentVariable("DISPLAY").isEmpty()) return {};
  // A Wayland compositor's default socket is found without the variable.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (triesWayland &&
      (!qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty() ||
       (!runtime.isEmpty() && QFileInfo::exists(runtime + QLatin1String("/wayland-0"))))) {
    return {};
  }
  const QString unset = !triesWayland ? QStringLiteral("DISPLAY n'est pas défini")
                        : !triesX     ? QStringLiteral("WAYLAND_DISPLAY n'est pas défini")
                                  : QStringLiteral("ni DISPLAY ni WAYLAND_DISPLAY n'est défini");
  return QStringLiteral("et il n'y en a pas ici (%1)").arg(unset);
}

// Writes the sheet asked for on the command line, with no window: a teacher
// may prepare sheets over ssh or from a script, where there is no display.
int WriteWorksheet(int argc, char* argv[], app::CommandLine line) {
  // Nothing is shown, so whatever platform the session names is not needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  previousMessageHandler = qInstallMessageHandler(QuietRuntimeDirWarning);
  QGuiApplication app(argc, argv);
  if (!line.seedGiven) {
    // Printed on the sheet and here, so the same sheet can be made again.
    line.worksheet.seed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
        1000000000u;
  }
  QString error;
  QString forWhom;
  // A sheet made for one pupil: from the record the window keeps on this
  // machine, problems or systems for their weakest skills.
  std::vector<history::Event> events;
  if (line.pupil) {
    NameTheProgram();
    sheets::PupilRecords records(storage::DefaultDatabasePath());
    if (!records.Events(*line.pupil, &events, &error)) {
      Complain(error);
      return 1;
    }
  }
  bool written = false;
  if (line.problems) {
    std::vector<problems::Problem> list;
    if (line.pupil) {
      render::PupilProblemSheet made =
          render::ProblemSheetForPupil(line.worksheet, *line.pupil, events);
      // Not a reason to stop: the teacher still gets a sheet, and is told.
      if (!made.notice.isEmpty()) Complain(made.notice);
      line.worksheet = made.options;
      list = std::move(made.problems);
    } else {
      list = render::SheetProblems(line.worksheet);
    }
    written = render::WriteProblemSheetPdf(line.worksheet, list, line.output, &error);
  } else if (line.pupil) {
    const sheets::PupilSheetMade made =
        sheets::SheetForPupil(line.worksheet, *line.pupil, events, line.level);
    if (!made.notice.isEmpty()) Complain(made.notice);
    line.worksheet = made.sheet.options;
    written = render::WriteWorksheetPdf(line.worksheet, made.sheet.systems, line.output, &error);
  } else {
    written = render::WriteWorksheetPdf(line.worksheet, line.output, &error);
  }
  if (!written) {
    Complain(error);
    return app::kUsageExitStatus;
  }
  if (line.pupil) forWhom = QStringLiteral(" pour «\u00a0%1\u00a0»").arg(line.worksheet.pupil);
  const int count = line.worksheet.count;
  const QString what = line.problems
                           ? (count == 1 ? QStringLiteral("problème") : QStringLiteral("problèmes"))
                           : (count == 1 ? QStringLiteral("système") : QStringLiteral("systèmes"));
  Print(stdout, QStringLiteral("Fiche de %1 %2%3 écrite dans %4 (graine %5).\n")
                    .arg(count)
                    .arg(what)
                    .arg(forWhom)
                    .arg(line.output)
                    .arg(line.worksheet.seed));
  return 0;
}

// Creates or updates the class database, with no window: the school's
// administrator runs it once on a terminal, maybe over ssh.
int InitialiseClass(int argc, char* argv[], const app::CommandLine& line) {
  QCoreApplication app(argc, argv);
  QString error;
  if (!classroom::Initialise(line.classConnection, &error)) {
    Complain(error);
    return 1;
  }
  Print(stdout, QStringLiteral("La base de la classe est prête (version %1).\n")
                    .arg(classroom::kSchemaVersion));
  return 0;
}

// The window lives in a module of its own, which alone links Qt Widgets:
// installed beside the program's libraries, or where this build put it.
int RunWindow(int argc, char* argv[], const app::CommandLine& line) {
  using Entry = int (*)(int*, char**, const app::CommandLine*);
  // No QCoreApplication exists yet (the window makes its own), so the
  // program's folder is read from the system rather than from Qt.
  const QString here = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  QString why;
  for (const QString& path : {QDir(here).filePath(QStringLiteral(DUVARA_WINDOW_MODULE_INSTALLED)),
                              QStringLiteral(DUVARA_WINDOW_MODULE_BUILT)}) {
    if (!QFileInfo::exists(path)) continue;
    // Loaded for the rest of the run: the window's code is never unloaded.
    QLibrary library(path);
#ifdef DUVARA_WINDOW_DEEP_BIND
    // The module's own libraries (Qt Widgets first) are searched before the
    // program's: each of the window's few thousand symbols is then found
    // at once, rather than after some fifty libraries that lack it, which
    // made opening the module dearer than linking it had been.
    library.setLoadHints(QLibrary::DeepBindHint);
#endif
    if (auto run = reinterpret_cast<Entry>(library.resolve("DuvaraRunWindow"))) {
      return run(&argc, argv, &line);
    }
    why = library.errorString();
  }
  Complain(why.isEmpty()
               ? QStringLiteral("la fenêtre de Duvara est introuvable (le module "
                                "duvara_window.so manque). Réinstallez Duvara.")
               : QStringLiteral("la fenêtre de Duvara n'a pas pu être ouverte (%1).").arg(why));
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Read before any window or display is needed: a refusal, the help and
  // the version work on a terminal without a graphical session.
  const app::CommandLine line = app::ParseCommandLine(Arguments(argc, argv));
  switch (line.action) {
    case app::CommandLine::Action::Help:
    case app::CommandLine::Action::Version:
      Print(stdout, line.text);
      return 0;
    case app::CommandLine::Action::Refused:
      Print(stderr,
            QStringLiteral("duvara\u00a0: %1\nPour l'aide\u00a0: duvara --help\n").arg(line.text));
      return app::kUsageExitStatus;
    case app::CommandLine::Action::Worksheet:
      return WriteWorksheet(argc, argv, line);
    case app::CommandLine::Action::InitialiseClass:
      return InitialiseClass(argc, argv, line);
    case app::CommandLine::Action::Window:
      break;
  }

  const QString missingDisplay = MissingDisplay();
  if (!missingDisplay.isEmpty()) {
    RefuseWindow(missingDisplay);
    return app::kUsageExitStatus;
  }
  return RunWindow(argc, argv, line);
}
