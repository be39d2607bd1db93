// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "classroom/stuck.h"

#include <algorithm>

namespace classroom {

namespace {

bool Refused(const Action& action) {
  return action.kind == storage::EventKind::Answer && action.verdict != storage::Verdict::Accepted;
}

}  // namespace

double Stuck::Need(std::int64_t nowMs) const {
  if (!working) return 0;
  const double minutes =
      lastAnswerMs > 0 ? double(std::max<std::int64_t>(0, nowMs - lastAnswerMs)) / 60000.0 : 0;
  // Each sign outweighs any count of refusals, which outweighs any wait
  // (capped at an hour, a pupil gone rather than stuck).
  return (goingRound ? 1000.0 : 0) + (hintsWithoutTrying ? 500.0 : 0) +
         std::min(refusalsInRow, 99) * 2.0 + std::min(minutes, 60.0) / 60.0;
}

Stuck ReadStuck(const std::vector<Action>& actions) {
  Stuck stuck;
  // The exercise being worked on: the latest begun, if not finished.
  auto begun = std::find_if(actions.rbegin(), actions.rend(), [](const Action& action) {
    return action.kind == storage::EventKind::Start;
  });
  if (begun == actions.rend()) return stuck;
  const std::string exercise = begun->exercise;
  std::vector<const Action*> mine;
  for (auto it = begun.base() - 1; it != actions.end(); ++it) {
    if (it->exercise == exercise) mine.push_back(&*it);
  }
  for (const Action* action : mine) {
    if (action->kind == storage::EventKind::Bravo) return stuck;
  }
  stuck.working = true;

  int quickHints = 0;
  int refusals = 0;
  bool triedSinceHint = true;  // the step's beginning counts as a try
  std::int64_t previousMs = mine.front()->atMs;
  for (const Action* action : mine) {
    if (action->kind == storage::EventKind::Hint) {
      if (!triedSinceHint || action->atMs - previousMs < kQuickHintMs) ++quickHints;
      triedSinceHint = false;
    }
    if (action->kind == storage::EventKind::Answer) {
      stuck.lastAnswerMs = action->atMs;
      if (Refused(*action)) ++refusals;
      triedSinceHint = true;
    }
    // A new step starts its count of refusals afresh.
    if (!action->step.empty() && action->step != stuck.step) {
      stuck.step = action->step;
      stuck.refusalsInRow = 0;
    }
    if (action->kind == storage::EventKind::Answer) {
      stuck.refusalsInRow = Refused(*action) ? stuck.refusalsInRow + 1 : 0;
    }
    previousMs = action->atMs;
  }
  stuck.hintsWithoutTrying = quickHints >= kHintsWithoutTrying;
  const std::int64_t spentMs = mine.back()->atMs - mine.front()->atMs;
  stuck.goingRound =
      stuck.refusalsInRow >= kRefusalsGoingRound ||
      (spentMs >= std::int64_t(kStuckMinutes) * 60000 && refusals >= kRefusalsInExercise);
  return stuck;
}

}  // namespace classroom
