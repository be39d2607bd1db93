// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/levels.h"

namespace exercise {

namespace {

// A value whose magnitude is drawn uniformly from lo … hi, then its sign:
// two draws, so a seed replays the same on every compiler.
std::int16_t DrawMagnitude(RandomSource& random, int lo, int hi) {
  const int magnitude = lo + random.Below(hi - lo + 1);
  const bool negative = random.Below(2) == 1;
  return static_cast<std::int16_t>(negative ? -magnitude : magnitude);
}

bool Proportional(const Exercise& ex) {
  return ex.a1 * ex.b2 == ex.b1 * ex.a2;
}

// Whether q is p times a whole number of magnitude 2 or more.
bool StrictMultiple(int p, int q) {
  return q % p == 0 && q != p && q != -p;
}

struct Ranges {
  int coefficientMax;
  int solutionMax;
};

void DrawSmall(Exercise& ex, RandomSource& random, Ranges ranges, bool oneMultiplier) {
  ex.xsol = DrawMagnitude(random, 1, ranges.solutionMax);
  ex.ysol = DrawMagnitude(random, 1, ranges.solutionMax);
  for (;;) {
    ex.a1 = DrawMagnitude(random, 2, ranges.coefficientMax);
    ex.b1 = DrawMagnitude(random, 2, ranges.coefficientMax);
    ex.a2 = DrawMagnitude(random, 2, ranges.coefficientMax);
    ex.b2 = DrawMagnitude(random, 2, ranges.coefficientMax);
    if (Proportional(ex)) continue;
    // Equal coefficients would let the pupil skip the multipliers, as the
    // full generator refuses too.
    if (ex.a1 == ex.a2 || ex.b1 == ex.b2) continue;
    if (oneMultiplier && !NeedsExactlyOneMultiplier(ex)) continue;
    break;
  }
  ex.c1 = static_cast<std::int16_t>(ex.a1 * ex.xsol + ex.b1 * ex.ysol);
  ex.c2 = static_cast<std::int16_t>(ex.a2 * ex.xsol + ex.b2 * ex.ysol);
}

}  // namespace

std::optional<Level> LevelFromNumber(int number) {
  switch (number) {
    case 1:
      return Level::One;
    case 2:
      return Level::Two;
    case 3:
      return Level::Three;
    default:
      return std::nullopt;
  }
}

int LevelNumber(Level level) {
  return static_cast<int>(level);
}

std::string LevelName(Level level) {
  switch (level) {
    case Level::One:
      return "Niveau 1 — premiers pas";
    case Level::Two:
      return "Niveau 2 — entraînement";
    case Level::Three:
      break;
  }
  return "Niveau 3 — confirmé";
}

std::string LevelDescription(Level level) {
  switch (level) {
    case Level::One:
      return "Petits coefficients (de 2 à 6), solutions entre -5 et 5\u00a0: une seule équation "
             "est à multiplier.";
    case Level::Two:
      return "Coefficients de 2 à 9, solutions entre -9 et 9\u00a0: il faut souvent multiplier "
             "les deux équations.";
    case Level::Three:
      break;
  }
  return "Coefficients jusqu'à 20, solutions entre -20 et 19\u00a0: des calculs plus longs, "
         "comme en fin d'apprentissage.";
}

bool NeedsExactlyOneMultiplier(const Exercise& ex) {
  const auto cancelsAsIs = [](int p, int q) { return p == q || p == -q; };
  if (cancelsAsIs(ex.a1, ex.a2) || cancelsAsIs(ex.b1, ex.b2)) return false;
  const auto oneSided = [](int p, int q) { return StrictMultiple(p, q) || StrictMultiple(q, p); };
  return oneSided(ex.a1, ex.a2) || oneSided(ex.b1, ex.b2);
}

void GenerateSystem(Exercise& ex, RandomSource& random, Level level) {
  switch (level) {
    case Level::One:
      DrawSmall(ex, random, {6, 5}, true);
      return;
    case Level::Two:
      DrawSmall(ex, random, {9, 9}, false);
      return;
    case Level::Three:
      break;
  }
  GenerateSystem(ex, random);
}

}  // namespace exercise
