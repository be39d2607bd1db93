// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Loaded into a Qt program from outside it (LD_PRELOAD), ends the process as
// soon as its first frame has been painted and handed to the display,
// skipping the teardown: what a script timing the program's start, or
// checking what that start loads, needs, with nothing in the program for it.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <cstdlib>

namespace {

class ExitAfterFirstFrame : public QObject {
 public:
  using QObject::QObject;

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

// Run by the application object's constructor, whichever the program makes.
void Install() {
  QCoreApplication* app = QCoreApplication::instance();
  app->installEventFilter(new ExitAfterFirstFrame(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
