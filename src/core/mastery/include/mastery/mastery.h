// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// How well a pupil masters each skill of the method, traced from the pupil's
// own work, and the next system chosen by it. Everything here is computed
// again from the pupil's events, so what the window shows, what a teacher
// exports and what the adaptive draw uses always agree.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise.h"
#include "exercise/generator.h"
#include "exercise/levels.h"
#include "exercise/row.h"
#include "history/event.h"

namespace mastery {

/// The skills the method is split into; docs/mastery.md says which steps feed each.
enum class Skill {
  Multipliers,       ///< choosing the multipliers
  MultiplyEquation,  ///< multiplying an equation by its multiplier
  Column,            ///< adding or subtracting signed numbers in the column
  ChooseOperation,   ///< subtracting or adding the equations
  WriteDivision,     ///< writing the divisions (order and signs) and their values
  Transpose,         ///< moving the known term to the other side
  Sum,               ///< the sum under the chosen equation
  WriteCouple,       ///< writing the couple (x;y)
};
inline constexpr int kSkillCount = 8;

/// The stable key of a skill ("multipliers", "column", ...), for files and exports.
const char* SkillKey(Skill skill);
/// The skill's French name as a pupil of 13 reads it ("Choisir les multiplicateurs", ...).
const char* SkillName(Skill skill);
/// The skill a step's first attempts are evidence for; nothing for a step
/// that checks no skill (the choice of the equation to substitute into).
std::optional<Skill> SkillOf(exercise::Row row);

/// Whether a refusal with this diagnosis (its DiagnosisKindName) says
/// nothing about the skill: a right answer written in a refused form, an
/// empty box, a number typed with a space or a sign the keyboard mangled.
bool IsWritingSlip(const std::string& diagnosis);

/// One pupil's first attempt at one row of one exercise.
struct Attempt {
  std::string exerciseId;
  exercise::Row row = exercise::Row::None;
  history::Verdict verdict = history::Verdict::None;
  std::string diagnosis;
  bool hintBefore = false;  ///< a hint was asked at this row before the attempt
  int level = 0;            ///< the exercise's level, 0 for a typed system
};

/// The first attempt at each row of each exercise, in the order they were
/// made. A refusal for the writing only (or a writing slip) is left out, and
/// the next answer at that row counts as the first. Events of other kinds
/// only tell the level of an exercise and the hints asked before answering.
std::vector<Attempt> FirstAttempts(const std::vector<history::Event>& eventsInOrder);

/// The four probabilities of Bayesian knowledge tracing for one skill.
struct Parameters {
  double initial;  ///< the pupil knows the skill before any attempt
  double learn;    ///< a pupil who did not know learns it at one attempt
  double guess;    ///< right without knowing
  double slip;     ///< wrong though knowing
};
Parameters DefaultParameters(Skill skill);

/// The knowledge after one attempt, from the knowledge before: Bayes' rule
/// on the answer, then the chance of learning at this attempt; never above
/// kKnownAtMost.
double KnowledgeAfter(double known, const Parameters& parameters, bool right);

/// The knowledge at which a skill counts as mastered.
inline constexpr double kMasteredAt = 0.95;
/// The most the knowledge reaches. Without it a long run of right answers
/// drives it to 1 within a double's precision, and no later mistake could
/// lower it again; from here three mistakes in a row bring a skill under
/// kMasteredAt, a single slip does not.
inline constexpr double kKnownAtMost = 0.999;
/// Exercises in a row at a level with the skill's first attempts right, the
/// skill being mastered, before it counts as mastered at that level.
inline constexpr int kRunAtLevel = 3;

class Mastery {
 public:
  Mastery();
  explicit Mastery(const std::array<Parameters, kSkillCount>& parameters);

