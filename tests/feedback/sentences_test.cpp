// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Whole sentences of the panel, written out and checked by hand: one at
// least for each kind of diagnosis. A wrong number, a rule said of the wrong
// operation or a text that moved shows here as a difference of sentences.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "feedback/diagnosis.h"
#include "french.h"
#include "systems.h"
#include "worked_systems.h"

namespace exercise {
namespace {

using french::Fr;
using Kind = DiagnosisKind;
using fixtures::MakeSystem;

using namespace worked_systems;

// The preamble on « résultat final » already said in the exercise.
const Told kTold = {true};

// One answer, wrong or right but badly written, and all that the panel must say of it. The tables
// below are lists of these: Check gives the answer to Diagnose and compares the result with kind
// and text, and the last test of the file reads kind alone, to see that none is forgotten.
struct Sentence {
  // Points to one of the exercises of worked_systems, which many cases can share. It is not owned
  // here and must outlive the table, since Check dereferences it after the table was built.
  const Exercise* ex;
  Row row;
  int index;
  // What stands in the boxes of the row, one string per box: three in the column (x, y, second
  // member), one for a division, a value or a couple. An empty string is an empty box, and spaces
  // are kept, since a space too many has a diagnosis of its own. MultiplierAnswer builds the list
  // for the multipliers row.
  std::vector<std::string> typed;
  Kind kind;
  const char* text;  // "~" for a no-break space
  // What has already been explained in the exercise. Left out, nothing was said yet, and a mistake
  // on the second member of the column starts with the preamble; with kTold the same answer gets
  // the sentence without it. The first two cases of the column differ by this alone.
  Told told = {};
};

// Runs Diagnose on a whole table. The checks are EXPECT, so a wrong sentence does not hide those
// after it, and one run shows all the differences.
void Check(const std::vector<Sentence>& sentences) {
  for (const Sentence& s : sentences) {
    std::string typed;
    // Brackets around each box keep the boxes apart and make empty ones and stray spaces visible
    // in the trace: 0, nothing and 33 come out as [0][][33], and a 3 typed after a space as [ 3].
    for (const std::string& t : s.typed) typed += "[" + t + "]";
    SCOPED_TRACE(std::string(RowName(s.row)) + " " + typed);
    const Diagnosis d = Diagnose(*s.ex, s.row, s.index, s.typed, s.told);
    EXPECT_EQ(d.text, Fr(s.text));
    // The kinds are compared by name so that a failure prints words. One side is made a
    // std::string, so that the characters are compared and not two addresses.
    EXPECT_EQ(DiagnosisKindName(d.kind), std::string(DiagnosisKindName(s.kind)));
  }
}

std::vector<Sentence> TheMultipliersAndTheRewrittenEquations() {
  return {
      {&kMultipliers, Row::Multipliers, 0, MultiplierAnswer(true, "5", true, "0"),
       Kind::ZeroMultiplier,
       "Multiplier la seconde équation par 0 l'efface~: 0x+0y=0 ne dit plus rien de x ni de y. "
       "Choisissez un multiplicateur différent de 0."},
      {&kMultipliers, Row::Multipliers, 0, MultiplierAnswer(false, "", false, ""),
       Kind::NothingMultiplied,
       "Sans multiplier, les coefficients de x sont 3 et 5, ceux de y 4 et -7~: ni égaux ni "
       "opposés, aucune inconnue ne disparaît. Multipliez une des deux équations, ou les deux."},
      {&kMultipliers, Row::Multipliers, 0, MultiplierAnswer(true, "3", true, "5"),
       Kind::MultipliersSwapped,
       "Vous multipliez chaque équation par son propre coefficient de x~: les coefficients de x "
       "deviennent 3~×~3~=~9 et 5~×~5~=~25, ceux de y 4~×~3~=~12 et -7~×~5~=~-35, ni égaux ni "
       "opposés. Pour annuler x, multipliez chaque équation par le coefficient de x de l'autre."},
      {&kMultipliers, Row::Multipliers, 0, MultiplierAnswer(true, "-4", true, "-7"),
       Kind::MultipliersSwapped,
       "Vous multipliez chaque équation par son propre coefficient de y, au signe près~: les "
       "coefficients de x deviennent 3~×~(-4)~=~-12 et 5~×~(-7)~=~-35, ceux de y 4~×~(-4)~=~-16 et "
       "-7~×~(-7)~=~49, ni égaux ni opposés. Pour annuler y, multipliez chaque équation par le "
       "coefficient de y de l'autre."},
      // Both unknowns are shown: nothing is guessed of what the pupil aimed at.
      {&kMultipliers, Row::Multipliers, 0, MultiplierAnswer(true, "4", true, "3"),
       Kind::NoCancellation,
       "Avec ces multiplicateurs, les coefficients de x deviennent 3~×~4~=~12 et 5~×~3~=~15, ceux "
       "de y 4~×~4~=~16 et -7~×~3~=~-21, ni égaux ni opposés~: aucune inconnue ne disparaît. "
       "Cherchez un multiple commun des deux coefficients de x (3 et 5) ou de y (4 et 7)."},
      {&kMultipliers, Row::Multipliers, 0, MultiplierAnswer(true, "7", false, ""),
       Kind::NoCancellation,
       "Avec ce multiplicateur, les coefficients de x deviennent 3~×~7~=~21 et 5, ceux de y "
       "4~×~7~=~28 et -7, ni égaux ni opposés~: aucune inconnue ne disparaît. Cherchez un multiple "
       "commun des deux coefficients de x (3 et 5) ou de y (4 et 7)."},
      {&kMultipliers, Row::Multipliers, 0, MultiplierAnswer(true, "2,5", true, "3"),
       Kind::ConversionDecimal,
       "Dans la case du multiplicateur de la première équation, «~2,5~» n'est pas un nombre "
       "entier~: la virgule n'a pas sa place ici. Écrivez un nombre entier, par exemple 3 ou "
       "-2."},
      // The error report names the first box; the panel, both.
      {&kMultipliers, Row::Multipliers, 0, MultiplierAnswer(true, "2,5", true, "0"),
       Kind::ConversionDecimal,
       "Dans la case du multiplicateur de la première équation, «~2,5~» n'est pas un nombre "
       "entier~: la virgule n'a pas sa place ici. Écrivez un nombre entier, par exemple 3 ou "
       "-2. Le multiplicateur de la seconde équation est à revoir lui aussi."},
      {&kRewrite,
       Row::FirstEquation,
       0,
       {""},
       Kind::Empty,
       "La case est vide~: écrivez la première équation multipliée par 3, sans espace, sous la "
       "forme ax+by=c."},
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"1x+1y=1"},
       Kind::Unrecognised,
       "«~1x+1y=1~» n'est pas la première équation multipliée par 3~: multipliez chaque terme "
       "et le second membre par 3, puis écrivez l'équation sans espace."},
      {&kRewrite,
       Row::SecondEquation,
       1,
       {"10x+14y=68"},
       Kind::ArithmeticError,
       "Dans «~10x+14y=68~», le second membre n'est pas juste~: refaites le produit 2~×~39."},
      // A product: here the rule of signs is the right one.
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"6x+9y=12"},
       Kind::SignError,
       "Dans «~6x+9y=12~», le coefficient de y n'a pas le bon signe~: 3 et -3 sont de signes "
       "contraires, le produit est négatif."},
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"6x - 9y = 12"},
       Kind::FormSpaces,
       "Votre équation «~6x - 9y = 12~» est refusée pour son écriture seulement~: elle s'écrit ici "
       "sans espace. Écrivez «~6x-9y=12~»."},
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"6x-9y=12 "},
       Kind::FormTrailingSpace,
       "Votre équation «~6x-9y=12 ~» est refusée pour son écriture seulement~: la case finit par "
       "un espace. Effacez l'espace à la fin de la case."},
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"-9y+6x=12"},
       Kind::FormTermsOrder,
       "Votre équation «~-9y+6x=12~» est refusée pour son écriture seulement~: ici, le terme en x "
       "s'écrit en premier, puis celui en y. Écrivez «~6x-9y=12~»."},
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"6X-9Y=12"},
       Kind::FormNotation,
       "Votre équation «~6X-9Y=12~» est refusée pour son écriture seulement~: les inconnues "
       "s'écrivent ici en minuscules, x et y. Écrivez «~6x-9y=12~»."},
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"2x-3y=4"},
       Kind::OriginalEquation,
       "«~2x-3y=4~» est la première équation telle qu'elle est écrite~: vous avez choisi de la "
       "multiplier par 3, multipliez chacun de ses termes et son second membre."},
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"5x+7y=39"},
       Kind::OtherEquation,
       "«~5x+7y=39~» vient de la seconde équation~; la question porte sur la première."},
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"6x-9y=4"},
       Kind::RightSideNotMultiplied,
       "Dans «~6x-9y=4~», les coefficients de x et de y sont bien multipliés par 3, mais pas le "
       "second membre 4~: il doit l'être aussi."},
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"2x-9y=12"},
       Kind::TermNotMultiplied,
       "Dans «~2x-9y=12~», le terme 2x n'a pas été multiplié par 3~: chaque terme doit l'être, "
       "comme le second membre."},
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"6x-3y=12"},
       Kind::TermNotMultiplied,
       "Dans «~6x-3y=12~», le terme -3y n'a pas été multiplié par 3~: chaque terme doit l'être, "
       "comme le second membre."},
      // Only the second membre multiplied.
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"2x-3y=12"},
       Kind::TermNotMultiplied,
       "Dans «~2x-3y=12~», les termes en x et en y n'ont pas été multipliés par 3~: chaque terme "
       "doit l'être, comme le second membre."},
      {&kRewrite,
       Row::SecondEquation,
       1,
       {"15x+21y=117"},
       Kind::OtherMultiplier,
       "«~15x+21y=117~» est la seconde équation multipliée par 3, le multiplicateur de la "
       "première~; vous avez choisi de multiplier la seconde par 2."},
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"-6x+9y=-12"},
       Kind::WrongMultiplier,
       "«~-6x+9y=-12~» est la première équation multipliée par -3~; vous avez choisi de la "
       "multiplier par 3."},
      {&kRewrite,
       Row::FirstEquation,
       0,
       {"6x-9y"},
       Kind::NotAnEquation,
       "«~6x-9y~» n'est pas une équation de la forme ax+by=c~: écrivez le terme en x, le terme "
       "en y, le signe = puis le second membre, sans espace."},
      {&kSubtract,
       Row::Operation,
       0,
       {"1"},
       Kind::WrongOperation,
       "En additionnant, les coefficients de x donnent 4~+~4~=~8 et ceux de y 6~+~(-5)~=~1~: "
       "aucun n'est nul, aucune inconnue ne disparaît. Des coefficients égaux s'annulent en "
       "soustrayant, des coefficients opposés en additionnant."},
  };
}

