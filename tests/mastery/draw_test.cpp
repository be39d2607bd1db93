// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "exercise/levels.h"
#include "exercise/steps.h"
#include "exercise/strategy.h"
#include "exercise/texts.h"
#include "feedback/diagnosis.h"
#include "mastery/mastery.h"

namespace mastery {
namespace {

using exercise::Exercise;
using exercise::Row;
using history::Event;
using history::EventKind;
using history::Verdict;

// The draws of the validity test; a sanitizer build may ask for fewer.
#ifndef DUVARA_MASTERY_DRAWS
#define DUVARA_MASTERY_DRAWS 100000
#endif

// What a pupil who subtracts -(-n) as -n types in the column of ex, solved as
// a careful pupil would, and its diagnosis by the program's own rules.
exercise::Diagnosis LostSignInTheColumn(const Exercise& ex) {
  const Exercise solved = exercise::Apply(ex, exercise::ChooseStrategy(ex));
  const exercise::Equation first = exercise::Rewritten(solved, 1);
  const exercise::Equation second = exercise::Rewritten(solved, 2);
  const auto column = [&](std::int64_t p, std::int64_t q) {
    if (solved.adding) return p + q;
    return q < 0 ? p + q : p - q;
  };
  const std::vector<std::string> typed = {
      exercise::DecimalText(column(first.a, second.a)),
      exercise::SignedText(column(first.b, second.b)),
      exercise::DecimalText(column(first.c, second.c)),
  };
  return exercise::Diagnose(solved, Row::Column, 0, typed);
}

// A simulated pupil: the diagnosis of the first attempt at a row, or empty
// when that attempt is right. A mistake is followed by the right answer.
using Pupil = std::function<std::string(const Exercise&, Row)>;

struct History {
  std::vector<int> levels;        // the level of each drawn system
  std::vector<Exercise> systems;  // each drawn system
  std::vector<Event> events;      // everything the pupil did, in order
  Mastery mastery;                // updated exercise after exercise
};

History Simulate(const Pupil& pupil, std::uint64_t seed, int exercises) {
  exercise::ClockRandom random;
  random.Seed(seed);
  History run;
  for (int n = 0; n < exercises; ++n) {
    int level = 0;
    const Exercise ex = DrawFor(run.mastery, random, &level);
    run.levels.push_back(level);
    run.systems.push_back(ex);
    std::vector<Event> events;
    const std::string id = "ex" + std::to_string(n);
    Event start;
    start.exerciseId = id;
    start.kind = EventKind::Start;
    start.level = level;
    events.push_back(start);
    for (int r = static_cast<int>(Row::Multipliers); r < exercise::kRowCount; ++r) {
      const auto row = static_cast<Row>(r);
      Event answer;
      answer.exerciseId = id;
      answer.kind = EventKind::Answer;
      answer.row = exercise::RowKey(row);
      answer.diagnosis = pupil(ex, row);
      if (!answer.diagnosis.empty()) {
        answer.verdict = Verdict::Mistake;
        events.push_back(answer);
        answer.diagnosis.clear();
      }
      answer.verdict = Verdict::Accepted;
      events.push_back(answer);
    }
    Event bravo;
    bravo.exerciseId = id;
    bravo.kind = EventKind::Bravo;
    events.push_back(bravo);
    for (const Attempt& attempt : FirstAttempts(events)) run.mastery.Observe(attempt);
    run.events.insert(run.events.end(), events.begin(), events.end());
  }
  return run;
}

std::string LosesTheSignOfANegative(const Exercise& ex, Row row) {
  if (row != Row::Column || !Stresses(ex, Skill::Column)) return "";
  return exercise::DiagnosisKindName(LostSignInTheColumn(ex).kind);
}

// The column's hard case is exactly where the program diagnoses -(-n) taken
// as -n: a pupil with that misconception errs on these systems and no other.
TEST(Stresses, ColumnIsWhereSubtractingANegativeIsDiagnosed) {
  exercise::ClockRandom random;
  random.Seed(11);
  for (const exercise::Level level :
       {exercise::Level::One, exercise::Level::Two, exercise::Level::Three}) {
    int stressed = 0;
    for (int draw = 0; draw < 2000; ++draw) {
      Exercise ex;
      exercise::GenerateSystem(ex, random, level);
      const exercise::Diagnosis d = LostSignInTheColumn(ex);
      if (Stresses(ex, Skill::Column)) {
        ++stressed;
        EXPECT_EQ(d.kind, exercise::DiagnosisKind::SubtractedNegative) << d.text;
      } else {
        EXPECT_EQ(d.kind, exercise::DiagnosisKind::Correct) << d.text;
      }
    }
    EXPECT_GT(stressed, 2000 / 5);
  }
}

// Measured with seed 2024 over 200 exercises: the pupil stays at level 1, and
// all 200 adaptive draws (100 %) ask to subtract a negative number in the
// column, against 90 (45 %) of 200 plain draws of the same levels.
TEST(DrawFor, APupilWhoLosesTheSignOfNegativesGetsMoreOfThem) {
  constexpr int kExercises = 200;
  const History run = Simulate(LosesTheSignOfANegative, 2024, kExercises);
  exercise::ClockRandom uniform;
  uniform.Seed(2024);
  int adaptive = 0, plain = 0;
  for (int n = 0; n < kExercises; ++n) {
    adaptive += Stresses(run.systems[n], Skill::Column);
    Exercise ex;
    exercise::GenerateSystem(ex, uniform, *exercise::LevelFromNumber(run.levels[n]));
    plain += Stresses(ex, Skill::Column);
  }
  EXPECT_EQ(run.mastery.Weakest(), Skill::Column);
  EXPECT_FALSE(run.mastery.Mastered(Skill::Column));
  EXPECT_GT(adaptive, 90 * kExercises / 100) << adaptive << " / " << kExercises;
  EXPECT_LT(plain, 55 * kExercises / 100) << plain << " / " << kExercises;

  // The whole history read back at once agrees with the mastery built as it went.
  const Mastery traced = Trace(run.events);
  for (int s = 0; s < kSkillCount; ++s) {
    EXPECT_DOUBLE_EQ(traced.Of(static_cast<Skill>(s)), run.mastery.Of(static_cast<Skill>(s)));
  }
  // The same seed replays the same systems.
  const History again = Simulate(LosesTheSignOfANegative, 2024, kExercises);
  for (int n = 0; n < kExercises; ++n) {
    ASSERT_EQ(exercise::EquationOf(again.systems[n], 0), exercise::EquationOf(run.systems[n], 0));
    ASSERT_EQ(exercise::EquationOf(again.systems[n], 1), exercise::EquationOf(run.systems[n], 1));
  }
}

// Without a mistake, three exercises at level 1 and three at level 2: the
// seventh system is drawn at level 3, whatever the seed.
TEST(DrawFor, APupilWhoNeverErrsReachesLevelThreeAtTheSeventhSystem) {
  const Pupil neverErrs = [](const Exercise&, Row) { return std::string(); };
  for (const std::uint64_t seed : {1u, 7u, 2024u}) {
    const History run = Simulate(neverErrs, seed, 12);
    const std::vector<int> expected = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3};
    EXPECT_EQ(run.levels, expected) << seed;
  }
  // Level 3's sizes show up once there: coefficients beyond level 2's 9.
  const History run = Simulate(neverErrs, 5, 40);
  bool large = false;
  for (std::size_t n = 6; n < run.systems.size(); ++n) {
    for (const int v :
         {run.systems[n].a1, run.systems[n].b1, run.systems[n].a2, run.systems[n].b2}) {
      large = large || std::abs(v) > 9;
    }
  }
  EXPECT_TRUE(large);
}

// A mastery at `level` whose weakest skill is `weak`.
Mastery At(int level, Skill weak) {
  Mastery m;
  int exercises = 0;
  // One exercise: every row once, those of the weak skill wrong if asked.
  const auto play = [&](int lvl, bool weakWrong) {
    const std::string id = "e" + std::to_string(++exercises);
    for (int r = 1; r < exercise::kRowCount; ++r) {
      const auto row = static_cast<Row>(r);
      const bool wrong = weakWrong && SkillOf(row) == weak;
      m.Observe({id, row, wrong ? Verdict::Mistake : Verdict::Accepted, "", false, lvl});
    }
  };
  for (int lvl = 1; lvl < level; ++lvl) {
    for (int i = 0; i < 6; ++i) play(lvl, false);
  }
  for (int i = 0; i < 4; ++i) play(0, true);
  return m;
}

struct LevelRules {
  int coefficientMin, coefficientMax, solutionMin, solutionMax;
};

// Every invariant of a drawn system, for every level and every weakest skill:
// and since each hard case is common at every level, every draw has it.
TEST(DrawFor, EveryDrawIsAValidSystemOfItsLevelStressingTheWeakestSkill) {
  const LevelRules rules[4] = {{}, {-6, 6, -5, 5}, {-9, 9, -9, 9}, {-20, 19, -20, 19}};
  constexpr int kStates = 3 * kSkillCount;
  exercise::ClockRandom random;
  random.Seed(99);
  for (int state = 0; state < kStates; ++state) {
    const int level = 1 + state / kSkillCount;
    const auto weak = static_cast<Skill>(state % kSkillCount);
    const Mastery m = At(level, weak);
    ASSERT_EQ(m.Level(), level);
    ASSERT_EQ(m.Weakest(), weak);
    const LevelRules& r = rules[level];
    const int draws = DUVARA_MASTERY_DRAWS / kStates + (state < DUVARA_MASTERY_DRAWS % kStates);
    for (int draw = 0; draw < draws; ++draw) {
      int used = 0;
      const Exercise ex = DrawFor(m, random, &used);
      ASSERT_EQ(used, level);
      for (const int v : {ex.a1, ex.b1, ex.a2, ex.b2}) {
        ASSERT_GE(v, r.coefficientMin) << state << " " << draw;
        ASSERT_LE(v, r.coefficientMax) << state << " " << draw;
        ASSERT_GE(std::abs(v), 2) << state << " " << draw;
      }
      for (const int v : {ex.xsol, ex.ysol}) {
        ASSERT_GE(v, r.solutionMin) << state << " " << draw;
        ASSERT_LE(v, r.solutionMax) << state << " " << draw;
        ASSERT_NE(v, 0) << state << " " << draw;
      }
      // One solution, the drawn one, in integers.
      ASSERT_NE(ex.a1 * ex.b2, ex.b1 * ex.a2) << state << " " << draw;
      ASSERT_EQ(ex.c1, ex.a1 * ex.xsol + ex.b1 * ex.ysol) << state << " " << draw;
      ASSERT_EQ(ex.c2, ex.a2 * ex.xsol + ex.b2 * ex.ysol) << state << " " << draw;
      ASSERT_NE(ex.a1, ex.a2) << state << " " << draw;
      ASSERT_NE(ex.b1, ex.b2) << state << " " << draw;
      ASSERT_LE(exercise::EquationText(ex.a1, ex.b1, ex.c1).size(), 13u);
      ASSERT_LE(exercise::EquationText(ex.a2, ex.b2, ex.c2).size(), 13u);
      if (level == 1) {
        ASSERT_TRUE(exercise::NeedsExactlyOneMultiplier(ex)) << state << " " << draw;
      }
      if (level == 3) {  // a common factor on x or on y, as the full generator wants
        ASSERT_TRUE(std::gcd(int{ex.a1}, int{ex.a2}) > 1 || std::gcd(int{ex.b1}, int{ex.b2}) > 1);
      }
      ASSERT_TRUE(Stresses(ex, weak)) << state << " " << draw;
    }
  }
}

}  // namespace
}  // namespace mastery