  /// The probability that the pupil knows the skill, 0 to 1.
  double Of(Skill skill) const;
  bool Mastered(Skill skill) const { return Of(skill) >= kMasteredAt; }
  /// How many attempts have been evidence for the skill.
  int Observations(Skill skill) const;
  /// Whether anything at all has been observed.
  bool Empty() const;
  /// The highest level at which the skill is mastered (0 for none yet).
  int MasteredLevel(Skill skill) const;
  /// The level the adaptive draw uses: one above the level every skill is
  /// mastered at, from 1 to 3.
  int Level() const;
  /// The skill with the lowest knowledge (the first in the method's order at a tie).
  Skill Weakest() const;

  /// Updates the skill the attempt's row feeds: right without a hint is
  /// evidence of knowing, a mistake or a hint first of not knowing; a
  /// writing refusal, or a row that feeds no skill, changes nothing. An
  /// exercise is one opportunity for a skill, however many of its rows feed
  /// it: the skill's rows of one exercise (same exerciseId) count as one
  /// attempt, right when every one of them is right.
  void Observe(const Attempt& attempt);

 private:
  struct State {
    double known = 0;
    int observations = 0;
    int masteredLevel = 0;
    std::array<int, 4> runAtLevel{};  // right exercises in a row, at levels 1 to 3
  };
  struct Trace {
    Parameters parameters{};
    State state;
    // The exercise the last attempt belonged to, whether all its attempts
    // at the skill were right, and the state before it: a later mistake in
    // the same exercise replaces its right answer instead of adding one.
    std::string exercise;
    bool exerciseRight = false;
    State beforeExercise;
  };
  static void Update(Trace& t, bool right, int level);
  std::array<Trace, kSkillCount> traces_;
};

/// The mastery from a pupil's events in the order they happened, of those
/// the exercises took (history::Accepted).
Mastery Trace(const std::vector<history::Event>& eventsInOrder);

/// What to work on next, in one French sentence for the pupil.
std::string NextAdvice(const Mastery& mastery);

class NotebookMastery;
class ProblemMastery;

/// The same over every skill the pupil has worked: the method's, the
/// notebook's and the problems'; the weakest skill not yet acquired among
/// them, the method's first at a tie.
std::string NextAdvice(const Mastery& mastery, const NotebookMastery& notebook,
                       const ProblemMastery& problems);

/// Whether the system, solved as a careful pupil does (exercise::ChooseStrategy),
/// asks for the harder case of the skill: two multipliers or one of 3 or more;
/// an equation to multiply with two of its three numbers negative; a negative
/// number to subtract in the column; the equations to add; a negative divisor;
/// a negative term to move, and a sum of numbers of opposite signs, in either
/// equation the pupil picks; y found before x, so the couple is not written in
/// the order found.
bool Stresses(const exercise::Exercise& ex, Skill skill);

/// How many draws DrawFor tries before it keeps a plain draw of the level.
inline constexpr int kDrawTries = 200;

/// A system of mastery.Level()'s rules that stresses the pupil's weakest
/// skill; when none turns up in kDrawTries draws, a plain draw of that level.
/// Only the system and its solution are set. levelUsed receives the level.
exercise::Exercise DrawFor(const Mastery& mastery, exercise::RandomSource& random,
                           int* levelUsed = nullptr);

/// A system of the level's rules that stresses the skill; when none turns
/// up in kDrawTries draws, a plain draw of the level.
exercise::Exercise DrawStressing(Skill skill, exercise::Level level,
                                 exercise::RandomSource& random);

/// The skills a sheet made for the pupil works on, weakest first: those
/// observed and not yet mastered, `most` of them at most; the weakest alone
/// when there is none such (nothing observed, or everything mastered).
std::vector<Skill> WeakestSkills(const Mastery& mastery, int most = 3);

/// The skill the `drawn`-th system of a sheet made for a pupil stresses,
/// from the skills to work on (not empty), weakest first: the weakest on
/// every other system, the others in turn between, since a whole sheet on
/// one point tires and they need work too.
template <typename S>
S SkillForSheetDraw(const std::vector<S>& weak, std::size_t drawn) {
  if (drawn % 2 == 0 || weak.size() == 1) return weak[0];
  return weak[1 + (drawn / 2) % (weak.size() - 1)];
}

}  // namespace mastery
