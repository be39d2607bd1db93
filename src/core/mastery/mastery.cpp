// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "mastery/mastery.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "history/reducers.h"
#include "mastery/notebook_skills.h"
#include "mastery/problem_skills.h"

namespace mastery {

using exercise::Row;
using history::EventKind;
using history::Verdict;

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
  if (diagnosis.rfind("forme\u00A0: ", 0) == 0) return true;
  return std::any_of(std::begin(kSlips), std::end(kSlips),
                     [&](const char* slip) { return diagnosis == slip; });
}

std::vector<Attempt> FirstAttempts(const std::vector<history::Event>& eventsInOrder) {
  struct RowState {
    bool answered = false;
    bool hinted = false;
  };
  std::map<std::string, int> levels;
  std::map<std::pair<std::string, Row>, RowState> rows;
  std::vector<Attempt> attempts;
  for (const history::Event& event : eventsInOrder) {
    if (event.kind == EventKind::Start) {
      levels[event.exerciseId] = event.level.value_or(0);
      continue;
    }
    if (event.kind != EventKind::Answer && event.kind != EventKind::Hint) continue;
    const Row row = exercise::RowFromKey(event.row.c_str());
    if (row == Row::None) continue;
    RowState& state = rows[{event.exerciseId, row}];
    if (state.answered) continue;
    if (event.kind == EventKind::Hint) {
      state.hinted = true;
      continue;
    }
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

// Values in the ranges published for algebra tutors since Corbett & Anderson
// (1995), not fitted to Duvara's pupils yet: a learning rate of 0.10 to
// 0.15 per opportunity, guess at most 0.25 and slip at most 0.10 (above
// those a right answer says little more than luck, Baker, Corbett & Aleven
// 2008), and a low prior, as for a method the class is being taught. With
// these, three right exercises in a row make a fresh skill mastered, never
// fewer (tests/mastery checks it); docs/mastery.md gives each value's reason.
Parameters DefaultParameters(Skill skill) {
  switch (skill) {
    case Skill::Multipliers:
      return {0.20, 0.12, 0.15, 0.10};
    case Skill::MultiplyEquation:
      return {0.30, 0.15, 0.20, 0.10};
    case Skill::Column:
      return {0.20, 0.10, 0.20, 0.10};
    case Skill::ChooseOperation:
      return {0.30, 0.15, 0.25, 0.10};
    case Skill::WriteDivision:
      return {0.25, 0.12, 0.20, 0.10};
    case Skill::Transpose:
      return {0.20, 0.12, 0.15, 0.10};
    case Skill::Sum:
      return {0.30, 0.12, 0.20, 0.10};
    case Skill::WriteCouple:
      return {0.35, 0.15, 0.25, 0.10};
  }
  return {0.25, 0.12, 0.20, 0.10};
}

namespace {

std::array<Parameters, kSkillCount> AllDefaults() {
  std::array<Parameters, kSkillCount> all{};
  for (int i = 0; i < kSkillCount; ++i) all[i] = DefaultParameters(static_cast<Skill>(i));
  return all;
}

}  // namespace

Mastery::Mastery() : Mastery(AllDefaults()) {}

Mastery::Mastery(const std::array<Parameters, kSkillCount>& parameters) {
  for (int i = 0; i < kSkillCount; ++i) {
    traces_[i].parameters = parameters[i];
    traces_[i].state.known = parameters[i].initial;
  }
}

double Mastery::Of(Skill skill) const {
  return traces_[static_cast<int>(skill)].state.known;
}

int Mastery::Observations(Skill skill) const {
  return traces_[static_cast<int>(skill)].state.observations;
}

bool Mastery::Empty() const {
  return std::all_of(traces_.begin(), traces_.end(),
                     [](const Trace& t) { return t.state.observations == 0; });
}

int Mastery::MasteredLevel(Skill skill) const {
  return traces_[static_cast<int>(skill)].state.masteredLevel;
}

int Mastery::Level() const {
  int lowest = 3;
  for (const Trace& t : traces_) lowest = std::min(lowest, t.state.masteredLevel);
  return std::min(3, lowest + 1);
}

Skill Mastery::Weakest() const {
  int weakest = 0;
  for (int i = 1; i < kSkillCount; ++i) {
    if (traces_[i].state.known < traces_[weakest].state.known) weakest = i;
  }
  return static_cast<Skill>(weakest);
}

void Mastery::Observe(const Attempt& attempt) {
  const std::optional<Skill> skill = SkillOf(attempt.row);
  if (!skill) return;
  if (attempt.verdict != Verdict::Accepted && attempt.verdict != Verdict::Mistake) return;
  Trace& t = traces_[static_cast<int>(*skill)];
  const bool right = attempt.verdict == Verdict::Accepted && !attempt.hintBefore;
  // The four divisions of one exercise, or its two multiplied equations,
  // are one try at the skill, not four: counted apart, a single exercise
  // would make a skill mastered.
  if (!attempt.exerciseId.empty() && attempt.exerciseId == t.exercise) {
    if (right || !t.exerciseRight) return;
    t.state = t.beforeExercise;
  } else {
    t.exercise = attempt.exerciseId;
    t.beforeExercise = t.state;
  }
  t.exerciseRight = right;
  Update(t, right, attempt.level);
}

void Mastery::Update(Trace& t, bool right, int level) {
  const Parameters& p = t.parameters;
  State& s = t.state;
  // Bayes' rule on the answer, then the chance of learning at this attempt.
  s.known = KnowledgeAfter(s.known, p, right);
  ++s.observations;

  if (level < 1 || level > 3) return;
  int& run = s.runAtLevel[level];
  run = right ? run + 1 : 0;
  if (right && s.known >= kMasteredAt && run >= kRunAtLevel) {
    s.masteredLevel = std::max(s.masteredLevel, level);
  }
}

double KnowledgeAfter(double known, const Parameters& p, bool right) {
  const double ifKnown = right ? 1 - p.slip : p.slip;
  const double ifNot = right ? p.guess : 1 - p.guess;
  const double evidence = known * ifKnown + (1 - known) * ifNot;
  // An answer the parameters call impossible (no guess, no slip) teaches nothing.
  const double posterior = evidence > 0 ? known * ifKnown / evidence : known;
  return std::min(kKnownAtMost, posterior + (1 - posterior) * p.learn);
}

Mastery Trace(const std::vector<history::Event>& eventsInOrder) {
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
  if (mastery.Empty()) {
    return "Commencez un premier système" + nbsp + ": Duvara verra ce que vous savez déjà faire.";
  }
  const Skill weakest = mastery.Weakest();
  if (mastery.Mastered(weakest)) {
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

namespace {

// The skill's name as the end of "Entraînez-vous à …": every name starts
// with an unaccented capital.
std::string AsVerb(const char* name) {
  std::string verb(name);
  if (!verb.empty()) verb[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(verb[0])));
  return verb;
}

// The weakest skill of `traced` worked and not yet acquired, when weaker
// than `known`: `known` and `advice` become its.
template <typename Skill, typename Traced, typename Name>
void Weaker(const Traced& traced, int count, Name name, const std::string& where, double& known,
            std::string& advice) {
  for (int i = 0; i < count; ++i) {
    const auto skill = static_cast<Skill>(i);
    if (traced.Observations(skill) == 0 || traced.Mastered(skill) || traced.Of(skill) >= known) {
      continue;
    }
    known = traced.Of(skill);
    advice = "Entraînez-vous" + where + " à " + AsVerb(name(skill)) + ".";
  }
}

}  // namespace

std::string NextAdvice(const Mastery& mastery, const NotebookMastery& notebook,
                       const ProblemMastery& problems) {
  double known = 2;
  std::string advice;
  Weaker<NotebookSkill>(notebook, kNotebookSkillCount, NotebookSkillName, " dans le cahier", known,
                        advice);
  Weaker<problems::Skill>(problems, problems::kSkillCount, problems::SkillName,
                          ", dans les problèmes,", known, advice);
  if (!mastery.Empty()) {
    const Skill weakest = mastery.Weakest();
    if (advice.empty() || (!mastery.Mastered(weakest) && mastery.Of(weakest) <= known)) {
      return NextAdvice(mastery);
    }
    return advice;
  }
  if (!advice.empty()) return advice;
  if (notebook.Empty() && problems.Empty()) return NextAdvice(mastery);
  return "Ce que vous avez travaillé est acquis\u00a0: essayez aussi un exercice guidé, avec "
         "«\u00a0Exercice guidé\u00a0» dans le menu.";
}

}  // namespace mastery
