// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "mastery/mastery.h"

#include <algorithm>
#include <map>
#include <utility>

#include "history/reducers.h"

namespace mastery {

using exercise::Row;
using storage::EventKind;
using storage::Verdict;

// Turns a pupil's stored events into an estimate of knowledge for each skill, and that into a
// level, a weakest skill and a sentence of advice. Trace() drives it: FirstAttempts() boils the
// events down to at most one attempt per exercise and row, then Observe() finds the row's skill
// through SkillOf() and updates its entry in traces_ by Bayesian knowledge tracing. The events
// must come in the order they happened, because hints, runs of right answers and the update itself
// all depend on it. The entries of traces_ are indexed by the Skill's integer value.
const char* SkillKey(Skill skill) {
  switch (skill) {
    case Skill::Multipliers:
      return "multipliers";
    case Skill::MultiplyEquation:
      return "multiply_equation";
    case Skill::Column:
      return "column";
    case Skill::ChooseOperation:
      return "operation";
    case Skill::WriteDivision:
      return "division";
    case Skill::Transpose:
      return "transpose";
    case Skill::Sum:
      return "sum";
    case Skill::WriteCouple:
      return "couple";
  }
  return "";
}

const char* SkillName(Skill skill) {
  switch (skill) {
    case Skill::Multipliers:
      return "Choisir les multiplicateurs";
    case Skill::MultiplyEquation:
      return "Multiplier une équation";
    case Skill::Column:
      return "Additionner ou soustraire des nombres relatifs";
    case Skill::ChooseOperation:
      return "Choisir l'opération";
    case Skill::WriteDivision:
      return "Écrire la division";
    case Skill::Transpose:
      return "Changer un terme de membre";
    case Skill::Sum:
      return "Calculer la somme";
    case Skill::WriteCouple:
      return "Écrire le couple";
  }
  return "";
}

// Several rows may feed one skill, so a single exercise can count more than once for it: the two
// divisions and their two values give up to four observations of WriteDivision.
std::optional<Skill> SkillOf(Row row) {
  switch (row) {
    case Row::Multipliers:
      return Skill::Multipliers;
    case Row::FirstEquation:
    case Row::SecondEquation:
      return Skill::MultiplyEquation;
    case Row::Operation:
      return Skill::ChooseOperation;
    case Row::Column:
      return Skill::Column;
    // The value is the division carried out: its sign follows the same
    // rule as the divisor's, which is what pupils get wrong.
    case Row::Division:
    case Row::Value:
    case Row::SecondDivision:
    case Row::SecondValue:
      return Skill::WriteDivision;
    case Row::Transpose:
      return Skill::Transpose;
    case Row::Sum:
      return Skill::Sum;
    case Row::Couple:
      return Skill::WriteCouple;
    // Either equation is right for the substitution: nothing to learn from it.
    case Row::Equation:
    case Row::None:
      break;
  }
  return std::nullopt;
}

bool IsWritingSlip(const std::string& diagnosis) {
  // The names are DiagnosisKindName's; the tests check them against it.
  static const char* const kSlips[] = {
      "case vide",
      "nombre\u00A0: case vide",
      "nombre\u00A0: espace",
      "nombre\u00A0: pas un entier",
  };
  // rfind from position 0 tests the start of the text only, so whatever form follows the prefix is
  // a slip. The space before the colon is a no-break one here and in the table; an ordinary space
  // would not match.
  if (diagnosis.rfind("forme\u00A0: ", 0) == 0) return true;
  return std::any_of(std::begin(kSlips), std::end(kSlips),
                     [&](const char* slip) { return diagnosis == slip; });
}

// One pass over the events, with a state for each pair of exercise and row. For a hint, then "case
// vide", then a mistake, then a right answer at the same row, one attempt comes out: the mistake,
// with hintBefore set.
std::vector<Attempt> FirstAttempts(const std::vector<storage::Event>& eventsInOrder) {
  struct RowState {
    bool answered = false;
    bool hinted = false;
  };
  std::map<std::string, int> levels;
  std::map<std::pair<std::string, Row>, RowState> rows;
  std::vector<Attempt> attempts;
  for (const storage::Event& event : eventsInOrder) {
    if (event.kind == EventKind::Start) {
      // A start without a level is kept as 0, like an exercise whose start was not seen before its
      // answer; Observe() then leaves the runs by level alone.
      levels[event.exerciseId] = event.level.value_or(0);
      continue;
    }
    if (event.kind != EventKind::Answer && event.kind != EventKind::Hint) continue;
    const Row row = exercise::RowFromKey(event.row.c_str());
    if (row == Row::None) continue;
    RowState& state = rows[{event.exerciseId, row}];
    // Once a row has its attempt, later answers and hints there are ignored: a corrected answer is
    // no fresh evidence.
    if (state.answered) continue;
    if (event.kind == EventKind::Hint) {
      state.hinted = true;
      continue;
    }
    // Any other verdict, or a slip, leaves the row open and keeps its hint flag, so the next
    // answer can still become the first attempt.
    const bool evidence = event.verdict == Verdict::Accepted ||
                          (event.verdict == Verdict::Mistake && !IsWritingSlip(event.diagnosis));
    if (!evidence) continue;
    state.answered = true;
    const auto level = levels.find(event.exerciseId);
    attempts.push_back({event.exerciseId, row, event.verdict, event.diagnosis, state.hinted,
                        level == levels.end() ? 0 : level->second});
  }
  return attempts;
}

// Defaults in the ranges reported since Corbett & Anderson (1995), not fitted
// to Duvara's pupils yet: guess at most 0.3 and slip at most 0.1, the bounds
// under which a right answer still says more than luck. A step with two
// choices (subtract or add) is easier to guess; the multipliers and the
// term that changes side are rarely right by chance; writing the couple is
// the step most pupils know on arrival. docs/mastery.md gives the reasons.
Parameters DefaultParameters(Skill skill) {
  switch (skill) {
    case Skill::Multipliers:
      // The values follow the order of Parameters' fields: initial, learn, guess, slip. This is
      // the lowest initial value of the table, so with the defaults Weakest() names the
      // multipliers before anything is observed.
      return {0.25, 0.15, 0.15, 0.10};
    case Skill::MultiplyEquation:
      return {0.40, 0.15, 0.20, 0.10};
    case Skill::Column:
      return {0.30, 0.12, 0.20, 0.10};
    case Skill::ChooseOperation:
      return {0.40, 0.20, 0.30, 0.10};
    case Skill::WriteDivision:
      return {0.35, 0.15, 0.20, 0.10};
    case Skill::Transpose:
      return {0.30, 0.15, 0.15, 0.10};
    case Skill::Sum:
      return {0.40, 0.15, 0.20, 0.10};
    case Skill::WriteCouple:
      return {0.50, 0.20, 0.25, 0.10};
  }
  return {0.30, 0.15, 0.20, 0.10};
}

namespace {

// Relies on the Skill values running from 0 to kSkillCount - 1 without a gap; a new skill needs
// the count raised with it.
std::array<Parameters, kSkillCount> AllDefaults() {
  std::array<Parameters, kSkillCount> all{};
  for (int i = 0; i < kSkillCount; ++i) all[i] = DefaultParameters(static_cast<Skill>(i));
  return all;
}

}  // namespace

Mastery::Mastery() : Mastery(AllDefaults()) {}

// Knowledge starts at the initial probability, not at 0, so Of() and Weakest() answer even before
// the first attempt.
Mastery::Mastery(const std::array<Parameters, kSkillCount>& parameters) {
  for (int i = 0; i < kSkillCount; ++i) {
    traces_[i].parameters = parameters[i];
    traces_[i].known = parameters[i].initial;
  }
}

double Mastery::Of(Skill skill) const {
  return traces_[static_cast<int>(skill)].known;
}

int Mastery::Observations(Skill skill) const {
  return traces_[static_cast<int>(skill)].observations;
}

bool Mastery::Empty() const {
  return std::all_of(traces_.begin(), traces_.end(),
                     [](const Trace& t) { return t.observations == 0; });
}

int Mastery::MasteredLevel(Skill skill) const {
  return traces_[static_cast<int>(skill)].masteredLevel;
}

// The least advanced skill decides. With one skill at 0 the level is 1; with the lowest at 1 it is
// 2; with all at 3 the cap keeps 3 instead of 4.
int Mastery::Level() const {
  int lowest = 3;
  for (const Trace& t : traces_) lowest = std::min(lowest, t.masteredLevel);
  return std::min(3, lowest + 1);
}

Skill Mastery::Weakest() const {
  int weakest = 0;
  // The strict comparison keeps the earlier skill at a tie.
  for (int i = 1; i < kSkillCount; ++i) {
    if (traces_[i].known < traces_[weakest].known) weakest = i;
  }
  return static_cast<Skill>(weakest);
}

// With Column's defaults, knowledge 0.30 and a right answer: 0.30 × 0.90 = 0.27 against 0.70 ×
// 0.20 = 0.14, so the posterior is 0.27 / 0.41, about 0.66, and learning brings it to about 0.70.
// A mistake from the same start gives 0.03 / 0.59, about 0.05, then about 0.16.
void Mastery::Observe(const Attempt& attempt) {
  const std::optional<Skill> skill = SkillOf(attempt.row);
  if (!skill) return;
  if (attempt.verdict != Verdict::Accepted && attempt.verdict != Verdict::Mistake) return;
  Trace& t = traces_[static_cast<int>(*skill)];
  const Parameters& p = t.parameters;
  // A right answer after a hint is handled as a mistake throughout: it lowers the posterior and
  // breaks the run.
  const bool right = attempt.verdict == Verdict::Accepted && !attempt.hintBefore;
  // Bayes' rule on the answer, then the chance of learning at this attempt.
  const double known = t.known;
  const double ifKnown = right ? 1 - p.slip : p.slip;
  const double ifNot = right ? p.guess : 1 - p.guess;
  const double evidence = known * ifKnown + (1 - known) * ifNot;
  // An answer the parameters call impossible (no guess, no slip) teaches nothing.
  const double posterior = evidence > 0 ? known * ifKnown / evidence : known;
  // The chance of learning is added after a wrong answer too, so knowledge does not fall to the
  // bare posterior.
  t.known = std::min(kKnownAtMost, posterior + (1 - posterior) * p.learn);
  ++t.observations;

  // A typed system, level 0, has already updated the knowledge but earns no level. The test also
  // keeps the index within runAtLevel's four entries.
  if (attempt.level < 1 || attempt.level > 3) return;
  // Each level has its own run: a mistake at level 2 leaves the run at level 1 as it was.
  int& run = t.runAtLevel[attempt.level];
  run = right ? run + 1 : 0;
  // Both conditions must hold at this same attempt: a third right answer in a row with knowledge
  // at 0.94 does not grant the level, a fourth that lifts it to 0.95 does. The maximum means a
  // granted level is not taken back, even if Mastered() later turns false.
  if (right && t.known >= kMasteredAt && run >= kRunAtLevel) {
    t.masteredLevel = std::max(t.masteredLevel, attempt.level);
  }
}

Mastery Trace(const std::vector<storage::Event>& eventsInOrder) {
  Mastery mastery;
  // Only what the exercises took: not a couple checked again after "Bravo !".
  for (const Attempt& attempt : FirstAttempts(history::Accepted(eventsInOrder))) {
    mastery.Observe(attempt);
  }
  return mastery;
}

std::string NextAdvice(const Mastery& mastery) {
  // A no-break space before ":" and "!", as French typography wants.
  const std::string nbsp = "\u00a0";
  // Asked first, because the initial probabilities alone would already name a weakest skill to a
  // pupil who has done nothing.
  if (mastery.Empty()) {
    return "Commencez un premier système" + nbsp + ": Duvara verra ce que vous savez déjà faire.";
  }
  const Skill weakest = mastery.Weakest();
  // When the skill with the lowest knowledge is mastered, all the others are too.
  if (mastery.Mastered(weakest)) {
    // Level() is already 3 once every skill is mastered at level 2, so the second test still
    // invites to larger systems while the weakest skill has not reached 3.
    if (mastery.Level() < 3 || mastery.MasteredLevel(weakest) < 3) {
      return "Toutes les étapes sont acquises" + nbsp +
             ": essayez des systèmes plus grands pour aller plus loin.";
    }
    return "Bravo, toutes les étapes sont acquises" + nbsp +
           ": gardez la main avec un système de temps en temps.";
  }
  switch (weakest) {
    case Skill::Multipliers:
      return "Entraînez-vous à choisir les multiplicateurs qui font disparaître une inconnue.";
    case Skill::MultiplyEquation:
      return "Entraînez-vous à multiplier une équation" + nbsp +
             ": chaque terme, et aussi le second membre, avec son signe.";
    case Skill::Column:
      return "Entraînez-vous à soustraire des nombres relatifs" + nbsp +
             ": retirer -5, c'est ajouter 5.";
    case Skill::ChooseOperation:
      return "Entraînez-vous à choisir" + nbsp +
             ": on soustrait si les deux termes sont égaux, on additionne s'ils sont opposés.";
    case Skill::WriteDivision:
      return "Entraînez-vous à écrire la division" + nbsp +
             ": le second membre divisé par le coefficient, avec son signe.";
    case Skill::Transpose:
      return "Entraînez-vous à changer un terme de membre" + nbsp +
             ": il passe de l'autre côté du signe = avec le signe contraire.";
    case Skill::Sum:
      return "Entraînez-vous à calculer la somme de deux nombres relatifs.";
    case Skill::WriteCouple:
      return "Entraînez-vous à écrire le couple" + nbsp +
             ": la valeur de x d'abord, puis celle de y.";
  }
  return "Continuez avec un nouveau système.";
}

}  // namespace mastery