// -4x-6y=-26 less 4x-5y=-7: a negative number less a negative one.
const Exercise kNegativeLess = With(MakeSystem(2, 3, 13, 4, -5, -7, 2, 3), -2, 1, false, true);

std::vector<Sentence> TheColumnAddsRelativeNumbersByTheirRule() {
  return {
      // Subtracting a negative is adding its opposite; the signs then differ.
      {&kNegativeLess,
       Row::Column,
       0,
       {"-8", "+1", "-19"},
       Kind::SignError,
       "Coefficient de y~: «~+1~» n'a pas le bon signe. Reprenez -6~-~(-5), la première ligne "
       "moins la seconde~: soustraire -5, c'est ajouter 5~; -6 et 5 sont de signes contraires, "
       "on calcule 6~-~5 et on garde le signe de -6, le plus loin de zéro."},
      // Opposite signs: the difference of the two without their signs, and
      // the sign of the one farther from zero. The preamble on « résultat
      // final » comes first.
      {&kZeroY,
       Row::Column,
       0,
       {"9", "+0", "-18"},
       Kind::SignError,
       "Le «~résultat final~» est le second membre, le nombre après le signe =. Second membre~: "
       "«~-18~» n'a pas le bon signe. Reprenez 26~+~(-8)~: 26 et -8 sont de signes contraires, on "
       "calcule 26~-~8 et on garde le signe de 26, le plus loin de zéro."},
      // ... and once said in the exercise, not again.
      {&kZeroY,
       Row::Column,
       0,
       {"9", "+0", "-18"},
       Kind::SignError,
       "Second membre~: «~-18~» n'a pas le bon signe. Reprenez 26~+~(-8)~: 26 et -8 sont de signes "
       "contraires, on calcule 26~-~8 et on garde le signe de 26, le plus loin de zéro.",
       kTold},
      // Two negatives: add them without their signs; the sum is negative.
      {&kAdd,
       Row::Column,
       0,
       {"0", "+11", "-33"},
       Kind::SignError,
       "Coefficient de y~: «~+11~» n'a pas le bon signe. Reprenez -6~+~(-5)~: -6 et -5 sont "
       "négatifs, on ajoute 6 et 5 et la somme est négative."},
      // Subtracting: the first line less the second, the opposite added. The
      // line taken from the other gives the same number as a slipped sign:
      // neither is guessed.
      {&kSubtract,
       Row::Column,
       0,
       {"0", "+11", "-33"},
       Kind::SignError,
       "Second membre~: «~-33~» n'a pas le bon signe. Reprenez 26~-~(-7), la première ligne moins "
       "la seconde~: soustraire -7, c'est ajouter 7~; 26~-~(-7)~=~26~+~7.",
       kTold},
      {&kSubtract,
       Row::Column,
       0,
       {"0", "+1", "33"},
       Kind::SubtractedNegative,
       "Coefficient de y~: «~+1~» est égal à 6~-~5~; mais on soustrait -5y, et -\u2060(-5y) donne "
       "+5y."},
      {&kSubtract,
       Row::Column,
       0,
       {"8", "+11", "33"},
       Kind::AddedInsteadOfSubtracting,
       "Coefficient de x~: «~8~» est la somme 4~+~4~; or vous avez choisi de soustraire~: on "
       "retranche le terme de la seconde ligne."},
      {&kAdd,
       Row::Column,
       0,
       {"-8", "-11", "-33"},
       Kind::SubtractedInsteadOfAdding,
       "Coefficient de x~: «~-8~» est la différence -4~-~4~; or vous avez choisi "
       "d'additionner~: on ajoute les termes de la colonne."},
      {&kSubtract,
       Row::Column,
       0,
       {"0", "+11", "34"},
       Kind::ArithmeticError,
       "Second membre~: «~34~» n'est pas le résultat de 26~-~(-7)~: refaites le calcul (la "
       "calculette peut vous aider).",
       kTold},
      // The box has said "n'oubliez pas le signe": the sign was there.
      {&kSubtract,
       Row::Column,
       0,
       {"0", "+12", "33"},
       Kind::ArithmeticError,
       "Coefficient de y~: le signe est bien écrit, mais «~+12~» n'est pas le résultat de "
       "6~-~(-5)~: refaites le calcul (la calculette peut vous aider)."},
      {&kSubtract,
       Row::Column,
       0,
       {"0", "12", "33"},
       Kind::ArithmeticError,
       "Coefficient de y~: «~12~» n'est pas le résultat de 6~-~(-5)~: refaites le calcul (la "
       "calculette peut vous aider)."},
      {&kSubtract,
       Row::Column,
       0,
       {"+11", "33", "0"},
       Kind::WrongBoxes,
       "Vos nombres «~+11~», «~33~» et «~0~» sont les bons, mais pas dans les bonnes cases~: la "
       "première case reçoit le coefficient de x, la deuxième celui de y (avec son signe), la "
       "troisième le second membre."},
      {&kSubtract,
       Row::Column,
       0,
       {"0", "", "33"},
       Kind::Empty,
       "Coefficient de y~: la case est vide~; écrivez le coefficient de y avec son signe, +0 "
       "s'il est nul."},
      {&kSubtract,
       Row::Column,
       0,
       {"0", "onze", "33"},
       Kind::NotANumber,
       "Coefficient de y~: «~onze~» est écrit en lettres~; écrivez-le ici en chiffres, «~11~»."},
      // Conventions of this box, not laws: 0 has no sign.
      {&kSubtract,
       Row::Column,
       0,
       {"0", "11", "33"},
       Kind::FormMissingPlus,
       "Coefficient de y~: votre réponse «~11~» est refusée pour son écriture seulement~: dans "
       "cette case, le coefficient de y s'écrit précédé de son signe, + ou -. Écrivez «~+11~»."},
      {&kZeroY,
       Row::Column,
       0,
       {"9", "0", "18"},
       Kind::FormZeroWithoutPlus,
       "Coefficient de y~: votre réponse «~0~» est refusée pour son écriture seulement~: dans "
       "cette case, le coefficient de y s'écrit précédé de + ou de -, et 0 s'écrit ici avec +. "
       "Écrivez «~+0~»."},
      {&kZeroY,
       Row::Column,
       0,
       {"9", "-0", "18"},
       Kind::FormZeroWithoutPlus,
       "Coefficient de y~: votre réponse «~-0~» est refusée pour son écriture seulement~: 0 n'a "
       "pas de signe et s'écrit ici avec +. Écrivez «~+0~»."},
      {&kSubtract,
       Row::Column,
       0,
       {"-0", "+11", "33"},
       Kind::FormNotation,
       "Coefficient de x~: votre réponse «~-0~» est refusée pour son écriture seulement~: 0 n'a "
       "pas de signe et s'écrit ici sans -. Écrivez «~0~»."},
      {&kSubtract,
       Row::Column,
       0,
       {"0", "+11", "+33"},
       Kind::FormExtraPlus,
       "Second membre~: votre réponse «~+33~» est refusée pour son écriture seulement~: un nombre "
       "positif s'écrit ici sans le signe +. Écrivez «~33~».",
       kTold},
  };
}

