// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Writes the events of the window on a worker thread with its own
// connection, so that no click waits for the disk. What cannot be written
// (a locked, read-only, full or unreachable file) is kept in memory, in
// order, and written as soon as the file takes it again; the window hears
// of each change of state in French.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <vector>

#include "storage/database.h"
#include "storage/event.h"

class QThread;

namespace storage {

class EventWriterWorker;

class EventWriter : public QObject {
  Q_OBJECT

 public:
  explicit EventWriter(QString path, Database::Options options = {}, QObject* parent = nullptr);
  /// Writes what was handed (or leaves it kept, if the file refuses), then stops.
  ~EventWriter() override;

  /// Starts the worker and opens the file there; later calls do nothing.
  void Start();
  bool Started() const { return thread_ != nullptr; }
  /// Hands an event over and returns at once (starts the worker if needed).
  void Write(const Event& event);
  /// Reads the pupil's events (those kept in memory after them), then
  /// emits loaded().
  void Load(const QString& pupilKey);
  /// Reads the pupils known, then emits pupilsListed().
  void ListPupils();
  /// Erases a pupil's events, in the file and in memory, then emits erased().
  void Erase(const QString& pupilKey);

  /// Events kept in memory because the file refused them.
  int Kept() const { return kept_.load(); }
  /// The file's state as last reported.
  Fault fault() const { return fault_; }
  const QString& path() const { return path_; }

 signals:
  /// The file's state changed: a fault and its French message, or back to
  /// normal (Fault::None; the message then says what happened, or is empty).
  void stateChanged(storage::Fault fault, const QString& message);
  void loaded(const QString& pupilKey, const std::vector<storage::Event>& events);
  void pupilsListed(const std::vector<storage::PupilEntry>& pupils);
  void erased(const QString& pupilKey, bool done, const QString& message);

 private:
  friend class EventWriterWorker;
  void Report(Fault fault, const QString& message);

  QString path_;
  Database::Options options_;
  QThread* thread_ = nullptr;
  EventWriterWorker* worker_ = nullptr;
  std::atomic<int> kept_{0};
  Fault fault_ = Fault::None;
};

}  // namespace storage
