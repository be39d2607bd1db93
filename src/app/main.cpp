// Duvara: solving a system of two linear equations by combination, step by step.
#include <QApplication>

#include "jeu/jeu.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Duvara"));
  QApplication::setDesktopFileName(QStringLiteral("duvara"));
  Tfm fm;
  fm.showMaximized();
  return QApplication::exec();
}
