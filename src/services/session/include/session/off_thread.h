// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The one way the program waits for a disk or a server: the work runs on a
// thread of Qt's pool and its result comes back to the caller's thread, so
// the window keeps answering however long the work takes.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <type_traits>
#include <utility>

namespace session {

/// Runs `work` (which touches no widget, and opens whatever connection it
/// uses on its own thread) off the caller's thread, then `done(result)` on
/// `context`'s thread. Nothing is called back once `context` is gone.
template <typename Work, typename Done>
void RunOffThread(QObject* context, Work work, Done done) {
  using Result = std::invoke_result_t<Work>;
  auto* watcher = new QFutureWatcher<Result>(context);
  QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                   [watcher, done = std::move(done)]() mutable {
                     done(watcher->result());
                     watcher->deleteLater();
                   });
  watcher->setFuture(QtConcurrent::run(std::move(work)));
}

}  // namespace session
