// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "feedback/hints.h"

#include <algorithm>
#include <cstdlib>

#include "exercise/steps.h"
#include "exercise/strategy.h"
#include "exercise/texts.h"
#include "wording.h"

namespace exercise {

namespace {

using wording::AddSigned;
using wording::Factor;
using wording::Letter;
using wording::OneUnknownEquation;
using wording::Operation;
using wording::Ordinal;
using wording::Product;

const std::string kAnswer = "La réponse attendue est\u00A0: ";

// The answer to type, quoted as a whole so that it never breaks across two
// lines and its own characters are not read as the sentence's full stop.
std::string Expected(const std::string& answer) {
  return kAnswer + wording::Quote(answer) + ".";
}
const std::string kPossible = "Une réponse possible\u00A0: ";

// The multipliers a careful pupil picks; a system with a zero coefficient
// (never drawn, but possible in a typed one) needs none for that unknown.
Strategy StrategyFor(const Exercise& ex) {
  if (ex.a1 != 0 && ex.a2 != 0 && ex.b1 != 0 && ex.b2 != 0) return ChooseStrategy(ex);
  Strategy none;
  none.cancelX = ex.a1 == 0 || ex.a2 == 0;
  return none;
}

std::string MultipliersHint(const Exercise& ex, int level) {
  if (level == 1) {
    return "Le but est d'obtenir, pour une même inconnue, des coefficients égaux ou opposés dans "
           "les deux équations\u00A0: multipliez une équation, ou les deux, par un nombre bien "
           "choisi. "
           "Cochez la case de chaque équation à multiplier, tapez son multiplicateur, puis "
           "appuyez sur «\u00A0continuer\u00A0».";
  }
  const Strategy s = StrategyFor(ex);
  const char* u = Letter(!s.cancelX);
  const std::int64_t p = s.cancelX ? ex.a1 : ex.b1;
  const std::int64_t q = s.cancelX ? ex.a2 : ex.b2;
  // The coefficients keep their signs, in the hint as in the equations, so
  // that "égaux" or "opposés" can be read from them.
  const std::int64_t newP = p * s.k1;
  const std::int64_t newQ = q * s.k2;
  const bool equal = newP == newQ;
  if (level == 2) {
    const std::string coefficients = std::string("Les coefficients de ") + u + " sont " +
                                     DecimalText(p) + " et " + DecimalText(q);
    if (s.k1 == 1 && s.k2 == 1) {
      return coefficients + "\u00A0: ils sont déjà " + (equal ? "égaux" : "opposés") +
             ", il n'y a rien à multiplier.";
    }
    if (s.k1 == 1 || s.k2 == 1) {
      const std::int64_t big = s.k1 == 1 ? p : q;
      const std::int64_t small = s.k1 == 1 ? q : p;
      return coefficients + "\u00A0: " + DecimalText(big) + " est déjà un multiple de " +
             DecimalText(small) + ", une seule équation est à multiplier.";
    }
    return coefficients + "\u00A0: leur plus petit commun multiple est " +
           DecimalText(LeastCommonMultiple(p, q)) + "\u00A0; visez " + DecimalText(newP) + " et " +
           DecimalText(newQ) + ", des coefficients " + (equal ? "égaux." : "opposés.");
  }
  // Several multipliers are right (any common multiple, either sign): this
  // is one of them, and where it leads.
  const std::string then = ", puis appuyez sur «\u00A0continuer\u00A0».";
  const std::string leads = std::string(" Les coefficients de ") + u +
                            (s.k1 == 1 && s.k2 == 1 ? " sont déjà " : " deviennent ") +
                            (equal ? "égaux\u00A0: vous soustrairez ensuite."
                                   : "opposés\u00A0: vous additionnerez ensuite.");
  if (s.k1 == 1 && s.k2 == 1) {
    return kPossible +
           "ne multipliez aucune équation, appuyez directement sur «\u00A0continuer\u00A0»." +
           leads;
  }
  if (s.k2 == 1) {
    return kPossible + "multipliez la première équation par " + DecimalText(s.k1) +
           " (la seconde reste telle quelle)" + then + leads;
  }
  if (s.k1 == 1) {
    return kPossible + "multipliez la seconde équation par " + DecimalText(s.k2) +
           " (la première reste telle quelle)" + then + leads;
  }
  return kPossible + "multipliez la première équation par " + DecimalText(s.k1) +
         " et la seconde par " + DecimalText(s.k2) + then + leads;
}

std::string RewriteHint(const Exercise& ex, int which, int level) {
  const int index = which - 1;
  const std::int64_t k = which == 1 ? ex.k1 : ex.k2;
  const Equation eq = EquationOf(ex, index);
  if (level == 3) return Expected(RewrittenText(ex, which));
  if (k == 1) {
    if (level == 1) {
      return std::string("La ") + Ordinal(index) +
             " équation n'est pas multipliée\u00A0: recopiez-la telle quelle, sans espace.";
    }
    return std::string("Cliquez sur la ") + Ordinal(index) + " équation du système (ou Alt+" +
           (which == 1 ? "1" : "2") +
           ")\u00A0: elle est copiée dans la case, il ne reste qu'à valider.";
  }
  if (level == 1) {
    return "Multipliez chaque terme de l'équation par son multiplicateur, sans oublier le second "
           "membre (après le signe =), puis écrivez l'équation obtenue sans espace, sous la forme "
           "ax+by=c.";
  }
  return "Multipliez par " + DecimalText(k) + "\u00A0: calculez " + Product(k, eq.a) + " pour x, " +
         Product(k, eq.b) + " pour y et " + Product(k, eq.c) + " pour le second membre.";
}

std::string OperationHint(const Exercise& ex, int level) {
  if (level == 1) {
    return "Regardez, dans les deux équations multipliées, les coefficients d'une même "
           "inconnue\u00A0: "
           "s'ils sont égaux, soustrayez les équations\u00A0; s'ils sont opposés, additionnez-les.";
  }
  const Equation first = Rewritten(ex, 1);
  const Equation second = Rewritten(ex, 2);
  const bool subtract = CanSubtract(ex);
  if (level == 3) {
    return kAnswer + "cochez «\u00A0" +
           (subtract ? "Je soustrais membre à membre." : "J'additionne membre à membre.") +
           "\u00A0».";
  }
  // The unknown that cancels for the operation that works.
  const bool onX = subtract ? first.a == second.a : first.a + second.a == 0;
  const std::int64_t p = onX ? first.a : first.b;
  const std::int64_t q = onX ? second.a : second.b;
  return std::string("Les coefficients de ") + Letter(!onX) + " sont " + DecimalText(p) + " et " +
         DecimalText(q) + "\u00A0: ils sont " + (subtract ? "égaux." : "opposés.");
}

std::string ColumnHint(const Exercise& ex, int level) {
  if (level == 1) {
    if (ex.adding) {
      return "Additionnez colonne par colonne\u00A0: le coefficient de x, puis celui de y avec son "
             "signe (+0 s'il est nul), puis le second membre.";
    }
    return "Soustrayez colonne par colonne\u00A0: le coefficient de x, puis celui de y avec son "
           "signe "
           "(+0 s'il est nul), puis le second membre. En soustrayant, chaque terme de la seconde "
           "ligne change de signe\u00A0: par exemple, -\u2060(-5) donne +5.";
  }
  const Equation combined = Combined(ex);
  if (level == 3) {
    return kAnswer + DecimalText(combined.a) + " pour le coefficient de x, " +
           SignedText(combined.b) + " pour celui de y et " + DecimalText(combined.c) +
           " pour le second membre.";
  }
  const Equation first = Rewritten(ex, 1);
  const Equation second = Rewritten(ex, 2);
  return "Calculez " + Operation(first.a, ex.adding, second.a) + " pour x, " +
         Operation(first.b, ex.adding, second.b) + " pour y et " +
         Operation(first.c, ex.adding, second.c) + " pour le second membre.";
}

// The division row of either unknown: dividend over divisor, from the
// one-unknown equation written just above.
std::string DivisionHint(std::int64_t divisor, std::int64_t dividend, const char* letter,
                         const std::string& whatIsDivided, int level) {
  if (level == 1) {
    return std::string("Pour trouver ") + letter + ", divisez " + whatIsDivided +
           " par le coefficient de " + letter +
           ". Écrivez la division avec le signe «\u00A0:\u00A0», sans espace, et mettez le "
           "diviseur entre "
           "parenthèses s'il est négatif.";
  }
  if (level == 3) return Expected(QuotientText(divisor, dividend));
  return "Dans " + OneUnknownEquation(divisor, letter, dividend) + ", le second membre est " +
         DecimalText(dividend) + " et le coefficient de " + letter + " est " +
         DecimalText(divisor) + ".";
}

std::string ValueHint(std::int64_t divisor, std::int64_t dividend, std::int64_t value,
                      const char* letter, int level) {
  if (level == 3) return Expected(DecimalText(value));
  if (divisor == 1 || divisor == -1) {
    const std::string equation = OneUnknownEquation(divisor, letter, dividend);
    if (level == 1) {
      return std::string("Le coefficient de ") + letter + " vaut " + DecimalText(divisor) +
             "\u00A0: " + letter +
             (divisor == 1 ? " est égal au second membre." : " est l'opposé du second membre.");
    }
    return "Dans " + equation + ", quel nombre " + letter + " rend l'égalité vraie\u00A0?";
  }
  if (level == 1) {
    return std::string(
               "Calculez la division écrite à la ligne du dessus\u00A0: son résultat est la "
               "valeur de ") +
           letter + ". La calculette peut vous aider.";
  }
  return "Cherchez le nombre qui, multiplié par " + Factor(divisor) + ", donne " +
         DecimalText(dividend) + ".";
}

std::string EquationChoiceHint(const Exercise& ex, int level) {
  const char* known = Letter(ex.yRemains);
  if (level == 1) {
    return std::string("Choisissez l'équation du système dans laquelle remplacer ") + known +
           " par sa valeur\u00A0: les deux conviennent, prenez celle où les calculs sont les plus "
           "simples.";
  }
  // The simpler equation: the smaller coefficient of the unknown still sought.
  const std::int64_t first = std::llabs(SubstitutionOf(ex, 0).U);
  const std::int64_t second = std::llabs(SubstitutionOf(ex, 1).U);
  const int index = second < first ? 1 : 0;
  const char* sought = Letter(!ex.yRemains);
  if (level == 2) {
    return std::string("Le coefficient de ") + sought + " vaut " +
           DecimalText(SubstitutionOf(ex, 0).U) + " dans la première équation et " +
           DecimalText(SubstitutionOf(ex, 1).U) + " dans la seconde\u00A0: la " + Ordinal(index) +
           " donnera la division la plus simple.";
  }
  return kAnswer + "cochez «\u00A0" + SubstitutionItem(UnknownLabel(ex), index) +
         "\u00A0» (l'autre équation conviendrait aussi).";
}

std::string TransposeHint(const Exercise& ex, int index, int level) {
  const Substitution s = SubstitutionOf(ex, index);
  const char* known = Letter(ex.yRemains);
  if (level == 1) {
    return std::string("La valeur de ") + known +
           " est connue\u00A0: dans l'équation choisie, le terme en " + known +
           " devient un nombre. Faites-le changer de membre\u00A0: il change alors de signe. "
           "Écrivez-le avec son signe, + ou -.";
  }
  if (level == 3) return Expected(TransposeAnswer(ex, index));
  return std::string("Le terme en ") + known + " vaut " + Product(s.K, s.V) +
         "\u00A0: calculez-le, puis changez son signe.";
}

std::string SumHint(const Exercise& ex, int index, int level) {
  if (level == 1) {
    return "Ajoutez le second membre de l'équation choisie et le terme qui a changé de membre.";
  }
  if (level == 3) return Expected(DecimalText(SubstitutedSum(ex, index)));
  const Substitution s = SubstitutionOf(ex, index);
  return "Calculez " + AddSigned(s.equation.c, -s.K * s.V) + ".";
}

std::string CoupleHint(const Exercise& ex, int level) {
  if (level == 1) {
    return "Écrivez la solution sous forme de couple\u00A0: entre parenthèses, la valeur de x puis "
           "celle de y, séparées par un point-virgule, sans espace.";
  }
  if (level == 3) return Expected(CoupleText(ex));
  return "Reprenez les valeurs trouvées, x\u00A0=\u00A0" + DecimalText(ex.xsol) +
         " et y\u00A0=\u00A0" + DecimalText(ex.ysol) + "\u00A0: la valeur de x vient en premier.";
}

}  // namespace

std::string Hint(const Exercise& ex, Row row, int equationIndex, int level) {
  level = std::clamp(level, 1, kHintLevels);
  switch (row) {
    case Row::None:
      return "Appuyez d'abord sur «\u00A0Nouveau système\u00A0» pour commencer un exercice.";
    case Row::Multipliers:
      return MultipliersHint(ex, level);
    case Row::FirstEquation:
      return RewriteHint(ex, 1, level);
    case Row::SecondEquation:
      return RewriteHint(ex, 2, level);
    case Row::Operation:
      return OperationHint(ex, level);
    case Row::Column:
      return ColumnHint(ex, level);
    case Row::Division:
      return DivisionHint(RemainingCoefficient(ex), Combined(ex).c, Letter(ex.yRemains),
                          "le second membre", level);
    case Row::Value:
      return ValueHint(RemainingCoefficient(ex), Combined(ex).c, ex.yRemains ? ex.ysol : ex.xsol,
                       Letter(ex.yRemains), level);
    case Row::Equation:
      return EquationChoiceHint(ex, level);
    case Row::Transpose:
      return TransposeHint(ex, equationIndex, level);
    case Row::Sum:
      return SumHint(ex, equationIndex, level);
    case Row::SecondDivision:
      return DivisionHint(SubstitutionOf(ex, equationIndex).U, SubstitutedSum(ex, equationIndex),
                          Letter(!ex.yRemains), "la somme", level);
    case Row::SecondValue: {
      const Substitution s = SubstitutionOf(ex, equationIndex);
      return ValueHint(s.U, SubstitutedSum(ex, equationIndex), s.W, Letter(!ex.yRemains), level);
    }
    case Row::Couple:
      return CoupleHint(ex, level);
  }
  return "";
}

}  // namespace exercise
