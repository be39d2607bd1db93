// Duvara: solving a system of two linear equations by combination, step by step.
#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "jeu/jeu.h"

namespace {

// Start-up timing runs the program with DUVARA_EXIT_AFTER_FIRST_FRAME=1: it then
// ends as soon as the window's first frame has been painted and handed to the
// screen, skipping the teardown, so the time a script measures is the start alone.
class ExitAfterFirstFrame : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !armed_) {
      armed_ = true;
      // The frame is flushed once the paint events of this turn are done;
      // sync() then waits until the display has it.
      QTimer::singleShot(0, [] {
        QGuiApplication::sync();
        std::_Exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool armed_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Duvara"));
  QApplication::setDesktopFileName(QStringLiteral("duvara"));
  ExitAfterFirstFrame exitAfterFirstFrame;
  if (qEnvironmentVariableIntValue("DUVARA_EXIT_AFTER_FIRST_FRAME") == 1) {
    app.installEventFilter(&exitAfterFirstFrame);
  }
  Tfm fm;
  fm.showMaximized();
  return QApplication::exec();
}