std::vector<Sentence> TheDivisionsAndTheValues() {
  return {
      {&kSubtract,
       Row::Division,
       0,
       {"11:33"},
       Kind::DivisionSwapped,
       "«~11:33~» divise 11 par 33~: c'est l'inverse. Dans 11y=33, on divise le second membre "
       "par le coefficient de y."},
      // The same numbers but for their signs, exchanged: the value is right,
      // the order still matters.
      {&kEqualSizes,
       Row::Division,
       0,
       {"11:(-11)"},
       Kind::FormNotation,
       "Votre division «~11:(-11)~» donne bien la valeur de y, car 11 et -11 ne diffèrent que "
       "par leur signe. L'ordre compte quand même~: le dividende est le second membre de "
       "11y=-11, le diviseur le coefficient de y. Écrivez «~-11:11~»."},
      {&kSubtract,
       Row::Division,
       0,
       {"3"},
       Kind::ValueInsteadOfDivision,
       "«~3~» est bien la valeur de y, mais cette ligne attend d'abord la division qui la "
       "donne~; la valeur s'écrit à la ligne suivante."},
      {&kSubtract,
       Row::Division,
       0,
       {"33:6"},
       Kind::WrongDivisor,
       "Dans «~33:6~», le diviseur 6 n'est pas le coefficient de y dans 11y=33~: c'est par ce "
       "coefficient qu'on divise."},
      {&kSubtract,
       Row::Division,
       0,
       {"26:11"},
       Kind::WrongDividend,
       "Dans «~26:11~», le dividende 26 n'est pas le second membre de 11y=33."},
      {&kSubtract,
       Row::Division,
       0,
       {"3:1"},
       Kind::EquivalentDivision,
       "«~3:1~» donne la même valeur, mais écrivez la division telle que 11y=33 la donne~: le "
       "second membre divisé par le coefficient de y."},
      {&kSubtract,
       Row::Division,
       0,
       {"4"},
       Kind::NotADivision,
       "«~4~» est un nombre~; cette ligne attend la division qui donne y, écrite avec le signe "
       "«~:~»."},
      {&kSubtract,
       Row::Division,
       0,
       {"33:(11)"},
       Kind::FormDivisorParentheses,
       "Votre division «~33:(11)~» est refusée pour son écriture seulement~: un diviseur positif "
       "s'écrit ici sans parenthèses. Écrivez «~33:11~»."},
      {&kSubtract,
       Row::Division,
       0,
       {"33/11"},
       Kind::FormDivisionSign,
       "Votre division «~33/11~» est refusée pour son écriture seulement~: une division s'écrit "
       "ici avec le signe «~:~». Écrivez «~33:11~»."},
      {&kSubtract,
       Row::Value,
       0,
       {"33:11"},
       Kind::DivisionInsteadOfValue,
       "«~33:11~» est une division~; ici, écrivez son résultat, la valeur de y (la calculette "
       "peut vous aider)."},
      // Every reason of a refused writing, the last after "et".
      {&kSubtract,
       Row::Value,
       0,
       {"+03"},
       Kind::FormExtraPlus,
       "Votre réponse «~+03~» est refusée pour son écriture seulement~: un nombre positif s'écrit "
       "ici sans le signe + et un nombre s'écrit ici sans zéro inutile devant. Écrivez «~3~»."},
      {&kSubtract,
       Row::Value,
       0,
       {" +03"},
       Kind::FormSpaces,
       "Votre réponse «~ +03~» est refusée pour son écriture seulement~: la case commence par un "
       "espace, un nombre positif s'écrit ici sans le signe + et un nombre s'écrit ici sans zéro "
       "inutile devant. Écrivez «~3~»."},
      // A quotient: the rule of signs.
      {&kSubtract,
       Row::Value,
       0,
       {"-3"},
       Kind::SignError,
       "«~-3~» n'a pas le bon signe~: 33 et 11 sont de même signe, le quotient est positif."},
      // x's value, before x is found: the panel does not name it.
      {&kSubtract,
       Row::Value,
       0,
       {"2"},
       Kind::ArithmeticError,
       "«~2~» n'est pas le résultat de 33:11~: vérifiez, 11~×~2~=~22 et non 33."},
      {&kYKnown,
       Row::SecondValue,
       0,
       {"-3"},
       Kind::OtherUnknownValue,
       "«~-3~» est la valeur de y, trouvée plus haut~; cette ligne attend celle de x."},
      {&kSubtract,
       Row::Value,
       0,
       {"y"},
       Kind::NotANumber,
       "«~y~» n'est pas un nombre~: écrivez la valeur de y, un nombre entier, avec le signe - "
       "s'il est négatif."},
      {&kSubtract,
       Row::Value,
       0,
       {"trois"},
       Kind::FormNotation,
       "Votre réponse «~trois~» est refusée pour son écriture seulement~: un nombre s'écrit ici en "
       "chiffres. Écrivez «~3~»."},
      // A space before the number does not show in its quote: it is named.
      {&kSubtract,
       Row::Value,
       0,
       {" 3"},
       Kind::FormSpaces,
       "Votre réponse «~ 3~» est refusée pour son écriture seulement~: la case commence par un "
       "espace. Effacez l'espace au début de la case."},
      {&kSubtract,
       Row::Value,
       0,
       {"+3"},
       Kind::FormExtraPlus,
       "Votre réponse «~+3~» est refusée pour son écriture seulement~: un nombre positif s'écrit "
       "ici sans le signe +. Écrivez «~3~»."},
  };
}

