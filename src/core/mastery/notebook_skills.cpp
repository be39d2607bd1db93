// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "mastery/notebook_skills.h"

#include "notebook/diagnosis.h"
#include "notebook/hints.h"

#include <algorithm>
#include <map>
#include <utility>

namespace mastery {
namespace {

using notebook::Expression;
using notebook::LineKind;
using notebook::ReadResult;

constexpr const char* kRowPrefix = "cahier-";

// The same unknown written twice on one side: "4x + 6x − 15 = 7", the line
// that expands a substitution before it is reduced.
int Occurrences(const Expression& side, Expression::Op unknown) {
  int count = side.op == unknown ? 1 : 0;
  for (const Expression& child : side.children) count += Occurrences(child, unknown);
  return count;
}

bool Unreduced(const ReadResult& read) {
  for (const Expression::Op u : {Expression::Op::X, Expression::Op::Y}) {
    if (Occurrences(read.left, u) + Occurrences(read.right, u) > 1) return true;
  }
  return false;
}

// The mistakes that belong to one move whatever the line looks like.
std::optional<NotebookSkill> SkillOfDiagnosis(const std::string& kind) {
  static const std::map<std::string, NotebookSkill> kKinds = {
      {"substitution", NotebookSkill::Substitute},
      {"substitution-inconnue", NotebookSkill::Substitute},
      {"substitution-parentheses", NotebookSkill::Substitute},
      {"substitution-signe", NotebookSkill::Substitute},
      {"parenthese-signe", NotebookSkill::Substitute},
      {"developpement", NotebookSkill::Substitute},
      {"produit-signe", NotebookSkill::Substitute},
      {"comparaison", NotebookSkill::Substitute},
      {"comparaison-signe", NotebookSkill::Substitute},
      {"combinaison", NotebookSkill::Combine},
      {"combinaison-signe", NotebookSkill::Combine},
      {"membre-non-multiplie", NotebookSkill::Combine},
      {"soustraction", NotebookSkill::Combine},
      {"fraction-addition", NotebookSkill::Reduce},
      {"fraction-simplification", NotebookSkill::Reduce},
      {"fraction-irreductible", NotebookSkill::Reduce},
      {"calcul", NotebookSkill::Reduce},
      {"valeur-signe", NotebookSkill::Reduce},
      {"conclusion-fausse", NotebookSkill::Conclude},
      {"ensemble-faux", NotebookSkill::Conclude},
      {"couple", NotebookSkill::Conclude},
      {"couple-inverse", NotebookSkill::Conclude},
      {"couple-seul", NotebookSkill::Conclude},
  };
  const auto found = kKinds.find(kind);
  if (found == kKinds.end()) return std::nullopt;
  return found->second;
}

// The move a line shows by its shape, on the page before it.
NotebookSkill SkillOfShape(const notebook::Page& before, const ReadResult& read) {
  switch (read.kind) {
    case LineKind::Couple:
    case LineKind::NoSolution:
    case LineKind::Infinite:
      return NotebookSkill::Conclude;
    case LineKind::Value:
    case LineKind::Arithmetic:
      return NotebookSkill::Reduce;
    case LineKind::Equation:
    case LineKind::Refused:
      break;
  }
  char unknown = 0;
  if (notebook::IsIsolatedForm(read, &unknown)) return NotebookSkill::Isolate;
  if (notebook::HasBracket(read)) return NotebookSkill::Substitute;
  // Expanding is part of replacing: the line after the bracket, not reduced yet.
  const bool afterBracket =
      !before.lines().empty() && notebook::HasBracket(before.lines().back().read);
  if (afterBracket && Unreduced(read)) return NotebookSkill::Substitute;
  const notebook::Linear& l = read.linear;
  if (l.a != 0 && l.b != 0) return NotebookSkill::Combine;
  // One unknown left with no isolated form on the page: two equations were
  // combined to get it.
  if (!afterBracket && (l.a == 0) != (l.b == 0)) {
    bool isolated = false;
    for (const notebook::Written& line : before.lines()) {
      isolated = isolated || notebook::IsIsolatedForm(line.read, &unknown);
    }
    if (!isolated && !notebook::IsIsolatedForm(before.first().read, &unknown) &&
        !notebook::IsIsolatedForm(before.second().read, &unknown) && !Unreduced(read)) {
      const bool reducedBefore =
          !before.lines().empty() &&
          (before.lines().back().read.linear.a == 0) != (before.lines().back().read.linear.b == 0);
      if (!reducedBefore) return NotebookSkill::Combine;
    }
  }
  return NotebookSkill::Reduce;
}

}  // namespace

const char* NotebookSkillKey(NotebookSkill skill) {
  switch (skill) {
    case NotebookSkill::Isolate:
      return "isolate";
    case NotebookSkill::Substitute:
      return "substitute";
    case NotebookSkill::Combine:
      return "combine";
    case NotebookSkill::Reduce:
      return "reduce";
    case NotebookSkill::Conclude:
      break;
  }
  return "conclude";
}

const char* NotebookSkillName(NotebookSkill skill) {
  switch (skill) {
    case NotebookSkill::Isolate:
      return "Isoler une inconnue";
    case NotebookSkill::Substitute:
      return "Remplacer et développer";
    case NotebookSkill::Combine:
      return "Combiner les équations";
    case NotebookSkill::Reduce:
      return "Réduire et calculer avec des fractions";
    case NotebookSkill::Conclude:
      break;
  }
  return "Conclure, y compris sans solution ou avec une infinité";
}

std::string NotebookRowKey(NotebookSkill skill) {
  return kRowPrefix + std::string(NotebookSkillKey(skill));
}

std::optional<NotebookSkill> NotebookSkillFromRow(const std::string& row) {
  for (int i = 0; i < kNotebookSkillCount; ++i) {
    const auto skill = static_cast<NotebookSkill>(i);
    if (row == NotebookRowKey(skill)) return skill;
  }
  return std::nullopt;
}

std::optional<NotebookSkill> NotebookSkillOfLine(const notebook::Page& before,
                                                 const notebook::Verdict& verdict) {
  if (verdict.kind == notebook::VerdictKind::Unreadable || before.finished()) return std::nullopt;
  if (!verdict.accepted()) {
    if (const auto skill = SkillOfDiagnosis(verdict.kind_id)) return skill;
  }
  return SkillOfShape(before, verdict.read);
}

std::optional<NotebookSkill> NotebookSkillOfHint(const notebook::Page& page) {
  const std::string line = notebook::NextLine(page);
  if (line.empty()) return std::nullopt;
  return NotebookSkillOfLine(page, page.Judge(line));
}

std::optional<NotebookSkill> ReadingSkillOfHint(const notebook::Reading& reading) {
  if (reading.finished()) return std::nullopt;
  return reading.coupleRead() ? NotebookSkill::Reduce : NotebookSkill::Conclude;
}

std::optional<NotebookSkill> ReadingSkillOfLine(const notebook::Reading& before,
                                                const notebook::Verdict& verdict) {
  if (verdict.kind == notebook::VerdictKind::Unreadable || !verdict.read.ok()) return std::nullopt;
  return ReadingSkillOfHint(before);
}

std::vector<NotebookAttempt> NotebookFirstAttempts(const std::vector<history::Event>& events) {
  struct State {
    bool answered = false;
    bool hinted = false;
  };
  std::map<std::pair<std::string, NotebookSkill>, State> states;
  std::vector<NotebookAttempt> attempts;
  for (const history::Event& event : events) {
    if (event.kind != history::EventKind::Answer && event.kind != history::EventKind::Hint) {
      continue;
    }
    const std::optional<NotebookSkill> skill = NotebookSkillFromRow(event.row);
    if (!skill) continue;
    State& state = states[{event.exerciseId, *skill}];
    if (state.answered) continue;
    if (event.kind == history::EventKind::Hint) {
      state.hinted = true;
      continue;
    }
    const bool right = event.verdict == history::Verdict::Accepted;
    // A line the reader refused says nothing of the move it was meant for.
    if (!right && (event.verdict != history::Verdict::Mistake || event.diagnosis == "lecture")) {
      continue;
    }
    state.answered = true;
    attempts.push_back({event.exerciseId, *skill, right, state.hinted, event.diagnosis});
  }
  return attempts;
}

// Not fitted to pupils yet, like the guided skills': in the same published
// ranges (docs/mastery.md), so that three right pages in a row make each
// mastered, as for the method's skills. Isolating and concluding are the
// moves most pupils arrive with (the highest start and chance); replacing
// and combining are seldom right by luck; the fractions of a reduction the
// ones they slip on most.
NotebookMastery::NotebookMastery()
    : SkillTraces({{
          {0.35, 0.15, 0.25, 0.10},  // isolate
          {0.25, 0.12, 0.15, 0.10},  // substitute
          {0.25, 0.12, 0.15, 0.10},  // combine
          {0.30, 0.12, 0.20, 0.10},  // reduce
          {0.35, 0.15, 0.25, 0.10},  // conclude
      }}) {}

NotebookSkill NotebookMastery::Weakest() const {
  NotebookSkill weakest = NotebookSkill::Isolate;
  for (int i = 1; i < kNotebookSkillCount; ++i) {
    const auto skill = static_cast<NotebookSkill>(i);
    if (Of(skill) < Of(weakest)) weakest = skill;
  }
  return weakest;
}

NotebookMastery TraceNotebook(const std::vector<history::Event>& eventsInOrder) {
  NotebookMastery mastery;
  for (const NotebookAttempt& attempt : NotebookFirstAttempts(eventsInOrder)) {
    mastery.Observe(attempt);
  }
  return mastery;
}

std::vector<NotebookSkill> NotebookSkillsToWork(const NotebookMastery& mastery, int most) {
  return mastery.ToWork(most);
}

namespace {

bool UnitCoefficient(const notebook::Linear& line) {
  return abs(line.a) == 1 || abs(line.b) == 1;
}

}  // namespace

notebook::DrawnSystem DrawStressingNotebook(NotebookSkill skill, std::mt19937& random) {
  using notebook::DrawnKind;
  switch (skill) {
    case NotebookSkill::Isolate:
      return notebook::DrawSystemOfKind(DrawnKind::UnitCoefficient, random);
    case NotebookSkill::Substitute:
      return notebook::DrawSystemOfKind(DrawnKind::TextbookForm, random);
    case NotebookSkill::Combine: {
      // Most draws have no ±1; the bound only keeps a rare run from looping,
      // and whichever draw is kept is a system of the chapter.
      notebook::DrawnSystem drawn;
      for (int attempt = 0; attempt < kDrawTries; ++attempt) {
        drawn = notebook::DrawSystemOfKind(DrawnKind::IntegerSolution, random);
        if (!UnitCoefficient(drawn.firstLine) && !UnitCoefficient(drawn.secondLine)) break;
      }
      return drawn;
    }
    case NotebookSkill::Reduce:
      return notebook::DrawSystemOfKind(DrawnKind::FractionalSolution, random);
    case NotebookSkill::Conclude:
      break;
  }
  // Both ways a system has no single solution, in turn by chance.
  return notebook::DrawSystemOfKind(std::uniform_int_distribution<int>(0, 1)(random) == 0
                                        ? DrawnKind::NoSolution
                                        : DrawnKind::InfinitelyMany,
                                    random);
}

notebook::DrawnSystem DrawForNotebook(const NotebookMastery& mastery, std::mt19937& random) {
  const std::vector<NotebookSkill> weak = NotebookSkillsToWork(mastery, 1);
  if (weak.empty()) return notebook::DrawSecondeSystem(random);
  return DrawStressingNotebook(weak[0], random);
}

}  // namespace mastery
