// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace ui {

namespace {

// A moment after the frame rather than at once: a zero-delay timer runs
// before the frame is on the screen, and what it runs (loading the database
// driver costs a tenth of the start-up) would hold the frame back.
constexpr int kAfterFirstFrameMs = 300;

class AfterFirstFrame : public QObject {
 public:
  AfterFirstFrame(QObject* parent, std::function<void()> run)
      : QObject(parent), run_(std::move(run)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && run_) {
      watched->removeEventFilter(this);
      QTimer::singleShot(kAfterFirstFrameMs, this, [this] {
        auto run = std::move(run_);
        run_ = nullptr;
        run();
        deleteLater();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> run_;
};

}  // namespace

void RunAfterFirstFrame(QWidget* painted, std::function<void()> run) {
  painted->installEventFilter(new AfterFirstFrame(painted, std::move(run)));
}

}  // namespace ui
