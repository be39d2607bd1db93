// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "documents/worked_solution.h"

#include <cstdlib>

#include "exercise/texts.h"

namespace exercise {

namespace {

const char* Ordinal(int which) {
  return which == 1 ? "première" : "seconde";
}

std::vector<std::string> MultiplierLines(const Strategy& s) {
  std::vector<std::string> lines;
  // The row of a multiplied equation reads as one sentence once accepted:
  // the check box, " par", the multiplier and ".".
  const auto line = [](int which, std::int32_t k) {
    return std::string("Je multiplie la ") + Ordinal(which) + " équation par " + DecimalText(k) +
           ".";
  };
  if (s.k1 != 1) lines.push_back(line(1, s.k1));
  if (s.k2 != 1) lines.push_back(line(2, s.k2));
  if (lines.empty()) lines.emplace_back("Je ne multiplie aucune équation.");
  return lines;
}

std::string Reason(const Exercise& ex, const Strategy& s) {
  const std::int64_t p = s.cancelX ? ex.a1 : ex.b1;
  const std::int64_t q = s.cancelX ? ex.a2 : ex.b2;
  const std::string letter = s.cancelX ? "x" : "y";
  const std::string kind = s.adding ? "opposés" : "égaux";
  const std::string verb = s.adding ? "en additionnant" : "en soustrayant";
  const std::string then =
      ", donc " + verb + " les deux équations membre à membre, " + letter + " disparaît.";
  if (s.k1 == 1 && s.k2 == 1) {
    return "Les coefficients de " + letter + ", " + DecimalText(p) + " et " + DecimalText(q) +
           ", sont " + kind + then;
  }
  const std::int64_t lcm = LeastCommonMultiple(p, q);
  return "Les coefficients de " + letter + ", " + DecimalText(p) + " et " + DecimalText(q) +
         ", deviennent " + DecimalText(s.k1 * p) + " et " + DecimalText(s.k2 * q) + " (" +
         DecimalText(lcm) + " est le plus petit commun multiple de " + DecimalText(std::llabs(p)) +
         " et " + DecimalText(std::llabs(q)) + ")\u00a0: ils sont " + kind + then;
}

}  // namespace

WorkedSolution SolveByCombination(const Exercise& system) {
  WorkedSolution w;
  w.strategy = ChooseStrategy(system);
  Exercise ex = Apply(system, w.strategy);

  w.multiplierLines = MultiplierLines(w.strategy);
  w.reason = Reason(system, w.strategy);

  w.firstEquation = RewrittenText(ex, 1);
  w.secondEquation = RewrittenText(ex, 2);
  w.operation = OperationCaption(ex.adding);

  w.column = ColumnOf(ex);
  const Equation combined = Combined(ex);
  w.columnX = DecimalText(combined.a);
  w.columnY = SignedText(combined.b);
  w.columnRhs = DecimalText(combined.c);

  // The unknown that remains is decided as the window's progress decides it.
  ex.yRemains = RemainsY(combined.a);
  w.combined = CombinedText(combined.a, combined.b, combined.c);
  w.unknownLabel = UnknownLabel(ex);
  const std::int64_t remaining = RemainingCoefficient(ex);
  w.hasDivision = remaining != 1 && remaining != -1;
  if (w.hasDivision) w.division = QuotientText(remaining, combined.c);
  w.value = FirstValueText(ex);
  w.hasValue = remaining != 1;

  const int index = w.equationIndex;
  w.substitutionItem = SubstitutionItem(w.unknownLabel, index);
  w.substitutedHead = SubstitutedHead(ex, index);
  w.substituted = SubstitutedText(ex, index);
  w.unknownEquation = UnknownEquationText(ex, index);
  w.transpose = TransposeAnswer(ex, index);
  w.unknownTerm = UnknownTermText(ex, index);
  const std::int64_t sum = SubstitutedSum(ex, index);
  w.sum = DecimalText(sum);
  w.soughtLabel = SoughtLabel(ex);
  const std::int64_t other = SubstitutionOf(ex, index).U;
  w.hasSecondDivision = other != 1 && other != -1;
  if (w.hasSecondDivision) w.secondDivision = QuotientText(other, sum);
  w.secondValue = DecimalText(ex.yRemains ? ex.xsol : ex.ysol);
  w.hasSecondValue = other != 1;
  w.couple = CoupleText(ex);

  w.exercise = ex;
  return w;
}

}  // namespace exercise
