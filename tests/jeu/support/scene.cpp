// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "support/scene.h"

#include <QTest>
#include <utility>

// The list must hold at least six values, as they are indexed without a check on its length.
ScriptedRandom SystemOf(const QList<int>& draws) {
  return ScriptedRandom::System(draws[0], draws[1], draws[2], draws[3], draws[4], draws[5]);
}

Scene::Scene(ScriptedRandom draws, Pupil::Plan plan, QSize size)
    : random(std::move(draws)), plan(plan) {
  if (size.isValid()) form.resize(size);
  form.show();
}

bool Scene::Reach(Pupil::Step step) {
  inactive_ = !QTest::qWaitForWindowActive(&form);
  // The pupil acts only on an active window; otherwise it is not called, and error() reports the
  // window rather than the pupil's text.
  return !inactive_ && pupil.ReachStep(step, plan);
}

QString Scene::error() const {
  return inactive_ ? QStringLiteral("window not active") : pupil.error();
}

Scene WorkedExample() {
  Pupil::Plan plan;
  plan.multiply = Pupil::Multiply::First;
  plan.eliminate = Pupil::Eliminate::X;
  plan.operation = Pupil::Operation::Subtract;
  plan.equation = 0;
  // Built in place in the caller's object, as the pupil holds a reference to its own scene's form.
  return Scene(ScriptedRandom::System(2, -3, 3, 5, 6, -7), plan);
}
