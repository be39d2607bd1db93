// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/generator.h"

#include <chrono>
#include <typeinfo>

namespace exercise {

namespace {

// splitmix64: one addition and a few multiply-xorshift rounds per draw, with
// a full 2^64 period; plenty for drawing small coefficients, and fast enough
// that drawing a system costs next to nothing.
std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

constexpr int GcdOfMagnitudes(int x, int y) {
  x = x < 0 ? -x : x;
  y = y < 0 ? -y : y;
  while (y != 0) {
    const int r = x % y;
    x = y;
    y = r;
  }
  return x;
}

bool IsUnit(std::int16_t v) {
  return v == 1 || v == -1;
}

// Whether |a| and |b| share no factor, for coefficients in -20 … 20: looked up
// in a table built at compile time, since a few gcds per drawn pair would
// otherwise cost more divisions than all the draws together.
class CoprimeTable {
 public:
  constexpr CoprimeTable() : coprime_() {
    for (int a = 0; a <= kMax; ++a) {
      for (int b = 0; b <= kMax; ++b) coprime_[a][b] = GcdOfMagnitudes(a, b) == 1;
    }
  }
  bool operator()(int a, int b) const { return coprime_[a < 0 ? -a : a][b < 0 ? -b : b]; }

 private:
  static constexpr int kMax = 20;
  bool coprime_[kMax + 1][kMax + 1];
};

constexpr CoprimeTable kCoprime;

}  // namespace

ClockRandom::ClockRandom() {
  SeedFromClock();
}

void ClockRandom::SeedFromClock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  Seed(static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void ClockRandom::Seed(std::uint64_t seed) {
  state_ = seed;
}

int ClockRandom::Below(int bound) {
  if (bound <= 1) return 0;
  // Lemire's multiply-shift with rejection: maps 32 random bits onto
  // [0, bound) without the bias of a plain modulo, and almost never needs a
  // division.
  const auto range = static_cast<std::uint32_t>(bound);
  std::uint64_t product = (SplitMix64(state_) >> 32) * range;
  auto low = static_cast<std::uint32_t>(product);
  if (low < range) {
    const std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = (SplitMix64(state_) >> 32) * range;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(product >> 32);
}

namespace {

// The draws of RandomCoef and GenerateSystem, written once for any source:
// instantiated for the final ClockRandom, the draws are inlined instead of
// going through a virtual call each.
template <class Source>
void DrawCoef(std::int16_t& field, Source& random) {
  int v = 0;
  do {
    v = 20 - (random.Below(40) + 1);
  } while (v == 0);
  field = static_cast<std::int16_t>(v);
}

template <class Source>
void Generate(Exercise& ex, Source& random) {
  DrawCoef(ex.xsol, random);
  DrawCoef(ex.ysol, random);

  bool redraw = true;
  while (redraw) {
    DrawCoef(ex.a1, random);
    DrawCoef(ex.b1, random);
    const bool unitA = IsUnit(ex.a1);
    const bool unitB = IsUnit(ex.b1);
    redraw = unitA | unitB;
  }

  // The five refusal tests have no side effects, so they are combined with
  // bitwise operators into a single branch: a drawn pair is refused about
  // three times in four, and separate branches would each be mispredicted.
  bool refused = true;
  while (refused) {
    DrawCoef(ex.a2, random);
    DrawCoef(ex.b2, random);
    const bool unitA = IsUnit(ex.a2);
    const bool unitB = IsUnit(ex.b2);
    const bool unit = unitA | unitB;
    // Proportional left-hand sides: no single solution.
    const bool proportional = ex.a1 * ex.b2 == ex.b1 * ex.a2;
    const bool same = (ex.a1 == ex.a2) | (ex.b1 == ex.b2);
    // A common factor on x or on y lets small multipliers cancel an unknown.
    const bool coprimeA = kCoprime(ex.a1, ex.a2);
    const bool coprimeB = kCoprime(ex.b1, ex.b2);
    const bool coprime = coprimeA & coprimeB;
    refused = unit | proportional | same | coprime;
  }

  ex.c1 = static_cast<std::int16_t>(ex.a1 * ex.xsol + ex.b1 * ex.ysol);
  ex.c2 = static_cast<std::int16_t>(ex.a2 * ex.xsol + ex.b2 * ex.ysol);
}

}  // namespace

void RandomCoef(std::int16_t& field, RandomSource& random) {
  DrawCoef(field, random);
}

void GenerateSystem(Exercise& ex, RandomSource& random) {
  if (typeid(random) == typeid(ClockRandom)) {
    Generate(ex, static_cast<ClockRandom&>(random));
  } else {
    Generate(ex, random);
  }
}

}  // namespace exercise
