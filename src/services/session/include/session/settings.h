// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The teacher's modes, remembered from one run to the next: one typed object
// that every part of the program reads, so that a mode is never inferred
// from the tick of a menu command and each key is written in one place.
#pragma once

#include <QObject>

#include "exercise/levels.h"

namespace session {

/// Whether a right answer written otherwise than the exercise writes it is
/// refused (as described) or accepted in its usual writing.
enum class Writing { Exact, Equivalent };

class Settings : public QObject {
  Q_OBJECT

 public:
  /// Reads the modes remembered (~/.config/Duvara/Duvara.conf).
  explicit Settings(QObject* parent = nullptr);

  /// The level the next drawn system is drawn at.
  exercise::Level level() const { return level_; }
  /// Whether the next system is drawn for the pupil's mastery ("Adapté à l'élève").
  bool adapted() const { return adapted_; }
  Writing writing() const { return writing_; }
  /// Whether the pupil's name is asked for at start.
  bool askPupil() const { return askPupil_; }
  /// Whether the notebook's level of the whole chapter ("Seconde") was
  /// chosen last, instead of a guided level.
  bool seconde() const { return seconde_; }

  /// Each setter remembers the mode (`remember` false: for this run only)
  /// and reports the change. Choosing a level leaves the adapted draw, for
  /// this run only when the level is not remembered (`--niveau`).
  void SetLevel(exercise::Level level, bool remember = true);
  void SetAdapted(bool adapted);
  void SetWriting(Writing writing);
  void SetAskPupil(bool ask);
  /// "Seconde" chosen; a guided level or the adapted draw leaves it.
  void SetSeconde();

 signals:
  void changed();

 private:
  exercise::Level level_ = exercise::kDefaultLevel;
  bool adapted_ = false;
  Writing writing_ = Writing::Exact;
  bool askPupil_ = false;
  bool seconde_ = false;
};

}  // namespace session
