// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Equations typed by a pupil for problems of the bank (drawn with seed 1),
// right and with each named mistake, and the whole message expected.
#include "problems/modelling.h"

#include <gtest/gtest.h>

#include "problem_fixture.h"

namespace problems {
namespace {

using testing_support::Line;
using testing_support::Named;
using testing_support::Nb;

struct EquationCase {
  const char* key;
  const char* line;
  ModellingMistake mistake;
  int relation;
  const char* message;
  Choice choice = {0, 1};
  std::array<bool, 2> written = {false, false};
};

std::ostream& operator<<(std::ostream& out, const EquationCase& c) {
  return out << c.key << " : " << c.line;
}

const EquationCase kCases[] = {
    // "6 fois plus d'élèves que de professeurs": the classic reversal, in
    // both choices of unknowns.
    {"sortie-scolaire", "x = 6y", ModellingMistake::None, 0,
     "Cette équation traduit bien la phrase « Pour une sortie, il y a 6 fois plus d'élèves que "
     "de professeurs »."},
    {"sortie-scolaire", "6x = y", ModellingMistake::Reversed, 0,
     "Cette équation est à l'envers~: d'après la phrase « Pour une sortie, il y a 6 fois plus "
     "d'élèves que de professeurs », c'est le nombre d'élèves qui a la plus grande valeur, et "
     "votre équation dit le contraire."},
    {"sortie-scolaire",
     "x = 6y",
     ModellingMistake::Reversed,
     0,
     "Cette équation est à l'envers~: d'après la phrase « Pour une sortie, il y a 6 fois plus "
     "d'élèves que de professeurs », c'est le nombre d'élèves qui a la plus grande valeur, et "
     "votre équation dit le contraire.",
     {1, 0}},
    {"sortie-scolaire",
     "y - 6x = 0",
     ModellingMistake::None,
     0,
     "Cette équation traduit bien la phrase « Pour une sortie, il y a 6 fois plus d'élèves que "
     "de professeurs ».",
     {1, 0}},
    {"petites-pieces", "3x = y", ModellingMistake::Reversed, 0,
     "Cette équation est à l'envers~: d'après la phrase « Elle a 3 fois plus de pièces de 10 "
     "centimes que de pièces de 20 centimes », c'est le nombre de pièces de 10 centimes qui a la "
     "plus grande valeur, et votre équation dit le contraire."},
    {"somme-des-ages", "y = x + 10", ModellingMistake::Reversed, 0,
     "Cette équation est à l'envers~: d'après la phrase « Paul a 10~ans de plus que sa sœur "
     "Marie », c'est l'âge de Paul qui a la plus grande valeur, et votre équation dit le "
     "contraire."},
    {"musee", "y = x + 6", ModellingMistake::Reversed, 0,
     "Cette équation est à l'envers~: d'après la phrase « Au musée, un billet adulte coûte 6~€ "
     "de plus qu'un billet enfant », c'est le prix d'un billet adulte qui a la plus grande "
     "valeur, et votre équation dit le contraire."},
    {"pourcentage-de-plus", "y = x + 0,2x", ModellingMistake::Reversed, 1,
     "Cette équation est à l'envers~: d'après la phrase « La part de Chloé dépasse de 20~% "
     "celle de David », c'est la part de Chloé qui a la plus grande valeur, et votre équation "
     "dit le contraire."},

    // The mixture's salt, with the volume the first sentence gives in place
    // of the sum of both: how a textbook writes it, once or a hundred times.
    {"eau-salee", "0,02x + 0,15y = 5,85", ModellingMistake::None, 1,
     "Cette équation traduit bien la phrase « Le mélange contient 9~% de sel »."},
    {"eau-salee", "2x + 15y = 585", ModellingMistake::None, 1,
     "Cette équation traduit bien la phrase « Le mélange contient 9~% de sel »."},
    {"eau-salee", "0,02x + 0,15y = 0,09(x + y)", ModellingMistake::None, 1,
     "Cette équation traduit bien la phrase « Le mélange contient 9~% de sel »."},

    // Two purchases: the unknowns swapped, a coefficient of the other
    // quantity, a total subtracted, a sentence translated twice.
    {"viennoiseries",
     "5x + 3y = 13,2",
     ModellingMistake::Swapped,
     1,
     "Les inconnues sont échangées~: vous avez choisi x pour le prix d'un croissant et y pour le "
     "prix d'un pain au chocolat, mais cette équation les emploie dans l'autre sens. Relisez la "
     "phrase « Hugo paie 13,20~€ pour 3 croissants et 5 pains au chocolat ».",
     {0, 1},
     {true, false}},
    {"viennoiseries",
     "3x + 5y = 13,2",
     ModellingMistake::Swapped,
     1,
     "Les inconnues sont échangées~: vous avez choisi x pour le prix d'un pain au chocolat et y "
     "pour le prix d'un croissant, mais cette équation les emploie dans l'autre sens. Relisez la "
     "phrase « Hugo paie 13,20~€ pour 3 croissants et 5 pains au chocolat ».",
     {1, 0}},
    {"viennoiseries", "3x + 3y = 13,2", ModellingMistake::WrongCoefficient, 1,
     "Dans la phrase « Hugo paie 13,20~€ pour 3 croissants et 5 pains au chocolat », le nombre "
     "qui va avec le prix d'un pain au chocolat n'est pas celui que vous avez écrit~: vous avez "
     "pris celui d'une autre quantité."},
    {"viennoiseries",
     "3x - 5y = 13,2",
     ModellingMistake::TotalAsDifference,
     1,
     "La phrase « Hugo paie 13,20~€ pour 3 croissants et 5 pains au chocolat » donne un total~: "
     "il faut ajouter les deux parts, et non soustraire l'une de l'autre.",
     {0, 1},
     {true, false}},
    {"viennoiseries",
     "x + y = 3,2",
     ModellingMistake::AlreadyWritten,
     0,
     "Cette équation traduit encore la phrase « À la boulangerie, Léa achète 2 croissants et 2 "
     "pains au chocolat pour 6,40~€ », déjà traduite plus haut. Traduisez maintenant la phrase "
     "« Hugo paie 13,20~€ pour 3 croissants et 5 pains au chocolat ».",
     {0, 1},
     {true, false}},
    {"viennoiseries", "x = 1,4", ModellingMistake::Combined, -1,
     "Cette équation découle bien de l'énoncé, mais elle mélange deux phrases. Écrivez d'abord "
     "chaque phrase séparément, en commençant par « À la boulangerie, Léa achète 2 croissants et "
     "2 pains au chocolat pour 6,40~€ »."},

    // Heads and legs: the legs of the other animal, a difference.
    {"ferme", "2x + 2y = 68", ModellingMistake::WrongCoefficient, 1,
     "Dans la phrase « On compte aussi 68 pattes », le nombre qui va avec le nombre de lapins "
     "n'est pas celui que vous avez écrit~: vous avez pris celui d'une autre quantité."},
    {"ferme", "x - y = 22", ModellingMistake::TotalAsDifference, 0,
     "La phrase « On compte 22 têtes » donne un total~: il faut ajouter les deux parts, et non "
     "soustraire l'une de l'autre."},
    {"ferme", "x + y = 68", ModellingMistake::Unrelated, 0,
     "Cette équation ne traduit aucune phrase de l'énoncé. Elle doit traduire la phrase « On "
     "compte 22 têtes », où x désigne le nombre de poules et y désigne le nombre de lapins."},
    {"ferme", "4y + 2x = 68", ModellingMistake::None, 1,
     "Cette équation traduit bien la phrase « On compte aussi 68 pattes »."},

    // Units: cents with euros, minutes with hours, centimes a minute.
    {"tirelire", "2x + 50y = 21", ModellingMistake::UnitMixed, 1,
     "Attention aux unités~: le nombre 50 de l'énoncé n'est pas dans la même unité que les "
     "autres nombres de la phrase « Elles valent 21~€ en tout ». Convertissez-le avant de "
     "l'écrire dans l'équation."},
    {"tirelire", "200x + 50y = 2100", ModellingMistake::None, 1,
     "Cette équation traduit bien la phrase « Elles valent 21~€ en tout »."},
    {"trains", "90x + 90y = 300", ModellingMistake::UnitMixed, 0,
     "Attention aux unités~: le nombre 90 de l'énoncé n'est pas dans la même unité que les "
     "autres nombres de la phrase « Ils se croisent au bout de 90~minutes ». Convertissez-le "
     "avant de l'écrire dans l'équation."},
    {"course-marche", "10x + 4y = 8,5", ModellingMistake::UnitMixed, 1,
     "Attention aux unités~: le nombre 10 de l'énoncé n'est pas dans la même unité que les "
     "autres nombres de la phrase « Elle court à 10~km/h et marche à 4~km/h, et parcourt "
     "8,5~km en tout ». Convertissez-le avant de l'écrire dans l'équation."},
    {"course-marche", "10x/60 + 4y/60 = 8,5", ModellingMistake::None, 1,
     "Cette équation traduit bien la phrase « Elle court à 10~km/h et marche à 4~km/h, et "
     "parcourt 8,5~km en tout »."},
    {"forfaits", "y = 18 + 2x", ModellingMistake::UnitMixed, 0,
     "Attention aux unités~: le nombre 2 de l'énoncé n'est pas dans la même unité que les "
     "autres nombres de la phrase « Le forfait A coûte 18~€ par mois, plus 2~centimes par "
     "minute d'appel ». Convertissez-le avant de l'écrire dans l'équation."},

    // Percentages as whole numbers, each one named.
    {"association-sportive", "60x + 40y = 280", ModellingMistake::PercentAsWhole, 1,
     "Dans la phrase « L'association sportive compte 60~% des filles et 40~% des "
     "garçons, soit 280 élèves », 60~% signifie 60 pour 100, soit 0,6~: un pourcentage ne "
     "s'écrit pas comme un nombre entier dans l'équation."},
    {"association-sportive", "0,6x + 40y = 280", ModellingMistake::PercentAsWhole, 1,
     "Dans la phrase « L'association sportive compte 60~% des filles et 40~% des "
     "garçons, soit 280 élèves », 40~% signifie 40 pour 100, soit 0,4~: un pourcentage ne "
     "s'écrit pas comme un nombre entier dans l'équation."},
    {"association-sportive", "60x + 40y = 28000", ModellingMistake::None, 1,
     "Cette équation traduit bien la phrase « L'association sportive compte 60~% des filles et "
     "40~% des garçons, soit 280 élèves »."},
    {"soldes", "x + 10x + y - 30y = 142", ModellingMistake::PercentAsWhole, 1,
     "Dans la phrase « Après une hausse de 10~% du prix du pantalon et une baisse de 30~% du "
     "prix de la veste, ils coûtent 142~€ à eux deux », 10~% signifie 10 pour 100, soit 0,1~: "
     "un pourcentage ne s'écrit pas comme un nombre entier dans l'équation."},
    {"pourcentage-de-plus", "x = 1,2y", ModellingMistake::None, 1,
     "Cette équation traduit bien la phrase « La part de Chloé dépasse de 20~% celle de "
     "David »."},

    // Nothing matches: the sentence the line comes closest to is named.
    {"somme-des-ages", "x + y + 5 = 68", ModellingMistake::Unrelated, 1,
     "Cette équation ne traduit aucune phrase de l'énoncé. Elle doit traduire la phrase « Dans "
     "5~ans, la somme de leurs âges sera de 68~ans », où x désigne l'âge de Paul et y désigne "
     "l'âge de Marie."},
    {"taxis", "y = 2,9x + 2", ModellingMistake::Unrelated, 0,
     "Cette équation ne traduit aucune phrase de l'énoncé. Elle doit traduire la phrase « Le "
     "taxi A demande 2,90~€ de prise en charge, puis 2~€ par kilomètre », où x désigne la "
     "distance parcourue et y désigne le prix de la course."},
    {"taxis", "2x + 2,9 = y", ModellingMistake::None, 0,
     "Cette équation traduit bien la phrase « Le taxi A demande 2,90~€ de prise en charge, puis "
     "2~€ par kilomètre »."},
    // A redundant statement: the second line may be the first one's double.
    {"cahiers", "12x + 15y = 44,7", ModellingMistake::None, 0,
     "Cette équation traduit bien la phrase « À la papeterie, 4 cahiers et 5 stylos coûtent "
     "14,90~€ »."},
    {"cahiers",
     "12x + 15y = 44,7",
     ModellingMistake::None,
     1,
     "Cette équation traduit bien la phrase « Pour la classe voisine, 12 cahiers et 15 stylos "
     "coûtent 44,70~€ ».",
     {0, 1},
     {true, false}},
};

class WrittenEquation : public testing::TestWithParam<EquationCase> {};

TEST_P(WrittenEquation, IsJudgedInTheStatementsWords) {
  const EquationCase& c = GetParam();
  const Problem problem = Named(c.key);
  const ModellingVerdict verdict = JudgeEquation(problem, c.choice, Line(c.line), c.written);
  EXPECT_EQ(verdict.mistake, c.mistake) << ModellingMistakeKey(verdict.mistake);
  EXPECT_EQ(verdict.right, c.mistake == ModellingMistake::None);
  EXPECT_EQ(verdict.relation, c.relation);
  // The quotes of the table hold their no-break spaces as "« " and " »".
  std::string expected = Nb(c.message);
  for (const auto& [plain, held] : {std::pair<std::string, std::string>{"« ", "«\u00a0"},
                                    std::pair<std::string, std::string>{" »", "\u00a0»"}}) {
    for (std::size_t at = expected.find(plain); at != std::string::npos;
         at = expected.find(plain, at)) {
      expected.replace(at, plain.size(), held);
    }
  }
  EXPECT_EQ(verdict.message, expected);
}

INSTANTIATE_TEST_SUITE_P(Modelling, WrittenEquation, testing::ValuesIn(kCases));

TEST(Modelling, TheUnknownsMustBeTwoQuantities) {
  const Problem problem = Named("ferme");
  const ModellingVerdict same = JudgeChoice(problem, {1, 1});
  EXPECT_EQ(same.mistake, ModellingMistake::SameUnknown);
  EXPECT_EQ(same.message, Nb("Choisissez deux quantités différentes~: x et y ne peuvent pas "
                             "désigner toutes les deux le nombre de lapins."));
  const ModellingVerdict chosen = JudgeChoice(problem, {1, 0});
  EXPECT_TRUE(chosen.right);
  EXPECT_EQ(chosen.message, "x désigne le nombre de lapins et y désigne le nombre de poules.");
}

}  // namespace
}  // namespace problems
