// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The teacher's own problem: accepted and then judged like the bank's, or
// refused with the field to mend and a French reason.
#include "problems/teacher.h"

#include <gtest/gtest.h>

#include "problem_fixture.h"
#include "problems/answer.h"
#include "problems/french.h"
#include "problems/modelling.h"

namespace problems {
namespace {

using testing_support::Line;
using testing_support::Nb;

TeacherInput Croissants() {
  return {
      "Léa achète 3 croissants et 2 pains au chocolat pour 6,60 €. Hugo achète 2 croissants "
      "et 4 pains au chocolat pour 8,40 €.",
      "prix d'un croissant (€)",
      "prix d'un pain au chocolat (€)",
      "3x + 2y = 6,6",
      "2x + 4y = 8,4",
      "Combien coûte chaque viennoiserie ?"};
}

TEST(TeacherProblem, AnAcceptedProblemIsJudgedLikeTheBanks) {
  const TeacherProblem made = MakeTeacherProblem(Croissants());
  ASSERT_TRUE(made.problem) << made.refusal;
  const Problem& problem = *made.problem;
  EXPECT_EQ(problem.question, Nb("Combien coûte chaque viennoiserie~?"));
  EXPECT_EQ(problem.values[0], notebook::Rational(6, 5));
  EXPECT_EQ(problem.values[1], notebook::Rational(3, 2));
  EXPECT_EQ(problem.relations[1].sentence, 1);
  const std::vector<std::string> faults = TypographyFaults(Statement(problem));
  EXPECT_TRUE(faults.empty()) << faults.front();

  const ModellingVerdict swapped = JudgeEquation(problem, {0, 1}, Line("2x + 3y = 6,6"));
  EXPECT_EQ(swapped.mistake, ModellingMistake::Swapped);
  const ModellingVerdict coefficient = JudgeEquation(problem, {0, 1}, Line("3x + 4y = 6,6"));
  EXPECT_EQ(coefficient.mistake, ModellingMistake::WrongCoefficient);
  EXPECT_TRUE(JudgeEquation(problem, {1, 0}, Line("4x + 2y = 8,4")).right);

  EXPECT_EQ(ModelAnswer(problem),
            Nb("Le prix d'un croissant~: 1,20~€~; le prix d'un pain au chocolat~: 1,50~€."));
  EXPECT_TRUE(JudgeAnswer(problem, ModelAnswer(problem)).right);
  EXPECT_TRUE(
      JudgeAnswer(problem, "Le croissant coûte 1,2 € et le pain au chocolat 1,50 €.").right);
}

TEST(TeacherProblem, ACountIsNamedByItsNoun) {
  const TeacherProblem made =
      MakeTeacherProblem({"Dans une classe de 30 élèves, il y a 4 filles de plus que de garçons.",
                          "nombre de filles", "nombre de garçons", "x + y = 30", "x = y + 4",
                          "Combien y a-t-il de filles et de garçons ?"});
  ASSERT_TRUE(made.problem) << made.refusal;
  EXPECT_EQ(made.problem->quantities[0].plural, "filles");
  EXPECT_EQ(made.problem->relations[1].kind, RelationKind::Comparison);
  EXPECT_EQ(JudgeEquation(*made.problem, {0, 1}, Line("y = x + 4")).mistake,
            ModellingMistake::Reversed);
  EXPECT_TRUE(JudgeAnswer(*made.problem, "Il y a 17 filles et 13 garçons.").right);
}

// The teacher types a label; the messages put it inside their sentences.
TEST(TeacherProblem, ANameWithoutArticleReadsRightInTheMessages) {
  const TeacherProblem made = MakeTeacherProblem(
      {"Un club compte 30 membres. Il y a 4 élèves de plus que d'adultes.", "nombre d'élèves",
       "nombre d'adultes", "x + y = 30", "x = y + 4", "Combien y a-t-il d'élèves et d'adultes ?"});
  ASSERT_TRUE(made.problem) << made.refusal;
  EXPECT_EQ(JudgeEquation(*made.problem, {0, 1}, Line("y = x + 4")).message,
            Nb("Cette équation est à l'envers~: d'après la phrase «~Il y a 4 élèves de plus que "
               "d'adultes~», c'est le nombre d'élèves qui a la plus grande valeur, et votre "
               "équation dit le contraire."));
  EXPECT_EQ(JudgeAnswer(*made.problem, "Il y a 16,5 élèves et 13,5 adultes.").message,
            Nb("On ne peut pas avoir 16,5 élèves~: le nombre d'élèves est un nombre entier. "
               "Vérifiez le couple trouvé."));
}

struct Refusal {
  void (*change)(TeacherInput&);
  TeacherField field;
  const char* message;
};

const Refusal kRefusals[] = {
    {[](TeacherInput& in) { in.statement = "  "; }, TeacherField::Statement,
     "L'énoncé est vide~: écrivez le problème tel que les élèves le liront."},
    {[](TeacherInput& in) { in.statement = std::string(3000, 'a'); }, TeacherField::Statement,
     "L'énoncé est trop long~: il doit tenir en 2000 caractères."},
    {[](TeacherInput& in) { in.quantityX = "prix d'un croissant (dollars)"; },
     TeacherField::QuantityX,
     "La quantité x ne convient pas, car l'unité «~dollars~» n'est pas connue. Écrivez €, ans, "
     "cm, m, km, min, h, km/h, kg ou L, ou rien pour un nombre de personnes ou d'objets."},
    {[](TeacherInput& in) { in.quantityY = " (€)"; }, TeacherField::QuantityY,
     "La quantité y ne convient pas, car nommez la quantité, par exemple «~prix d'un croissant "
     "(€)~»."},
    {[](TeacherInput& in) { in.quantityY = in.quantityX; }, TeacherField::QuantityY,
     "Les deux quantités doivent se distinguer par au moins un mot, pour que les réponses des "
     "élèves puissent les nommer."},
    {[](TeacherInput& in) { in.equation2 = "6x + 4y = 13,2"; }, TeacherField::Equation2,
     "Ce système ne convient pas, car les deux équations sont proportionnelles~: elles disent la "
     "même chose, et le problème n'aurait pas de solution unique."},
    {[](TeacherInput& in) { in.equation2 = "6x + 4y = 10"; }, TeacherField::Equation2,
     "Ce système ne convient pas, car les deux équations se contredisent~: il n'a pas de "
     "solution."},
    {[](TeacherInput& in) { in.equation1 = "3 + 4 = 7"; }, TeacherField::Equation1,
     "La première équation ne convient pas~: elle doit relier x et y, par exemple 3x + 2y = 7."},
    {[](TeacherInput& in) { in.equation2 = "x/0 + y = 1"; }, TeacherField::Equation2,
     "La seconde équation ne convient pas~: on ne peut pas diviser par zéro."},
    {[](TeacherInput& in) { in.equation2 = "2x + 4y = 8,41"; }, TeacherField::Equation1,
     "Ce système ne convient pas, car sa solution donne 1,1975 pour le prix d'un croissant, une "
     "valeur qui ne tombe pas juste au centime."},
    {[](TeacherInput& in) { in.equation2 = "2x + 4y = 20"; }, TeacherField::Equation1,
     "Ce système ne convient pas, car sa solution donne -1,7 pour le prix d'un croissant, une "
     "valeur qui est négative."},
    {[](TeacherInput& in) { in.question = ""; }, TeacherField::Question,
     "Écrivez la question posée aux élèves."},
};

TEST(TeacherProblem, IsRefusedWithTheFieldToMendAndAFrenchReason) {
  for (const Refusal& refusal : kRefusals) {
    TeacherInput input = Croissants();
    refusal.change(input);
    const TeacherProblem made = MakeTeacherProblem(input);
    EXPECT_FALSE(made.problem);
    EXPECT_EQ(made.field, refusal.field) << refusal.message;
    EXPECT_EQ(made.refusal, Nb(refusal.message));
  }
}

TEST(TeacherProblem, AnUnreadableEquationGivesTheReadersReason) {
  TeacherInput input = Croissants();
  input.equation1 = "3x + = 6";
  const TeacherProblem made = MakeTeacherProblem(input);
  EXPECT_EQ(made.field, TeacherField::Equation1);
  EXPECT_EQ(made.refusal.rfind(Nb("La première équation ne convient pas~: "), 0), 0u)
      << made.refusal;
}

TEST(TeacherProblem, FrenchSpacingIsMendedInWhatTheTeacherTyped) {
  EXPECT_EQ(WithFrenchSpacing("Combien ? Il dit : « oui » ; à 10:30!"),
            Nb("Combien~? Il dit~: «~oui~»~; à 10:30~!"));
  EXPECT_EQ(WithFrenchSpacing(Nb("Déjà juste~?")), Nb("Déjà juste~?"));
}

}  // namespace
}  // namespace problems
