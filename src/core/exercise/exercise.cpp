// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/exercise.h"

namespace exercise {

Equation EquationOf(const Exercise& ex, int index) {
  // The choice of equation comes from a radio group whose index is -1 when
  // nothing is chosen; equation 2 then answers, as for any index but 0.
  if (index == 0) return {ex.a1, ex.b1, ex.c1};
  return {ex.a2, ex.b2, ex.c2};
}

void ReplaceSystem(Exercise& to, const Exercise& from) {
  to.a1 = from.a1;
  to.b1 = from.b1;
  to.c1 = from.c1;
  to.a2 = from.a2;
  to.b2 = from.b2;
  to.c2 = from.c2;
  to.xsol = from.xsol;
  to.ysol = from.ysol;
}

}  // namespace exercise