std::vector<Sentence> TheSubstitutionAndTheCouple() {
  return {
      {&kYKnown,
       Row::Transpose,
       0,
       {"-15"},
       Kind::SignError,
       "«~-15~» est le terme 5~×~(-3) avec son signe de départ~; un terme qui change de membre "
       "change aussi de signe."},
      {&kYKnown,
       Row::Transpose,
       0,
       {"3"},
       Kind::ValueNotMultiplied,
       "«~3~» ne tient compte que de la valeur de y~; le terme qui change de membre est "
       "5~×~(-3), le coefficient de y multiplié par sa valeur."},
      {&kYKnown,
       Row::Transpose,
       0,
       {"-9"},
       Kind::WrongTerm,
       "«~-9~» est le second membre~; c'est le terme en y, devenu un nombre, qui change de "
       "membre."},
      // The next row's sum, worked out ahead: not called the term in x,
      // which would give x away.
      {&kYKnown,
       Row::Transpose,
       0,
       {"6"},
       Kind::StepSkipped,
       "«~6~» est déjà le résultat de -9~+~15, la somme de la ligne suivante~; ici, écrivez "
       "seulement le terme qui change de membre."},
      {&kYKnown,
       Row::Transpose,
       0,
       {"+14"},
       Kind::ArithmeticError,
       "«~+14~» ne convient pas~: calculez le terme en y, 5~×~(-3), puis changez son signe."},
      {&kYKnown,
       Row::Transpose,
       0,
       {"15"},
       Kind::FormMissingPlus,
       "Votre réponse «~15~» est refusée pour son écriture seulement~: dans cette case, le terme "
       "qui change de membre s'écrit précédé de son signe, + ou -. Écrivez «~+15~»."},
      {&kYKnown,
       Row::Sum,
       0,
       {"-6"},
       Kind::SignError,
       "«~-6~» n'a pas le bon signe. Reprenez -9~+~15~: -9 et 15 sont de signes contraires, on "
       "calcule 15~-~9 et on garde le signe de 15, le plus loin de zéro."},
      {&kXKnown,
       Row::Sum,
       1,
       {"-21"},
       Kind::SignError,
       "«~-21~» n'a pas le bon signe. Reprenez 33~-~12~: 33 est plus grand que 12, le résultat est "
       "positif."},
      {&kYKnown,
       Row::Sum,
       0,
       {"-24"},
       Kind::SignError,
       "«~-24~» est égal à -9~-~15~; or le terme qui change de membre change de signe~: c'est "
       "+15 qu'on ajoute au second membre."},
      {&kYKnown,
       Row::Sum,
       0,
       {"15"},
       Kind::SumIncomplete,
       "«~15~» n'est que le terme qui a changé de membre~: ajoutez-le au second membre -9."},
      {&kYKnown,
       Row::Sum,
       0,
       {"2"},
       Kind::StepSkipped,
       "«~2~» est la valeur de x~: elle viendra deux lignes plus bas. Écrivez d'abord ici la "
       "somme du second membre et du terme qui a changé de membre."},
      {&kYKnown,
       Row::Sum,
       0,
       {"5"},
       Kind::ArithmeticError,
       "«~5~» n'est pas le résultat de -9~+~15~: refaites le calcul (la calculette peut vous "
       "aider)."},
      {&kYKnown,
       Row::Couple,
       0,
       {"(-3;2)"},
       Kind::CoupleSwapped,
       "Dans «~(-3;2)~», les valeurs sont inversées~: un couple donne d'abord la valeur de x, "
       "puis celle de y."},
      // The comma, decimal separator, is named with any other mistake.
      {&kYKnown,
       Row::Couple,
       0,
       {"(-15,6)"},
       Kind::WrongValueInCouple,
       "Dans «~(-15,6)~», aucune des deux valeurs n'est celle que vous avez trouvée~: relisez "
       "vos lignes x= et y=, et écrivez la valeur de x d'abord. Séparez aussi les deux valeurs "
       "par un point-virgule~: la virgule sépare la partie entière et la partie décimale d'un "
       "nombre."},
      {&kYKnown,
       Row::Couple,
       0,
       {"(3;-3)"},
       Kind::WrongValueInCouple,
       "Dans «~(3;-3)~», la valeur de x n'est pas celle que vous avez trouvée plus haut~: "
       "relisez la ligne x=."},
      {&kYKnown,
       Row::Couple,
       0,
       {"2 et -3"},
       Kind::NotACouple,
       "«~2 et -3~» n'est pas écrit comme un couple~: entre parenthèses, la valeur de x puis "
       "celle de y, séparées par un point-virgule, sans espace."},
      // The comma is the decimal separator: that is why the ";".
      {&kYKnown,
       Row::Couple,
       0,
       {"(2,-3)"},
       Kind::FormCoupleSeparator,
       "Votre couple «~(2,-3)~» est refusé pour son écriture seulement~: la virgule sépare la "
       "partie entière et la partie décimale d'un nombre, c'est pourquoi les deux valeurs d'un "
       "couple se séparent par un point-virgule. Écrivez «~(2;-3)~»."},
      {&kYKnown,
       Row::Couple,
       0,
       {"2;-3"},
       Kind::FormCoupleParentheses,
       "Votre couple «~2;-3~» est refusé pour son écriture seulement~: un couple s'écrit entre "
       "parenthèses. Écrivez «~(2;-3)~»."},
      {&kYKnown,
       Row::Couple,
       0,
       {"(2;3)"},
       Kind::SignError,
       "Dans «~(2;3)~», la valeur de y n'a pas le bon signe."},
  };
}

