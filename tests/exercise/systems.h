// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Systems written out by hand for the tests of the exercise library.
#pragma once

#include <cstdint>

#include "exercise/exercise.h"

namespace exercise::fixtures {

/// The system a1·x + b1·y = c1, a2·x + b2·y = c2 with its solution, and no
/// multiplier yet (k1 = k2 = 1, as an equation left as it is).
inline Exercise MakeSystem(int a1, int b1, int c1, int a2, int b2, int c2, int xsol = 0,
                           int ysol = 0) {
  Exercise ex;
  ex.a1 = static_cast<std::int16_t>(a1);
  ex.b1 = static_cast<std::int16_t>(b1);
  ex.c1 = static_cast<std::int16_t>(c1);
  ex.a2 = static_cast<std::int16_t>(a2);
  ex.b2 = static_cast<std::int16_t>(b2);
  ex.c2 = static_cast<std::int16_t>(c2);
  ex.xsol = static_cast<std::int16_t>(xsol);
  ex.ysol = static_cast<std::int16_t>(ysol);
  ex.k1 = 1;
  ex.k2 = 1;
  return ex;
}

}  // namespace exercise::fixtures
