// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The background sender of a pupil's machine: copies the events the
// machine's own SQLite file has not sent yet to the class database, in the
// order they were written, and marks them sent. It runs on a thread of its
// own with connections of its own, so the window never waits for the
// network; a server out of reach only delays the sending.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

namespace classroom {

struct SenderSettings {
  QString localFile;   ///< the machine's SQLite file (events, column `sent`)
  QString connection;  ///< the class database, as LibpqOptions reads it
  QString className;   ///< written with every event sent
  int batch = 200;     ///< events per transaction
  int idleMs = 500;    ///< pause when everything is sent
  int retryMs = 2000;  ///< pause after a failure
};

/// What the pupil's panel says, in a few words, while results wait.
QString LaterMessage();
/// What it says when the machine has a connection but no class name.
QString NoClassMessage();
/// What it says on a machine whose account is the teacher's: nothing sent.
QString TeacherMessage();

class SendWorker;

class Sender : public QObject {
  Q_OBJECT

 public:
  explicit Sender(const SenderSettings& settings, QObject* parent = nullptr);
  /// Stops the thread (see Stop).
  ~Sender() override;

  /// Starts the thread; sending begins at once.
  void Start();
  /// Asks the thread to end after the transaction in progress and waits
  /// for it at most `waitMs`: the connection timeouts bound the wait.
  void Stop(int waitMs = 8000);
  bool Running() const { return thread_->isRunning(); }

  /// Sends soon, without waiting for the next pause to end (thread-safe).
  void Wake();

 signals:
  /// Empty when every event has reached the class database; otherwise one
  /// French sentence for the panel, never a dialog.
  void statusChanged(const QString& message);
  /// `count` events reached the class database (`remaining` still wait).
  void sent(int count);

 private:
  QThread* thread_;
  SendWorker* worker_ = nullptr;
};

}  // namespace classroom
