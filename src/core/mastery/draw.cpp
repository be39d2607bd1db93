// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "mastery/mastery.h"

#include <algorithm>
#include <cstdint>

#include "exercise/levels.h"
#include "exercise/steps.h"
#include "exercise/strategy.h"

namespace mastery {

namespace {

bool Negative(std::int64_t v) {
  return v < 0;
}

// At least two of the equation's three numbers negative: the products the
// pupil writes then mostly change sign or stay negative, where signs get lost.
bool MostlyNegative(const exercise::Equation& eq) {
  return Negative(eq.a) + Negative(eq.b) + Negative(eq.c) >= 2;
}

}  // namespace

bool Stresses(const exercise::Exercise& ex, Skill skill) {
  const exercise::Strategy plan = exercise::ChooseStrategy(ex);
  const exercise::Exercise solved = exercise::Apply(ex, plan);
  // The pupil may substitute into either equation: a case counts only when
  // both equations give it.
  const auto bothEquations = [&](auto has) {
    return has(exercise::SubstitutionOf(solved, 0)) && has(exercise::SubstitutionOf(solved, 1));
  };
  switch (skill) {
    case Skill::Multipliers:
      return (plan.k1 != 1 && plan.k2 != 1) || plan.k1 >= 3 || plan.k2 >= 3;
    case Skill::MultiplyEquation:
      return (plan.k1 != 1 && MostlyNegative(exercise::EquationOf(ex, 0))) ||
             (plan.k2 != 1 && MostlyNegative(exercise::EquationOf(ex, 1)));
    case Skill::Column: {
      if (plan.adding) return false;
      const exercise::Equation subtracted = exercise::Rewritten(solved, 2);
      return Negative(subtracted.a) || Negative(subtracted.b) || Negative(subtracted.c);
    }
    case Skill::ChooseOperation:
      return plan.adding;
    case Skill::WriteDivision:
      return Negative(exercise::RemainingCoefficient(solved));
    case Skill::Transpose:
      return bothEquations([](const exercise::Substitution& s) { return Negative(s.K * s.V); });
    case Skill::Sum:
      return bothEquations(
          [](const exercise::Substitution& s) { return s.equation.c * s.K * s.V > 0; });
    case Skill::WriteCouple:
      return plan.cancelX;
  }
  return false;
}

exercise::Exercise DrawStressing(Skill skill, exercise::Level level,
                                 exercise::RandomSource& random) {
  exercise::Exercise ex;
  // Each draw already keeps every rule of the level, so whichever one is
  // kept is a valid system; the bound only keeps a rare case from looping.
  for (int attempt = 0; attempt < kDrawTries; ++attempt) {
    exercise::GenerateSystem(ex, random, level);
    if (Stresses(ex, skill)) break;
  }
  return ex;
}

exercise::Exercise DrawFor(const Mastery& mastery, exercise::RandomSource& random, int* levelUsed) {
  const int number = mastery.Level();
  const exercise::Level level = exercise::LevelFromNumber(number).value_or(exercise::Level::One);
  if (levelUsed) *levelUsed = number;
  return DrawStressing(mastery.Weakest(), level, random);
}

std::vector<Skill> WeakestSkills(const Mastery& mastery, int most) {
  std::vector<Skill> weak;
  for (int i = 0; i < kSkillCount; ++i) {
    const Skill skill = static_cast<Skill>(i);
    if (mastery.Observations(skill) > 0 && !mastery.Mastered(skill)) weak.push_back(skill);
  }
  // Stable: at a tie, the method's order, as Weakest() has it.
  std::stable_sort(weak.begin(), weak.end(),
                   [&](Skill a, Skill b) { return mastery.Of(a) < mastery.Of(b); });
  if (weak.size() > static_cast<std::size_t>(std::max(1, most))) {
    weak.resize(static_cast<std::size_t>(std::max(1, most)));
  }
  if (weak.empty()) weak.push_back(mastery.Weakest());
  return weak;
}

}  // namespace mastery
