// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "problems/sheet.h"

#include "problems/answer.h"
#include "problems/french.h"
#include "problems/hints.h"

namespace problems {

std::vector<std::string> WorkedKey(const Problem& problem, Choice choice) {
  const std::string colon = std::string(kNbsp) + ": ";
  std::vector<std::string> lines = {"Choix des inconnues" + colon + "x désigne " +
                                        problem.quantities[choice.x].name + " et y désigne " +
                                        problem.quantities[choice.y].name + ".",
                                    "Système" + colon + EquationText(problem.relations[0], choice) +
                                        " et " + EquationText(problem.relations[1], choice) + "."};
  switch (problem.kind) {
    case notebook::SolutionKind::One:
      lines.push_back("Solution" + colon + "le couple (" + Decimal(problem.values[choice.x]) +
                      kNbsp + "; " + Decimal(problem.values[choice.y]) + ").");
      for (const std::string& check : CoupleCheck(problem)) {
        lines.push_back("Vérification" + colon + check);
      }
      break;
    case notebook::SolutionKind::None:
      lines.push_back("Solution" + colon + "le système n'a pas de solution.");
      break;
    case notebook::SolutionKind::Infinite:
      lines.push_back("Solution" + colon + "le système a une infinité de solutions.");
      break;
  }
  lines.push_back("Réponse" + colon + ModelAnswer(problem));
  return lines;
}

}  // namespace problems
