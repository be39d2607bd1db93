// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Answer sentences typed by a pupil for problems of the bank (seed 1): the
// usual spellings of a value accepted, each named mistake with its message.
#include "problems/answer.h"

#include <gtest/gtest.h>

#include "problem_fixture.h"

namespace problems {
namespace {

using testing_support::Named;
using testing_support::Nb;

struct AnswerCase {
  const char* key;
  const char* sentence;
  AnswerMistake mistake;
  const char* message;  ///< empty for a right answer
};

std::ostream& operator<<(std::ostream& out, const AnswerCase& c) {
  return out << c.key << " : " << c.sentence;
}

const AnswerCase kCases[] = {
    // A croissant at 1,40 € and a pain au chocolat at 1,80 €, spelled as pupils do.
    {"viennoiseries", "Un croissant coûte 1,40 € et un pain au chocolat coûte 1,80 €.",
     AnswerMistake::None, ""},
    {"viennoiseries", "Un croissant coûte 1,4 euro et un pain au chocolat 1,8 euros.",
     AnswerMistake::None, ""},
    {"viennoiseries", "Le croissant coûte 1 € 40 et le pain au chocolat 1€80.", AnswerMistake::None,
     ""},
    {"viennoiseries", "UN CROISSANT COÛTE 140 CENTIMES, UN PAIN AU CHOCOLAT 180 CENTIMES.",
     AnswerMistake::None, ""},
    {"viennoiseries", "Le pain au chocolat vaut 1.80 € et le croissant 1.40 €.",
     AnswerMistake::None, ""},
    {"viennoiseries", "Un croissant coûte 1,40 €.", AnswerMistake::Missing,
     "Votre phrase ne donne pas le prix d'un pain au chocolat."},
    {"viennoiseries", "Un croissant coûte 1,40 et un pain au chocolat 1,80 €.",
     AnswerMistake::MissingUnit,
     "Il manque l'unité de la valeur donnée pour le prix d'un croissant (€)."},
    {"viennoiseries", "Un croissant coûte 140 € et un pain au chocolat 180 €.",
     AnswerMistake::WrongUnit,
     "Vérifiez l'unité de la valeur donnée pour le prix d'un croissant~: le nombre est juste, "
     "mais pas dans cette unité."},
    {"viennoiseries", "1,40 € et 1,80 €.", AnswerMistake::Unnamed,
     "Votre phrase donne une valeur sans dire à quoi elle correspond~: nommez le prix d'un "
     "croissant avec les mots de l'énoncé."},
    {"viennoiseries", "Un croissant coûte 1,80 € et un pain au chocolat 1,40 €.",
     AnswerMistake::WrongValue,
     "La valeur donnée pour le prix d'un croissant ne vérifie pas l'énoncé. Reprenez le couple "
     "trouvé."},
    {"viennoiseries", "Un croissant coûte -1,40 € et un pain au chocolat 1,80 €.",
     AnswerMistake::Negative,
     "Une valeur négative est impossible pour le prix d'un croissant. Vérifiez le couple trouvé."},
    {"viennoiseries", "  ", AnswerMistake::Empty,
     "Écrivez votre réponse en une phrase, avec les mots de l'énoncé."},
    {"viennoiseries", "Il n'y a pas de solution.", AnswerMistake::WrongKind,
     "Ce problème a une solution~: donnez le prix d'un croissant et le prix d'un pain au "
     "chocolat."},

    // Counts: the noun names the quantity, and a count is whole.
    {"ferme", "Il y a 10 poules et 12 lapins.", AnswerMistake::None, ""},
    {"ferme", "Il y a 12 lapins et 10 poules.", AnswerMistake::None, ""},
    {"ferme", "Poules : 10 ; lapins : 12.", AnswerMistake::None, ""},
    {"ferme", "Il y a 10 et 12.", AnswerMistake::Unnamed,
     "Votre phrase donne une valeur sans dire à quoi elle correspond~: nommez le nombre de "
     "poules avec les mots de l'énoncé."},
    {"ferme", "Il y a 10 € de poules et 12 lapins.", AnswerMistake::WrongUnit,
     "L'unité ne convient pas pour le nombre de poules~: c'est un nombre de poules, sans unité."},
    {"sortie-scolaire", "Il y a 36 élèves et 6 profs.", AnswerMistake::None, ""},
    {"sortie-scolaire", "Il y a 35,5 élèves et 6,5 professeurs.", AnswerMistake::NotWhole,
     "On ne peut pas avoir 35,5 élèves~: le nombre d'élèves est un nombre entier. Vérifiez le "
     "couple trouvé."},
    {"tirelire", "Tom a 8 pièces de deux euros et 10 pièces de 50 c.", AnswerMistake::None, ""},

    // Lengths, durations, ages: converted within their kind, never across.
    {"rectangle-difference", "La longueur mesure 0,32 m et la largeur 12 cm.", AnswerMistake::None,
     ""},
    {"rectangle-difference", "La longueur mesure -32 cm et la largeur 12 cm.",
     AnswerMistake::Negative,
     "Une valeur négative est impossible pour la longueur du rectangle. Vérifiez le couple "
     "trouvé."},
    {"rectangle-difference", "La longueur mesure 32 ans et la largeur 12 cm.",
     AnswerMistake::WrongUnit,
     "L'unité ne convient pas pour la longueur du rectangle, qui s'exprime en cm."},
    {"course-marche", "Sarah a couru 0,75 h et a marché un quart d'heure, soit 15 minutes.",
     AnswerMistake::None, ""},
    {"course-marche", "Sarah a couru 45 h et a marché 15 h.", AnswerMistake::WrongUnit,
     "Vérifiez l'unité de la valeur donnée pour la durée de course~: le nombre est juste, mais "
     "pas dans cette unité."},
    {"course-marche", "Sarah a couru trois quarts d'heure et a marché un quart d'heure.",
     AnswerMistake::None, ""},
    {"chiffres-echanges", "Le nombre est 23.", AnswerMistake::None, ""},
    {"chiffres-echanges", "Le nombre est 32.", AnswerMistake::WrongValue,
     "La valeur donnée pour le chiffre des dizaines ne vérifie pas l'énoncé. Reprenez le couple "
     "trouvé."},
    {"somme-des-ages", "Paul a 34 ans et Marie 24 ans.", AnswerMistake::None, ""},
    {"somme-des-ages", "Paul a 24 ans et Marie 34 ans.", AnswerMistake::WrongValue,
     "La valeur donnée pour l'âge de Paul ne vérifie pas l'énoncé. Reprenez le couple trouvé."},
    // Two kinds of quantity: the unit says which value is which.
    {"taxis", "Les deux taxis coûtent 20,90 € pour 9 km.", AnswerMistake::None, ""},
    {"trains", "Le premier roule à 120 km/h, le second à 80 km/h.", AnswerMistake::None, ""},
    {"cycliste", "Inès a roulé 1 h 30 sur le plat et 1 h en montée.", AnswerMistake::WrongValue,
     "La valeur donnée pour la durée sur le plat ne vérifie pas l'énoncé. Reprenez le couple "
     "trouvé."},

    // No solution, infinitely many: said in words.
    {"glaces", "Il n'y a pas de solution : ces prix sont impossibles.", AnswerMistake::None, ""},
    {"glaces", "Une glace coûte 2 € et une crêpe 2,30 €.", AnswerMistake::NoSolutionGiven,
     "Le système de ce problème n'a pas de solution~: aucune valeur ne convient pour le prix "
     "d'une glace. Dites-le dans votre phrase."},
    {"glaces", "Il y a une infinité de solutions.", AnswerMistake::WrongKind,
     "Le système de ce problème n'a pas de solution, et non une infinité."},
    {"cahiers", "On ne peut pas savoir : il y a une infinité de solutions.", AnswerMistake::None,
     ""},
    {"cahiers", "Pas de solution.", AnswerMistake::WrongKind,
     "Le système de ce problème a une infinité de solutions, et non aucune."},
    {"cahiers", "Un cahier coûte 2 € et un stylo 1,38 €.", AnswerMistake::InfiniteGiven,
     "Le système de ce problème a une infinité de solutions~: on ne peut pas trouver une seule "
     "valeur pour le prix d'un cahier. Dites-le dans votre phrase."},
};

class AnswerSentence : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerSentence, IsJudgedInTheStatementsWords) {
  const AnswerCase& c = GetParam();
  const AnswerVerdict verdict = JudgeAnswer(Named(c.key), c.sentence);
  EXPECT_EQ(verdict.mistake, c.mistake)
      << AnswerMistakeKey(verdict.mistake) << " : " << verdict.message;
  EXPECT_EQ(verdict.right, c.mistake == AnswerMistake::None);
  EXPECT_EQ(verdict.message, Nb(c.message));
}

INSTANTIATE_TEST_SUITE_P(Answer, AnswerSentence, testing::ValuesIn(kCases));

TEST(CoupleCheck, EachSentenceIsCheckedWithTheValues) {
  const struct {
    const char* key;
    std::vector<std::string> lines;
  } cases[] = {
      {"ferme",
       {"«~On compte 22 têtes~»~: 10~+~12 = 22, soit 22 de chaque côté.",
        "«~On compte aussi 68 pattes~»~: 2~×~10~+~4~×~12 = 68, soit 68 de chaque côté."}},
      {"sortie-scolaire",
       {"«~Pour une sortie, il y a 6 fois plus d'élèves que de professeurs~»~: 36 = 6~×~6, soit "
        "36 de chaque côté.",
        "«~En tout, 42 personnes montent dans le car~»~: 36~+~6 = 42, soit 42 de chaque côté."}},
      {"soldes",
       {"«~Un pantalon et une veste coûtaient 160~€ à eux deux~»~: 75~+~85 = 160, soit 160 de "
        "chaque côté.",
        "«~Après une hausse de 10~% du prix du pantalon et une baisse de 30~% du prix de la "
        "veste, ils coûtent 142~€ à eux deux~»~: 75~+~0,1~×~75~+~85~−~0,3~×~85 = 142, soit 142 "
        "de chaque côté."}},
      {"course-marche",
       {"«~Sarah fait une sortie de 60~minutes, d'abord en courant, puis en marchant~»~: 45~+~15 "
        "= 60, soit 60 de chaque côté.",
        "«~Elle court à 10~km/h et marche à 4~km/h, et parcourt 8,5~km en tout~»~: 10~×~0,75~+~"
        "4~×~0,25 = 8,5, soit 8,5 de chaque côté."}},
      {"cahiers", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back(Nb(line));
    EXPECT_EQ(CoupleCheck(Named(c.key)), expected) << c.key;
  }
}

}  // namespace
}  // namespace problems
