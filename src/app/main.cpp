// Duvara: solving a system of two linear equations by combination, step by step.
#include <QApplication>

#include "jeu/jeu.h"
#include "ui/first_frame.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Duvara"));
  QApplication::setDesktopFileName(QStringLiteral("duvara"));
  // Start-up timing (bench/) runs the program with DUVARA_EXIT_AFTER_FIRST_FRAME=1.
  ui::ExitAfterFirstFrame exitAfterFirstFrame;
  if (qEnvironmentVariableIntValue("DUVARA_EXIT_AFTER_FIRST_FRAME") == 1) {
    app.installEventFilter(&exitAfterFirstFrame);
  }
  Tfm fm;
  fm.showMaximized();
  return QApplication::exec();
}