// The tables are functions outside the tests because they have two readers: the test of their own
// part, which checks the sentences, and EveryKindHasItsSentence, which collects their kinds.
TEST(Sentences, TheMultipliersAndTheRewrittenEquations) {
  Check(TheMultipliersAndTheRewrittenEquations());
}

TEST(Sentences, TheColumnAddsRelativeNumbersByTheirRule) {
  Check(TheColumnAddsRelativeNumbersByTheirRule());
}

TEST(Sentences, TheDivisionsAndTheValues) {
  Check(TheDivisionsAndTheValues());
}

TEST(Sentences, TheSubstitutionAndTheCouple) {
  Check(TheSubstitutionAndTheCouple());
}

// What is said of a text that cannot be read as an integer. DiagnoseConversion gets the text
// alone, without exercise or row, so the sentences offer 3 or -2 as an example and name no box.
// The multipliers row adds that itself: its own case of 2,5, in the first table, opens with the
// box concerned.
struct Conversion {
  const char* typed;
  Kind kind;
  const char* text;
};

std::vector<Conversion> Conversions() {
  return {
      {"", Kind::ConversionEmpty,
       "La case est vide~: écrivez un nombre entier, par exemple 3 ou -2."},
      {"2,5", Kind::ConversionDecimal,
       "«~2,5~» n'est pas un nombre entier~: la virgule n'a pas sa place ici. Écrivez un nombre "
       "entier, par exemple 3 ou -2."},
      {"3 ", Kind::ConversionSpace,
       "«~3 ~» est suivi d'un espace~: effacez-le, un nombre entier s'écrit ici sans espace."},
      {" 3 ", Kind::ConversionSpace,
       "«~ 3 ~» est entouré d'espaces~: effacez les espaces au début et à la fin de la case."},
      {"1/2", Kind::ConversionFraction,
       "«~1/2~» est une fraction~: il faut ici un nombre entier, par exemple 3 ou -2."},
      {"2147483648", Kind::ConversionTooLarge,
       "«~2147483648~» est trop grand~: un nombre entier s'écrit ici entre -2147483648 et "
       "2147483647."},
      // Two is an integer: it is the writing in words that is refused.
      {"deux", Kind::ConversionNotInteger,
       "«~deux~» est écrit en lettres~; écrivez-le ici en chiffres, «~2~»."},
      {"abc", Kind::ConversionNotInteger,
       "«~abc~» n'est pas un nombre entier~: un nombre entier s'écrit avec des chiffres "
       "seulement, précédés au besoin du signe -, par exemple 3 ou -2."},
  };
}

