// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "feedback/hints.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "exercise/generator.h"
#include "exercise/steps.h"
#include "exercise/strategy.h"
#include "french.h"
#include "systems.h"

namespace exercise {
namespace {

using fixtures::MakeSystem;
using french::Fr;

// 10x+3y=29, 16x+5y=47 (2; 3): the careful pupil cancels y (lcm 15 beats
// lcm 80), multiplying by 5 and 3: 50x+15y=145, 48x+15y=141, subtracted
// 2x+0y=4, x = 4:2 = 2. In equation 1, 10·2 = 20 moves as -20, 3y = 9,
// y = 9:3 = 3.
Exercise Worked() {
  // The numbers go in as the first equation, the second, then the solution: 10·2+3·3 = 29 and
  // 16·2+5·3 = 47. Both must hold, since the later rows of the table below are worked out from x =
  // 2 and y = 3.
  Exercise ex = MakeSystem(10, 3, 29, 16, 5, 47, 2, 3);
  ex.k1 = 5;
  ex.k2 = 3;
  // These two settings agree with the 15 and 15 obtained for y: equal coefficients are subtracted,
  // and once y is gone the first division gives x, the second gives y. Changing one without the
  // multipliers would make the expected column and divisions contradict each other.
  ex.adding = false;
  ex.yRemains = false;
  return ex;
}

// One hint asked for and a piece of what it must say. The piece is looked for inside the hint, so
// it can be a few words of the method or the whole answer; it is written with ~ and goes through
// Fr before the search.
struct HintCase {
  Row row;
  int level;
  const char* says;
};

TEST(Hint, ThreeLevelsFromTheMethodToTheExpectedAnswer) {
  const Exercise ex = Worked();
  const std::vector<HintCase> cases = {
      {Row::None, 1, "Nouveau système"},
      {Row::Multipliers, 1, "égaux ou opposés"},
      {Row::Multipliers, 2,
       "Les coefficients de y sont 3 et 5~: leur plus petit commun multiple est 15~; visez 15 et "
       "15, des coefficients égaux."},
      // Several answers are right: one of them, and where it leads.
      {Row::Multipliers, 3,
       "Une réponse possible~: multipliez la première équation par 5 et la seconde par 3, puis "
       "appuyez sur «~continuer~». Les coefficients de y deviennent égaux~: vous soustrairez "
       "ensuite."},
      {Row::FirstEquation, 1, "sans oublier le second membre"},
      {Row::FirstEquation, 2,
       "Multipliez par 5~: calculez 5~×~10 pour x, 5~×~3 pour y et 5~×~29 pour le second "
       "membre."},
      {Row::FirstEquation, 3, "La réponse attendue est~: «~50x+15y=145~»."},
      {Row::SecondEquation, 3, "La réponse attendue est~: «~48x+15y=141~»."},
      {Row::Operation, 2, "Les coefficients de y sont 15 et 15~: ils sont égaux."},
      {Row::Operation, 3, "La réponse attendue est~: cochez «~Je soustrais membre à membre.~»."},
      {Row::Column, 1, "-\u2060(-5) donne +5"},
      {Row::Column, 2,
       "Calculez 50~-~48 pour x, 15~-~15 pour y et 145~-~141 pour le second membre."},
      {Row::Column, 3,
       "La réponse attendue est~: 2 pour le coefficient de x, +0 pour celui de y et 4 pour le "
       "second membre."},
      {Row::Division, 1, "divisez le second membre par le coefficient de x"},
      {Row::Division, 2, "Dans 2x=4, le second membre est 4 et le coefficient de x est 2."},
      {Row::Division, 3, "La réponse attendue est~: «~4:2~»."},
      {Row::Value, 2, "Cherchez le nombre qui, multiplié par 2, donne 4."},
      {Row::Value, 3, "La réponse attendue est~: «~2~»."},
      {Row::Equation, 2, "la première donnera la division la plus simple"},
      {Row::Equation, 3,
       "La réponse attendue est~: cochez «~Je remplace x par sa valeur dans la première "
       "équation.~»"},
      {Row::Transpose, 1,
       "La valeur de x est connue~: dans l'équation choisie, le terme en x devient un nombre. "
       "Faites-le changer de membre~: il change alors de signe."},
      {Row::Transpose, 2, "Le terme en x vaut 10~×~2~: calculez-le, puis changez son signe."},
      {Row::Transpose, 3, "La réponse attendue est~: «~-20~»."},
      {Row::Sum, 1, "le terme qui a changé de membre"},
      {Row::Sum, 2, "Calculez 29~-~20."},
      {Row::Sum, 3, "La réponse attendue est~: «~9~»."},
      {Row::SecondDivision, 3, "La réponse attendue est~: «~9:3~»."},
      {Row::SecondValue, 3, "La réponse attendue est~: «~3~»."},
      {Row::Couple, 1, "point-virgule"},
      {Row::Couple, 2,
       "Reprenez les valeurs trouvées, x~=~2 et y~=~3~: la valeur de x vient en premier."},
      {Row::Couple, 3, "La réponse attendue est~: «~(2;3)~»."},
  };
  for (const auto& c : cases) {
    const std::string hint = Hint(ex, c.row, 0, c.level);
    EXPECT_NE(hint.find(Fr(c.says)), std::string::npos)
        << RowName(c.row) << " level " << c.level << ": " << hint;
  }
}

// The test sets no multipliers itself: the plan has to come from the coefficients. The second
// members and the solution are fillers, all 1, and do not fit the equations: 3·1+5·1 is 8, not 1.
// These systems serve for the multipliers row and not for rows that compute with the second
// members.
TEST(Hint, TheMultipliersFollowTheCarefulPupilsPlan) {
  struct Plan {
    Exercise ex;
    const char* level2;
    const char* level3;
  };
  // In the last plan, 3x+4y and -5x+7y, cancelling x takes a common multiple of 15 and cancelling
  // y one of 28, so x is chosen: 15:3 = 5 and 15:5 = 3 are the multipliers. They stay positive,
  // which leaves 15 and -15, opposite, to be added.
  const std::vector<Plan> plans = {
      // Opposite coefficients of y: nothing to multiply.
      {MakeSystem(3, 5, 1, 4, -5, 1, 1, 1), "ils sont déjà opposés",
       "Une réponse possible~: ne multipliez aucune équation, appuyez directement sur "
       "«~continuer~». Les coefficients de y sont déjà opposés~: vous additionnerez ensuite."},
      // 4 is a multiple of 2: only equation 2 is multiplied.
      {MakeSystem(4, 3, 1, 2, 5, 1, 1, 1), "4 est déjà un multiple de 2",
       "Une réponse possible~: multipliez la seconde équation par 2 (la première reste telle "
       "quelle), puis appuyez sur «~continuer~». Les coefficients de x deviennent égaux~: vous "
       "soustrairez ensuite."},
      {MakeSystem(2, 3, 1, 6, 5, 1, 1, 1), "6 est déjà un multiple de 2",
       "Une réponse possible~: multipliez la première équation par 3 (la seconde reste telle "
       "quelle), puis appuyez sur «~continuer~». Les coefficients de x deviennent égaux~: vous "
       "soustrairez ensuite."},
      // The signs of the coefficients are kept.
      {MakeSystem(-4, 3, 1, 2, 5, 1, 1, 1),
       "Les coefficients de x sont -4 et 2~: -4 est déjà un multiple de 2, une seule équation "
       "est à multiplier.",
       "Une réponse possible~: multipliez la seconde équation par 2 (la première reste telle "
       "quelle), puis appuyez sur «~continuer~». Les coefficients de x deviennent opposés~: "
       "vous additionnerez ensuite."},
      {MakeSystem(3, 4, 1, -5, 7, 1, 1, 1),
       "Les coefficients de x sont 3 et -5~: leur plus petit commun multiple est 15~; visez 15 "
       "et -15, des coefficients opposés.",
       "Une réponse possible~: multipliez la première équation par 5 et la seconde par 3, puis "
       "appuyez sur «~continuer~». Les coefficients de x deviennent opposés~: vous additionnerez "
       "ensuite."},
  };
  for (const auto& plan : plans) {
    EXPECT_NE(Hint(plan.ex, Row::Multipliers, 0, 2).find(Fr(plan.level2)), std::string::npos)
        << Hint(plan.ex, Row::Multipliers, 0, 2);
    // Level 3 is compared whole, unlike level 2: which equation is multiplied, which stays as it
    // is and whether to add or subtract afterwards must agree within the same text.
    EXPECT_EQ(Hint(plan.ex, Row::Multipliers, 0, 3), Fr(plan.level3));
  }
}

// What a hint names comes from the row asked and the exercise: the equation
// left as it is, the unknown that cancels and how.
TEST(Hint, NameTheEquationAndTheUnknownOfTheRow) {
  struct Case {
    Exercise ex;
    Row row;
    int level;
    const char* text;
  };
  const auto with = [](Exercise ex, std::int32_t k1, std::int32_t k2, bool adding) {
    ex.k1 = k1;
    ex.k2 = k2;
    ex.adding = adding;
    return ex;
  };
  // 2x+3y=13, 4x-5y=-7 (2; 3).
  const Exercise system = MakeSystem(2, 3, 13, 4, -5, -7, 2, 3);
  const std::vector<Case> cases = {
      {with(system, 1, 1, false), Row::FirstEquation, 1,
       "La première équation n'est pas multipliée~: recopiez-la telle quelle, sans espace."},
      {with(system, 2, 1, false), Row::SecondEquation, 1,
       "La seconde équation n'est pas multipliée~: recopiez-la telle quelle, sans espace."},
      {with(system, 1, 2, false), Row::FirstEquation, 2,
       "Cliquez sur la première équation du système (ou Alt+1)~: elle est copiée dans la case, il "
       "ne reste qu'à valider."},
      {with(system, 2, 1, false), Row::SecondEquation, 2,
       "Cliquez sur la seconde équation du système (ou Alt+2)~: elle est copiée dans la case, il "
       "ne reste qu'à valider."},
      // 4x+6y=26 and 4x-5y=-7: subtracting cancels x.
      {with(system, 2, 1, false), Row::Operation, 2,
       "Les coefficients de x sont 4 et 4~: ils sont égaux."},
      // -4x-6y=-26 and 4x-5y=-7: adding cancels x.
      {with(system, -2, 1, true), Row::Operation, 2,
       "Les coefficients de x sont -4 et 4~: ils sont opposés."},
      // 10x+15y=65 and 12x-15y=-21: adding cancels y.
      {with(system, 5, 3, true), Row::Operation, 2,
       "Les coefficients de y sont 15 et -15~: ils sont opposés."},
      // 50x+15y=145 and 48x+15y=141: subtracting cancels y.
      {with(MakeSystem(10, 3, 29, 16, 5, 47, 2, 3), 5, 3, false), Row::Operation, 2,
       "Les coefficients de y sont 15 et 15~: ils sont égaux."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(RowName(c.row)) + " " + std::to_string(c.level));
    EXPECT_EQ(Hint(c.ex, c.row, 0, c.level), Fr(c.text));
  }
}

// Only the last level gives the answer, and asking never changes the
// exercise; levels outside 1..3 are read as the nearest one.
TEST(Hint, OnlyTheLastLevelGivesTheAnswerAndHintsChangeNothing) {
  ClockRandom random;
  random.Seed(7);
  for (int draw = 0; draw < 200; ++draw) {
    Exercise drawn;
    GenerateSystem(drawn, random);
    const Exercise ex = Apply(drawn, ChooseStrategy(drawn));
    for (int r = 1; r < kRowCount; ++r) {
      const Row row = static_cast<Row>(r);
      for (int index = 0; index < 2; ++index) {
        const Exercise before = ex;
        for (int level = 1; level <= kHintLevels; ++level) {
          const std::string hint = Hint(ex, row, index, level);
          ASSERT_FALSE(hint.empty()) << RowName(row) << " " << level;
          // The multipliers have several right answers: theirs is one possible.
          const std::string answer = Fr(row == Row::Multipliers ? "Une réponse possible~: "
                                                                : "La réponse attendue est~: ");
          EXPECT_EQ(hint.rfind(answer, 0) == 0, level == kHintLevels)
              << RowName(row) << ": " << hint;
        }
        EXPECT_EQ(Hint(ex, row, index, 0), Hint(ex, row, index, 1));
        EXPECT_EQ(Hint(ex, row, index, 9), Hint(ex, row, index, kHintLevels));
        EXPECT_EQ(before.k1, ex.k1);
        EXPECT_EQ(before.k2, ex.k2);
        EXPECT_EQ(before.adding, ex.adding);
        EXPECT_EQ(before.yRemains, ex.yRemains);
      }
    }
    // The third hint of the rewritten rows is exactly what the check accepts.
    EXPECT_EQ(Hint(ex, Row::FirstEquation, 0, 3),
              Fr("La réponse attendue est~: «~") + RewrittenText(ex, 1) + Fr("~»."));
    EXPECT_EQ(
        Hint(ex, Row::SecondValue, 1, 3),
        Fr("La réponse attendue est~: «~") + std::to_string(SubstitutionOf(ex, 1).W) + Fr("~»."));
  }
}

}  // namespace
}  // namespace exercise
