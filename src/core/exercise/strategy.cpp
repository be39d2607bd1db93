// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/strategy.h"

#include <cstdlib>
#include <numeric>

namespace exercise {

namespace {

int Multiplied(const Strategy& s) {
  return (s.k1 != 1 ? 1 : 0) + (s.k2 != 1 ? 1 : 0);
}

}  // namespace

std::int64_t LeastCommonMultiple(std::int64_t p, std::int64_t q) {
  return std::lcm(p, q);
}

Strategy CancelWith(bool cancelX, std::int64_t p, std::int64_t q) {
  const std::int64_t lcm = LeastCommonMultiple(p, q);
  Strategy s;
  s.cancelX = cancelX;
  s.k1 = static_cast<std::int32_t>(lcm / std::llabs(p));
  s.k2 = static_cast<std::int32_t>(lcm / std::llabs(q));
  // Equal products are subtracted, opposite ones added.
  s.adding = (p < 0) != (q < 0);
  return s;
}

Strategy ChooseStrategy(const Exercise& ex) {
  const Strategy x = CancelWith(true, ex.a1, ex.a2);
  const Strategy y = CancelWith(false, ex.b1, ex.b2);
  if (Multiplied(x) != Multiplied(y)) return Multiplied(x) < Multiplied(y) ? x : y;
  const std::int64_t lcmX = LeastCommonMultiple(ex.a1, ex.a2);
  const std::int64_t lcmY = LeastCommonMultiple(ex.b1, ex.b2);
  return lcmY < lcmX ? y : x;
}

Exercise Apply(const Exercise& ex, const Strategy& strategy) {
  Exercise applied = ex;
  applied.k1 = strategy.k1;
  applied.k2 = strategy.k2;
  applied.adding = strategy.adding;
  applied.yRemains = strategy.cancelX;
  return applied;
}

}  // namespace exercise
