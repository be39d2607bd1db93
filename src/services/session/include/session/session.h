// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// One sitting at the program: the exercise under way and where it stands,
// what the panel has already told and how far up the hint ladder the pupil
// climbed, the teacher's modes, and the log of every event since the start.
// The window owns none of this: it renders what the session hands it, so a
// second way of working can run over the same session. Qt Core only.
#pragma once

#include <QObject>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "documents/session_record.h"
#include "exercise/progress.h"
#include "feedback/diagnosis.h"
#include "feedback/writing.h"
#include "history/event.h"
#include "history/reducers.h"
#include "session/settings.h"

namespace session {

class Session : public QObject {
  Q_OBJECT

 public:
  explicit Session(QObject* parent = nullptr);

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  // --- The exercise ----------------------------------------------------------
  const exercise::Progress& progress() const { return progress_; }
  exercise::Progress& progress() { return progress_; }
  /// A new exercise on `system`; `typed` when the teacher typed it.
  void Begin(const exercise::Exercise& system, bool typed);
  /// A new exercise drawn at `level`.
  void Begin(exercise::RandomSource& random, exercise::Level level);
  /// Whether the exercise under way is on a system the teacher typed.
  bool typed() const { return typed_; }
  /// Whether "Bravo !" was reached: the exercise takes nothing more.
  bool finished() const { return finished_; }
  /// The right couple: true the first time only.
  bool Finish();

  /// The open row's answer (`typed`: its boxes, in order), judged by the
  /// model under the writing policy of the settings.
  exercise::Verdict Submit(exercise::Row row, const std::vector<std::string>& typed);
  /// The multipliers (nothing for an equation not multiplied). Under the
  /// exact policy, or when their usual writing is no integer either, throws
  /// the conversion's error as the described check does.
  exercise::Verdict SubmitMultipliers(const std::optional<std::string>& first,
                                      const std::optional<std::string>& second);

  // --- What the panel has told -----------------------------------------------
  const exercise::Told& told() const { return told_; }
  /// A diagnosis shown: what it says is not said again in this exercise.
  void Tell(const exercise::Diagnosis& diagnosis);
  /// The next rung of the hint ladder at `row` (1 to 3, then 3 again); a
  /// new row starts at the bottom.
  int NextHint(exercise::Row row);

  // --- The history -------------------------------------------------------------
  /// Every event of this run, whoever the pupil, in the order they happened.
  const std::vector<history::Event>& events() const { return events_; }
  /// The record of the session, as the events make it.
  const exercise::SessionRecord& record() const { return record_.record(); }
  /// Appends an event just written for a pupil.
  void Append(const history::Event& event);
  /// Forgets a pupil's events (their data erased on this machine).
  void Forget(const std::string& pupilKey);

 signals:
  /// The log changed: the record is new.
  void recorded();

 private:
  void Restart();
  /// Reduces the whole log again.
  void Reduce();

  /// Hands the progress the judge of writings the settings ask for.
  void FollowWritingPolicy();

  Settings settings_;
  exercise::EquivalentWritings equivalentWritings_;
  exercise::Progress progress_;
  bool typed_ = false;
  bool finished_ = false;
  exercise::Told told_;
  exercise::Row hintRow_ = exercise::Row::None;
  int hintLevel_ = 0;
  std::vector<history::Event> events_;
  history::RecordBuilder record_;
};

}  // namespace session
