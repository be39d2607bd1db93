// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Real written solutions typed line after line, right and with the usual
// mistakes. Each wrong line is typed, checked, then followed by the right one,
// as a pupil corrects it; the whole sentence of every verdict is checked.
#include "notebook/judge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace notebook {
namespace {

struct Step {
  const char* line;
  VerdictKind kind;
  const char* message;
};

struct Script {
  const char* name;
  const char* first;
  const char* second;
  std::vector<Step> steps;
};

void PrintTo(const Script& script, std::ostream* out) {
  *out << script.name;
}

constexpr VerdictKind kRight = VerdictKind::Right;
constexpr VerdictKind kWrong = VerdictKind::Wrong;
constexpr VerdictKind kDone = VerdictKind::Finished;

class WrittenSolution : public testing::TestWithParam<Script> {};

TEST_P(WrittenSolution, EachLineGetsItsVerdictAndSentence) {
  const Script& script = GetParam();
  std::string refusal;
  std::optional<Page> page = Page::FromText(script.first, script.second, &refusal);
  ASSERT_TRUE(page.has_value()) << refusal;
  for (const Step& step : script.steps) {
    const std::size_t before = page->lines().size();
    const Verdict verdict = page->Submit(step.line);
    EXPECT_EQ(verdict.kind, step.kind) << step.line << " : " << verdict.message;
    EXPECT_EQ(verdict.message, step.message) << step.line;
    EXPECT_EQ(page->lines().size(), before + (verdict.accepted() ? 1 : 0));
  }
  EXPECT_TRUE(page->finished());
}

const char* const kJuste = "Juste.";

INSTANTIATE_TEST_SUITE_P(
    Pages, WrittenSolution,
    testing::Values(
        Script{
            "substitution",
            "2x + y = 5",
            "3x − 2y = 4",
            {
                {"y = 5 + 2x", kWrong,
                 "Vous avez fait passer «\u00a02x\u00a0» de l'autre côté du signe = sans "
                 "changer son signe. Un terme qui change de membre change de signe."},
                {"y = 5 − 2x", kRight, kJuste},
                {"2x + (5 − 2x) = 5", kRight,
                 "Juste, mais vous avez remplacé y dans l'équation d'où vous l'aviez tiré\u00a0: "
                 "remplacez-le dans l'autre."},
                {"3x − 2 × 5 − 2x = 4", kWrong,
                 "En remplaçant y par «\u00a05 − 2x\u00a0», mettez des parenthèses\u00a0: −2 "
                 "multiplie chaque terme de «\u00a05 − 2x\u00a0»."},
                {"3x − 2(5 − 2x) = 4", kRight, kJuste},
                {"3x − 10 − 4x = 4", kWrong,
                 "En développant «\u00a0−2(5 − 2x)\u00a0», le signe − s'applique à chaque terme "
                 "de la parenthèse, pas seulement au premier."},
                {"3x − 10 + 4x = 4", kRight, kJuste},
                {"7x = 4 − 10", kWrong,
                 "Vous avez fait passer «\u00a0−10\u00a0» de l'autre côté du signe = sans changer "
                 "son signe. Un terme qui change de membre change de signe."},
                {"7x = 14", kRight, kJuste},
                {"x = 7/14", kWrong,
                 "Pour trouver x dans «\u00a07x = 14\u00a0», divisez 14 par 7, et non "
                 "l'inverse."},
                {"x = 14 − 7", kWrong,
                 "Dans «\u00a07x = 14\u00a0», x est multiplié par 7\u00a0: divisez par 7 au lieu "
                 "de soustraire."},
                {"x = 2", kRight, kJuste},
                {"y = 5 − 2 × 2", kRight, kJuste},
                {"y = 1", kRight, kJuste},
                {"S = {(1 ; 2)}", kWrong,
                 "Vous avez inversé x et y\u00a0: dans un couple, la valeur de x vient en "
                 "premier."},
                {"S = {(2 ; 1)}", kDone, kJuste},
            }},
        Script{
            "combination",
            "3x + 5y = −9",
            "6x − 7y = 33",
            {
                {"6x + 10y = −9", kWrong,
                 "Vous avez multiplié par 2 le membre de gauche, mais pas celui de droite\u00a0: "
                 "multipliez les deux membres."},
                {"6x + 10y = −18", kRight, kJuste},
                {"17y = 15", kWrong,
                 "En soustrayant «\u00a06x − 7y = 33\u00a0», vous avez fait une erreur de signe "
                 "sur les nombres\u00a0: vérifiez le signe de chaque terme."},
                {"3y = −51", kWrong,
                 "En soustrayant «\u00a06x − 7y = 33\u00a0», vous avez fait une erreur de signe "
                 "sur les termes en y\u00a0: vérifiez le signe de chaque terme."},
                {"17y = −51", kRight, kJuste},
                {"y = 3", kWrong,
                 "Vérifiez le signe\u00a0: en divisant −51 par 17, appliquez la règle des "
                 "signes."},
                {"y = −3", kRight, kJuste},
                {"3x + 5(−3) = −9", kRight, kJuste},
                {"3x + 15 = −9", kWrong,
                 "Vérifiez le signe de «\u00a05 × (−3)\u00a0»\u00a0: appliquez la règle des "
                 "signes."},
                {"x = −8", kWrong, "Vous avez remplacé y par 3 au lieu de −3."},
                {"x = 2", kRight, kJuste},
                {"(2 ; 3)", kWrong,
                 "Ce couple ne vérifie pas «\u00a03x + 5y = −9\u00a0»\u00a0: remplacez x et y pour "
                 "le voir."},
                {"le couple (2 ; −3)", kDone, kJuste},
            }},
        Script{"comparison",
               "y = 2x − 3",
               "y = −x + 6",
               {
                   {"2x − 3 = x + 6", kWrong,
                    "En écrivant que «\u00a02x − 3\u00a0» et «\u00a0−x + 6\u00a0» sont égales, "
                    "recopiez chaque terme avec son signe."},
                   {"2x − 3 = −x + 6", kRight, kJuste},
                   {"3x = 9", kRight, kJuste},
                   {"x = 3", kRight, kJuste},
                   {"y = 2 × 3 − 3", kRight, kJuste},
                   {"x = 3 et y = 3", kDone, kJuste},
               }},
        Script{
            "fractions",
            "x/2 + y = 3",
            "x − y = 1",
            {
                {"x + 2y = 3", kWrong,
                 "Vous avez multiplié par 2 le membre de gauche, mais pas celui de droite\u00a0: "
                 "multipliez les deux membres."},
                {"x + 2y = 6", kRight, kJuste},
                {"x = 1 + y", kRight, kJuste},
                {"1 + y + 2y = 6", kRight, kJuste},
                {"3y = 5", kRight, kJuste},
                {"y = 3/5", kWrong,
                 "Pour trouver y dans «\u00a03y = 5\u00a0», divisez 5 par 3, et non l'inverse."},
                {"y = 5/3", kRight, kJuste},
                {"x = 1 + 5/3", kRight, kJuste},
                {"x = 6/4", kWrong,
                 "Pour ajouter «\u00a01\u00a0» et «\u00a05/3\u00a0», mettez-les d'abord au même "
                 "dénominateur\u00a0: on n'ajoute pas les dénominateurs."},
                {"x = 8/3", kRight, kJuste},
                {"S = {(16/6 ; 5/3)}", kWrong,
                 "Juste, mais écrivez «\u00a016/6\u00a0» sous forme irréductible."},
                {"S = {(8/3 ; 5/3)}", kDone, kJuste},
            }},
        Script{
            "no solution",
            "2x + 4y = 6",
            "x + 2y = 5",
            {
                {"une infinité de solutions", kWrong,
                 "Vos lignes ne montrent pas d'égalité toujours vraie\u00a0: poursuivez la "
                 "résolution avant de conclure."},
                {"2x + 4y = 10", kRight, kJuste},
                {"0 = −4", kRight, kJuste},
                {"S = {(1 ; 1)}", kWrong,
                 "Ce couple ne vérifie pas «\u00a0x + 2y = 5\u00a0»\u00a0: remplacez x et y pour "
                 "le voir."},
                {"Le système n'a pas de solution.", kDone, kJuste},
            }},
        Script{
            "no solution only lines of the page",
            "2x + 4y = 3",
            "x + 2y = 5",
            {
                {"2x + 4y = 3 − 10", kWrong,
                 "Dans «\u00a02x + 4y = 3 − 10\u00a0», les termes en x et en y sont ceux de "
                 "«\u00a02x + 4y = 3\u00a0», mais pas le second membre\u00a0: vérifiez le calcul "
                 "du second membre."},
                {"x + 2y = 3", kWrong,
                 "Vous avez divisé par 2 le membre de gauche, mais pas celui de droite\u00a0: "
                 "divisez les deux membres."},
                {"x + 2y = 3 + 4", kWrong,
                 "Dans «\u00a0x + 2y = 3 + 4\u00a0», les termes en x et en y sont ceux de "
                 "«\u00a02x + 4y = 3\u00a0» multipliés par 1/2, mais pas le second "
                 "membre\u00a0: vérifiez le calcul du second membre."},
                {"2x + 4y = 10", kRight, kJuste},
                {"0 = 3", kWrong,
                 "Les inconnues s'éliminent bien, mais le nombre 3 ne vient pas des seconds "
                 "membres de vos lignes\u00a0: vérifiez le calcul du second membre."},
                {"2 + 2 = 5", kWrong,
                 "Ce calcul est faux\u00a0: «\u00a02 + 2\u00a0» ne fait pas 5. Refaites-le pas à "
                 "pas."},
                {"0 = −7", kRight, kJuste},
                {"7 = 0", kRight, kJuste},
                {"x = 5 − 2y", kRight, kJuste},
                {"2(5 − 2y) + 4y = 3", kRight, kJuste},
                {"0 = 7/2", kRight, kJuste},
                {"pas de solution", kDone, kJuste},
            }},
        Script{"infinitely many concluded by the set alone",
               "x − 2y = 1",
               "2(x − 1) = 4y",
               {
                   {"x = 1 + 2y", kRight, kJuste},
                   {"S = {(x ; (x − 1)/2)}", kDone, kJuste},
               }},
        Script{
            "infinitely many",
            "2x + 4y = 6",
            "−x − 2y = −3",
            {
                {"x = 3 − 2y", kRight, kJuste},
                {"−(3 − 2y) − 2y = −3", kRight, kJuste},
                {"0 = 0", kRight, kJuste},
                {"pas de solution", kWrong,
                 "Vos lignes ne montrent pas d'égalité impossible\u00a0: poursuivez la résolution "
                 "avant de conclure."},
                {"(1 ; 1)", kWrong,
                 "Ce couple vérifie bien les deux équations, mais ce n'est pas le seul\u00a0: "
                 "cherchez tous les couples solutions."},
                {"une infinité de solutions : S = {(x ; 3 − x)}", kWrong,
                 "Cet ensemble ne décrit pas les solutions\u00a0: ses couples doivent vérifier "
                 "«\u00a02x + 4y = 6\u00a0»."},
                {"une infinité de solutions : S = {(3 − 2y ; y)}", kDone, kJuste},
            }}),
    [](const testing::TestParamInfo<Script>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

TEST(Page, RefusesAGivenEquationThatIsNotOne) {
  std::string refusal;
  EXPECT_FALSE(Page::FromText("2 + 3 = 5", "x − y = 1", &refusal).has_value());
  EXPECT_EQ(refusal,
            "Première équation\u00a0: chaque équation du système doit contenir x ou y, "
            "comme 2x + 3y = 5.");
  EXPECT_FALSE(Page::FromText("2x + y = 5", "xy = 1", &refusal).has_value());
  EXPECT_EQ(refusal.rfind("Seconde équation\u00a0: un produit d'inconnues", 0), 0u) << refusal;
  EXPECT_FALSE(Page::FromText("x/0 + y = 1", "x + y = 2", &refusal).has_value());
  EXPECT_EQ(refusal, "Première équation\u00a0: on ne peut pas diviser par zéro.");
  EXPECT_FALSE(Page::FromText("x + y = 1", "x = 2 = y", &refusal).has_value());
  EXPECT_EQ(refusal, "Seconde équation\u00a0: écrivez une seule égalité par ligne.");
}

TEST(Page, AnUnreadableLineIsNotWrittenAndAWrongOneNamesWhereItComesFrom) {
  std::optional<Page> page = Page::FromText("3x − 2y = 7", "x + y = 4", nullptr);
  ASSERT_TRUE(page.has_value());
  const Verdict unreadable = page->Submit("x² + y = 4");
  EXPECT_EQ(unreadable.kind, VerdictKind::Unreadable);
  EXPECT_TRUE(page->lines().empty());
  const Verdict first = page->Submit("3x − 2y = 8");
  EXPECT_EQ(first.kind, VerdictKind::Wrong);
  EXPECT_EQ(first.message,
            "Cette ligne ne découle pas des équations du système\u00a0: vérifiez chaque terme et "
            "chaque signe.");
  ASSERT_EQ(page->Submit("x = 4 − y").kind, VerdictKind::Right);
  EXPECT_EQ(page->Submit("3(4 − y) − 2y = 9").message,
            "Cette ligne ne découle pas de «\u00a0x = 4 − y\u00a0»\u00a0: vérifiez chaque terme et "
            "chaque signe.");
  // 0 = 0 with no replaced expression is only said to teach nothing.
  EXPECT_EQ(page->Submit("x − x = 0").message,
            "Juste, mais cette égalité est toujours vraie\u00a0: elle ne vous apprend rien.");
  // A true computation is right; a false one is named as false.
  EXPECT_EQ(page->Submit("2 × (−3) − 4 × 5 = −26").kind, VerdictKind::Right);
  EXPECT_EQ(page->Submit("2 × (−3) − 4 × 5 = −24").message,
            "Ce calcul est faux\u00a0: «\u00a02 × (−3) − 4 × 5\u00a0» ne fait pas −24. Refaites-le "
            "pas à pas.");
}

TEST(Page, AnotherMethodThanTheOneAskedIsAcceptedAndSaid) {
  std::optional<Page> page = Page::FromText("2x + y = 5", "3x − 2y = 4", nullptr);
  ASSERT_TRUE(page.has_value());
  page->set_method(Method::Combinaison);
  const Verdict isolated = page->Submit("y = 5 − 2x");
  EXPECT_EQ(isolated.kind, VerdictKind::Right);
  EXPECT_EQ(isolated.message, "Juste, mais la méthode demandée est la combinaison.");
  page->set_method(Method::Substitution);
  const Verdict combined = page->Submit("4x + 2y = 10");
  EXPECT_EQ(combined.message, "Juste, mais la méthode demandée est la substitution.");
  EXPECT_EQ(page->Submit("3x − 2(5 − 2x) = 4").message, "Juste.");
}

}  // namespace
}  // namespace notebook

namespace notebook {
namespace {

// One wrong line after the lines a pupil had accepted, and the sentence
// that names its mistake.
struct Mistake {
  const char* first;
  const char* second;
  std::vector<const char*> before;
  const char* wrong;
  const char* sentence;
};

void PrintTo(const Mistake& mistake, std::ostream* out) {
  *out << mistake.wrong;
}

class MistakeNamed : public testing::TestWithParam<Mistake> {};

TEST_P(MistakeNamed, InThePupilsOwnNumbers) {
  const Mistake& m = GetParam();
  std::optional<Page> page = Page::FromText(m.first, m.second, nullptr);
  ASSERT_TRUE(page.has_value());
  for (const char* line : m.before) ASSERT_TRUE(page->Submit(line).accepted()) << line;
  const Verdict verdict = page->Submit(m.wrong);
  EXPECT_EQ(verdict.kind, VerdictKind::Wrong);
  EXPECT_EQ(verdict.message, m.sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MistakeNamed,
    testing::Values(
        Mistake{"3x + 2y = 7",
                "x − y = 4",
                {},
                "x = (7 − 2y)/2",
                "Pour isoler x dans «\u00a03x + 2y = 7\u00a0», divisez par 3, le coefficient de x, "
                "et non par celui de y."},
        Mistake{"3x + 2y = 7",
                "x − y = 4",
                {},
                "x = 7/3 − 2y",
                "Pour isoler x dans «\u00a03x + 2y = 7\u00a0», divisez chaque terme par 3."},
        Mistake{"2x + y = 5",
                "3x − 2y = 4",
                {"y = 5 − 2x"},
                "3(5 − 2x) − 2y = 4",
                "Vous avez remplacé x par l'expression de y\u00a0: c'est y qu'il faut remplacer "
                "par «\u00a05 − 2x\u00a0»."},
        Mistake{"2x + y = 5",
                "3x − 2y = 4",
                {"7x = 14"},
                "x = 7/7",
                "En simplifiant 14/7, divisez le numérateur et le dénominateur par le même "
                "nombre."},
        Mistake{
            "x/2 + 3 = y",
            "x − y = 1",
            {},
            "x + 3 = 2y",
            "Vous avez multiplié par 2 chaque terme, sauf «\u00a03\u00a0»\u00a0: multipliez-les "
            "tous."},
        Mistake{
            "x + y = 4",
            "x − (2y + 1) = 2",
            {},
            "x − 2y + 1 = 2",
            "En développant «\u00a0−(2y + 1)\u00a0», le signe − s'applique à chaque terme de la "
            "parenthèse, pas seulement au premier."},
        Mistake{"2x + y = 5", "x + y = 3", {"y = 1"}, "x = −2", "Vérifiez le signe de x."},
        // Lines that came from a substitution are never said to be an addition.
        Mistake{"2x + 3y = 1",
                "4x − 3y = 5",
                {"y = (1 − 2x)/3", "2x + 3(1 − 2x)/3 = 1"},
                "4x − 1 − 2x = 5",
                "En remplaçant y par «\u00a0(1 − 2x)/3\u00a0» dans «\u00a04x − 3y = 5\u00a0», le "
                "signe − s'applique à chaque terme de la parenthèse, pas seulement au premier."},
        Mistake{
            "2x + 3y = 1",
            "4x − 3y = 5",
            {"y = (1 − 2x)/3", "4x − (1 − 2x) = 5"},
            "6x = 4",
            "Vous avez fait passer «\u00a0−1\u00a0» de l'autre côté du signe = sans changer son "
            "signe. Un terme qui change de membre change de signe."},
        Mistake{"2x + 3y = 1",
                "4x − 3y = 5",
                {"y = (1 − 2x)/3", "4x − (1 − 2x) = 5"},
                "6x = 7",
                "Cette ligne ne découle pas de «\u00a04x − (1 − 2x) = 5\u00a0»\u00a0: vérifiez "
                "chaque terme et chaque signe."}));

}  // namespace
}  // namespace notebook
