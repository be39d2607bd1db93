// Duvara: solving a system of two linear equations by combination, step by step.
#include <QApplication>
#include <cstdio>

#include "app/command_line.h"
#include "jeu/jeu.h"
#include "ui/first_frame.h"

namespace {

QStringList Arguments(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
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
      Print(stderr, QStringLiteral("duvara : %1\nPour l'aide : duvara --help\n").arg(line.text));
      return app::kUsageExitStatus;
    case app::CommandLine::Action::Worksheet:
      Print(stderr,
            QStringLiteral("duvara : l'écriture des fiches n'est pas encore disponible.\n"));
      return 1;
    case app::CommandLine::Action::Window:
      break;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Duvara"));
  QApplication::setDesktopFileName(QStringLiteral("duvara"));
  // Start-up timing (bench/) runs the program with DUVARA_EXIT_AFTER_FIRST_FRAME=1.
  ui::ExitAfterFirstFrame exitAfterFirstFrame;
  if (qEnvironmentVariableIntValue("DUVARA_EXIT_AFTER_FIRST_FRAME") == 1) {
    app.installEventFilter(&exitAfterFirstFrame);
  }
  Tfm fm;
  if (line.level) fm.SetLevel(*line.level, false);
  if (line.system) fm.StartOnSystem(*line.system, line.firstEquation, line.secondEquation);
  fm.showMaximized();
  return QApplication::exec();
}
