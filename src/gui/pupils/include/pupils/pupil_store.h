// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window's side of the pupils' store: who is working, and every start,
// answer, hint and "Bravo !" of theirs handed to the file's writer as it
// happens. The current pupil's events are also kept here, in memory, for
// their progress and for the record of their sessions: the file is read once
// per pupil, then only written.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "exercise/exercise.h"
#include "exercise/levels.h"
#include "exercise/row.h"
#include "mastery/mastery.h"
#include "storage/database.h"
#include "storage/event.h"
#include "storage/event_writer.h"

namespace pupils {

class PupilStore : public QObject {
  Q_OBJECT

 public:
  /// The store of the file at `path` (storage::DefaultDatabasePath() in the
  /// program); the pupil is the person logged in until another is chosen.
  explicit PupilStore(const QString& path, QObject* parent = nullptr);
  ~PupilStore() override;

  /// Starts the writer (on its thread), reads the pupil's events and the
  /// pupils known. Called after the window's first frame, or by the first
  /// event; later calls do nothing.
  void Open();
  bool Opened() const { return opened_; }

  const QString& name() const { return name_; }
  const QString& key() const { return key_; }
  /// Whether a pupil was chosen (dialog, command line) rather than taken
  /// from the account.
  bool Chosen() const { return chosen_; }
  /// Makes `name` (already checked) the current pupil. Their events are read
  /// again; the exercise under way, if any, was the last pupil's and ends:
  /// nothing more is recorded in it.
  void SetPupil(const QString& name);

  // What happens in the exercise, as it happens.
  void Start(const exercise::Exercise& system, std::optional<exercise::Level> level,
             bool drawnForPupil = false);
  /// `typed` is what the row held, as the pupil wrote it (cut if too long).
  void Answer(exercise::Row row, storage::Verdict verdict, const std::string& diagnosis,
              const QString& typed = QString());
  void Hint(exercise::Row row, int level);
  /// The exercise is finished: nothing more is recorded in it.
  void Bravo();
  /// The same for work that is not a guided row (a word problem's steps):
  /// `system` is "EQ1 ; EQ2", `step` the step's stable name.
  void Start(const std::string& system);
  /// `drawn`: how a system of the notebook was drawn (history::kDrawnSeconde…).
  void StartDrawn(const std::string& system, const char* drawn);
  void Answer(const std::string& step, storage::Verdict verdict, const std::string& diagnosis,
              const QString& typed);
  void Hint(const std::string& step, int level);
  /// Whether an exercise is under way: started and neither finished nor
  /// left by its pupil.
  bool InExercise() const { return !exerciseId_.empty(); }

  /// The current pupil's events, oldest first: those of the file (once read)
  /// and those of this run.
  const std::vector<storage::Event>& Events() const { return events_; }
  /// The pupil's mastery of each skill, traced from Events() (again only
  /// when events came since the last time: no click pays for it).
  const mastery::Mastery& Mastery() const;
  /// Whether the file's events of the current pupil have been read (or
  /// could not be: then only this run's are known).
  bool Loaded() const { return loaded_; }
  /// The pupils known here (the file's, and the current one), sorted by name.
  std::vector<storage::PupilEntry> KnownPupils() const;

  /// Erases the current pupil's events, in the file and here.
  void EraseCurrent();
  /// The current pupil's events as CSV (storage::EventsCsv).
  QByteArray CurrentCsv() const;

  /// The file's state as last reported: a French sentence, or empty.
  const QString& Status() const { return status_; }
  storage::EventWriter& writer() { return writer_; }

 signals:
  void pupilChanged(const QString& name);
  /// An event of the current pupil's, just written.
  void added(const storage::Event& event);
  /// An event was added, or the pupil's events were read or erased.
  void eventsChanged();
  void statusChanged(const QString& message);
  void erased(bool done, const QString& message);

 private:
  storage::Event NewEvent(storage::EventKind kind) const;
  /// `drawn`: the Start's diagnosis saying how the system was drawn, or none.
  void Start(const std::string& system, std::optional<int> level, const char* drawn = nullptr);
  void Add(storage::Event event);
  void OnLoaded(const QString& key, const std::vector<storage::Event>& events);

  storage::EventWriter writer_;
  bool opened_ = false;
  bool chosen_ = false;
  // The current pupil's data was just erased: the name is in no list until
  // the pupil works again.
  bool erased_ = false;
  QString name_, key_;
  QString machine_;
  std::vector<storage::Event> events_;
  bool loaded_ = false;
  mutable mastery::Mastery mastery_;
  mutable bool masteryDirty_ = true;
  std::vector<storage::PupilEntry> known_;
  std::string exerciseId_;
  std::int64_t rowOpenedMs_ = 0;
  QString status_;
};

}  // namespace pupils
