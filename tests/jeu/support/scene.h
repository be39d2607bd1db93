// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A window on one known system, shown, with a pupil ready to drive it: the
// set-up almost every window test starts from.
#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include "jeu/jeu.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/scripted_random.h"

/// The draws for a data row that gives the system as x, y, a1, b1, a2, b2.
ScriptedRandom SystemOf(const QList<int>& draws);

/// Owns the window, the draws it takes its system from and a pupil. The
/// window is shown at once (at `size` when one is given); it may not be active
/// yet, so a test that clicks waits for it, which Reach does.
class Scene {
 public:
  explicit Scene(ScriptedRandom draws, Pupil::Plan plan = {}, QSize size = {});

  /// Waits for the window to become active, then brings a new exercise to
  /// `step` by the plan.
  bool Reach(Pupil::Step step);
  /// Why Reach failed: the window never became active, or what the pupil saw.
  QString error() const;

  ScriptedRandom random;
  /// What the window draws from: `random`, until a test hands it another.
  SwitchableRandom source{&random};
  Tfm form{TestDialogs(), source};
  Pupil::Plan plan;
  Pupil pupil{form};

 private:
  bool inactive_ = false;
};

/// The worked example many window tests follow: 3x+5y=-9, 6x-7y=33,
/// solution (2; -3). Equation 1 times 2 gives 6x+10y=-18; subtracted: 0,
/// +17, -51; -51:17 gives y = -3. Put into equation 1: +15, 6, 6:3, x = 2;
/// the couple (2;-3).
Scene WorkedExample();
