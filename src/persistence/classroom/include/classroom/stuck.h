// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Who needs the teacher now: from a pupil's latest actions, the step he is
// on, how many answers in a row it refused, how long since his last answer,
// and two signs a teacher looks for in a lesson (docs/stuck-now.md): hints
// asked without trying, and going round in circles on one step. Plain C++,
// no database and no Qt: the rules are read on fixtures of actions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/event.h"

namespace classroom {

/// One thing a pupil did, as the rules read it.
struct Action {
  std::string exercise;  ///< the exercise's identifier
  storage::EventKind kind = storage::EventKind::Answer;
  std::string step;  ///< the step (row) of an answer or a hint
  storage::Verdict verdict = storage::Verdict::Accepted;
  std::int64_t atMs = 0;  ///< when, in milliseconds since the epoch
};

/// The rules' thresholds (docs/stuck-now.md says why these).
inline constexpr int kQuickHintMs = 5000;      ///< a hint sooner than this after the last action
inline constexpr int kHintsWithoutTrying = 2;  ///< that many such hints raise the sign
inline constexpr int kRefusalsGoingRound = 4;  ///< refusals in a row on one step
inline constexpr int kStuckMinutes = 10;       ///< on one exercise without finishing it...
inline constexpr int kRefusalsInExercise = 6;  ///< ...with at least this many refusals

struct Stuck {
  bool working = false;             ///< an exercise begun and not finished
  std::string step;                 ///< its current step (empty before any answer or hint)
  int refusalsInRow = 0;            ///< refused answers on that step since it was last accepted
  std::int64_t lastAnswerMs = 0;    ///< 0 when no answer yet
  bool hintsWithoutTrying = false;  ///< "demande des indices sans essayer"
  bool goingRound = false;          ///< "tourne en rond"
  /// How much the pupil needs the teacher, for sorting: the signs first,
  /// then the refusals in a row, then the time since the last answer.
  double Need(std::int64_t nowMs) const;
};

/// The rules on a pupil's actions in the order they happened (those after
/// an exercise's finish already left out).
Stuck ReadStuck(const std::vector<Action>& actions);

}  // namespace classroom
