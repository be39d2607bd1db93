// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Whole solutions typed as pupils write them, for problems of the bank
// (seed 1): the choice of unknowns, the two lines of the system in any order
// and arrangement, then the answer sentence. Each step must be accepted, and
// the typed system must have the problem's solution under the pupil's choice.
#include <gtest/gtest.h>

#include "problem_fixture.h"
#include "problems/answer.h"
#include "problems/modelling.h"

namespace problems {
namespace {

using testing_support::Line;
using testing_support::Named;

struct WrittenSolution {
  const char* key;
  Choice choice;
  const char* first;
  const char* second;
  const char* answer;
};

std::ostream& operator<<(std::ostream& out, const WrittenSolution& s) {
  return out << s.key;
}

const WrittenSolution kSolutions[] = {
    {"viennoiseries",
     {1, 0},
     "2y + 2x = 6,4",
     "5x + 3y = 13,2",
     "Le pain au chocolat coûte 1,80 € et le croissant 1,40 €."},
    {"musee",
     {1, 0},
     "19x + 2y = 180",
     "y - x = 6",
     "Un billet adulte coûte 14 €, un billet enfant 8 €."},
    {"tirelire",
     {0, 1},
     "x + y = 18",
     "200x + 50y = 2100",
     "Tom a 8 pièces de 2 € et 10 pièces de 50 centimes."},
    {"petites-pieces",
     {1, 0},
     "y = 3x",
     "10y + 20x = 450",
     "Julie a 27 pièces de 10 centimes et 9 pièces de 20 centimes."},
    {"ferme", {1, 0}, "4x + 2y = 68", "x + y = 22", "Il y a 12 lapins et 10 poules."},
    {"somme-des-ages",
     {0, 1},
     "x - y = 10",
     "(x + 5) + (y + 5) = 68",
     "Paul a 34 ans et Marie 24 ans."},
    {"rectangle-difference",
     {0, 1},
     "2(x + y) = 88",
     "x = y + 20",
     "La longueur mesure 32 cm et la largeur 12 cm."},
    {"cafe",
     {0, 1},
     "11x + 18y = 13(x + y)",
     "x + y = 7",
     "Il a mis 5 kg du café à 11 € et 2 kg du café à 18 €."},
    {"association-sportive",
     {1, 0},
     "x + y = 580",
     "0,4x + 0,6y = 280",
     "Il y a 240 filles et 340 garçons."},
    {"trains",
     {0, 1},
     "x - y = 40",
     "1,5x + 1,5y = 300",
     "Le premier train roule à 120 km/h et le second à 80 km/h."},
    {"course-marche",
     {0, 1},
     "x + y = 60",
     "10x/60 + 4y/60 = 8,5",
     "Sarah a couru 45 min et a marché 15 mn."},
    {"taxis",
     {0, 1},
     "y = 2,9 + 2x",
     "y = 2 + 2,1x",
     "Pour 9 km, les deux taxis coûtent 20,90 €, et au-delà le taxi A est le moins cher."},
    {"chiffres-echanges",
     {0, 1},
     "x + y = 5",
     "10y + x = 10x + y + 9",
     "Le chiffre des dizaines est 2 et celui des unités est 3."},
    {"pourcentage-de-plus",
     {0, 1},
     "x = 1,2y",
     "x + y = 396",
     "Chloé reçoit 216 € et David 180 €."},
    {"glaces",
     {0, 1},
     "2x + 3y = 11,3",
     "4x + 6y = 24,6",
     "Il n'y a aucune solution : ces prix sont impossibles."},
    {"cahiers",
     {1, 0},
     "5x + 4y = 14,9",
     "15x + 12y = 44,7",
     "On ne peut pas savoir, il y a une infinité de solutions."},
};

class WrittenSolutionTest : public testing::TestWithParam<WrittenSolution> {};

TEST_P(WrittenSolutionTest, IsAcceptedStepByStep) {
  const WrittenSolution& s = GetParam();
  const Problem problem = Named(s.key);
  ASSERT_TRUE(JudgeChoice(problem, s.choice).right);

  std::array<bool, 2> written = {false, false};
  for (const char* typed : {s.first, s.second}) {
    const ModellingVerdict verdict = JudgeEquation(problem, s.choice, Line(typed), written);
    ASSERT_TRUE(verdict.right) << typed << " : " << verdict.message;
    written[verdict.relation] = true;
  }
  EXPECT_TRUE(written[0] && written[1]);

  const notebook::Solution solution = notebook::Solve(Line(s.first), Line(s.second));
  EXPECT_EQ(solution.kind, problem.kind);
  if (problem.kind == notebook::SolutionKind::One) {
    EXPECT_EQ(solution.x, problem.values[s.choice.x]);
    EXPECT_EQ(solution.y, problem.values[s.choice.y]);
    EXPECT_EQ(CoupleCheck(problem).size(), 2u);
  }
  const AnswerVerdict answer = JudgeAnswer(problem, s.answer);
  EXPECT_TRUE(answer.right) << answer.message;
}

INSTANTIATE_TEST_SUITE_P(Solutions, WrittenSolutionTest, testing::ValuesIn(kSolutions));

}  // namespace
}  // namespace problems
