// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The worked key of a sheet, line by line, for a problem with one solution
// and for one whose statement contradicts itself.
#include "problems/sheet.h"

#include <gtest/gtest.h>

#include "problem_fixture.h"

namespace problems {
namespace {

using testing_support::Named;
using testing_support::Nb;

TEST(Sheet, TheWorkedKeyFollowsTheChoiceOfUnknowns) {
  const std::vector<std::string> expected = {
      Nb("Choix des inconnues~: x désigne le nombre de lapins et y désigne le nombre de poules."),
      Nb("Système~: x + y = 22 et 4x + 2y = 68."),
      Nb("Solution~: le couple (12~; 10)."),
      Nb("Vérification~: «~On compte 22 têtes~»~: 10~+~12 = 22, soit 22 de chaque côté."),
      Nb("Vérification~: «~On compte aussi 68 pattes~»~: 2~×~10~+~4~×~12 = 68, soit 68 de chaque "
         "côté."),
      Nb("Réponse~: Il y a 10 poules et 12 lapins."),
  };
  EXPECT_EQ(WorkedKey(Named("ferme"), {1, 0}), expected);
}

TEST(Sheet, AKeyWithoutSolutionSaysSo) {
  const std::vector<std::string> expected = {
      Nb("Choix des inconnues~: x désigne le prix d'une glace et y désigne le prix d'une crêpe."),
      Nb("Système~: 2x + 3y = 11,3 et 4x + 6y = 24,6."),
      Nb("Solution~: le système n'a pas de solution."),
      Nb("Réponse~: C'est impossible~: le système n'a pas de solution, car deux fois plus de "
         "glaces et de crêpes devraient coûter 22,60~€, et non 24,60~€."),
  };
  EXPECT_EQ(WorkedKey(Named("glaces")), expected);
}

}  // namespace
}  // namespace problems
