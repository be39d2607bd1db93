// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "support/scripted_random.h"

#include <QtGlobal>

ScriptedRandom ScriptedRandom::System(int x, int y, int a1, int b1, int a2, int b2) {
  // The generator turns a draw r below 40 into the coefficient 19 - r.
  std::vector<int> draws;
  for (int value : {x, y, a1, b1, a2, b2}) {
    if (value < -20 || value > 19 || value == 0) {
      qFatal("ScriptedRandom: %d cannot be drawn", value);
    }
    draws.push_back(19 - value);
  }
  return ScriptedRandom(std::move(draws));
}

void ScriptedRandom::Append(const ScriptedRandom& other) {
  draws_.insert(draws_.end(), other.draws_.begin() + static_cast<std::ptrdiff_t>(other.next_),
                other.draws_.end());
}

int ScriptedRandom::Below(int bound) {
  if (next_ >= draws_.size()) {
    // A refused system would make the generator draw again and again.
    qFatal("ScriptedRandom: draws exhausted; the scripted system was refused by the generator");
  }
  const int draw = draws_[next_++];
  if (draw < 0 || draw >= bound) qFatal("ScriptedRandom: draw %d is not below %d", draw, bound);
  return draw;
}