// A calculation on the calculator that calls for a remark. An empty op stands for no operation
// chosen. A remark may be absent, hence the optional in the test below; this table holds cases
// where there must be one.
struct Remark {
  const char* op;
  std::int64_t a, b;
  Kind kind;
  const char* text;
};

std::vector<Remark> Remarks() {
  // The quotient is cut toward zero, as integer division does in C++: 7:(-2) is -3.5, shown as -3,
  // and 7-(-2)×(-3) = 1 remains. Rounded downwards it would be -4 with -1 left over, so the
  // sentence fixes the rounding as well as the words. Dividing an integer by zero is undefined in
  // C++, so 7:0 has to get its remark without being computed.
  return {
      {":", 7, -2, Kind::InexactDivision,
       "7~:~(-2)~=~-3, reste 1~: la division ne tombe pas juste, et la calculette n'affiche que "
       "le quotient entier."},
      {":", 7, 0, Kind::DivisionByZero,
       "La division 7~:~0 n'a pas de résultat~: on ne peut pas diviser par zéro."},
      {"", 7, 2, Kind::NoOperator,
       "Aucune opération n'est choisie~: appuyez sur +, -, x ou~: avant d'appuyer sur =."},
  };
}

// These texts come from no row of the exercise, so they go through their own two functions and not
// through Check. Each kind check prints the sentence obtained, which tells the case.
TEST(Sentences, NumbersThatAreNotIntegersAndTheCalculator) {
  for (const Conversion& c : Conversions()) {
    const Diagnosis d = DiagnoseConversion(c.typed);
    EXPECT_EQ(d.text, Fr(c.text));
    EXPECT_EQ(d.kind, c.kind) << d.text;
  }
  for (const Remark& r : Remarks()) {
    const std::optional<Diagnosis> d = CalculatorRemark(r.op, r.a, r.b);
    // ASSERT rather than EXPECT: d is dereferenced just after, and reading an empty optional is
    // undefined. A missing remark therefore ends the test, and those after it are not read.
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->text, Fr(r.text));
    EXPECT_EQ(d->kind, r.kind) << d->text;
  }
}

// The tables above give a whole sentence for every kind a diagnosis can have.
TEST(Sentences, EveryKindHasItsSentence) {
  std::set<Kind> written;
  for (const auto& table :
       {TheMultipliersAndTheRewrittenEquations(), TheColumnAddsRelativeNumbersByTheirRule(),
        TheDivisionsAndTheValues(), TheSubstitutionAndTheCouple()}) {
    for (const Sentence& sentence : table) written.insert(sentence.kind);
  }
  for (const Conversion& c : Conversions()) written.insert(c.kind);
  for (const Remark& r : Remarks()) written.insert(r.kind);
  for (int k = static_cast<int>(Kind::Correct); k <= static_cast<int>(Kind::NoOperator); ++k) {
    const Kind kind = static_cast<Kind>(k);
    // "Correct" has nothing to explain.
    if (kind == Kind::Correct) continue;
    EXPECT_EQ(written.count(kind), 1u) << DiagnosisKindName(kind);
  }
}

}  // namespace
}  // namespace exercise
