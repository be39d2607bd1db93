// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The divisions that give each unknown, and their values.
#include "diagnosis_parts.h"

#include "exercise/steps.h"
#include "exercise/texts.h"
#include "feedback/reading.h"
#include "wording.h"

namespace exercise::diagnosing {

using reading::Notation;
using wording::Equals;
using wording::Letter;
using wording::OneUnknownEquation;
using wording::Product;
using wording::Quote;

DivisionStep FirstDivision(const Exercise& ex) {
  DivisionStep step;
  step.divisor = RemainingCoefficient(ex);
  step.dividend = Combined(ex).c;
  step.value = ex.yRemains ? ex.ysol : ex.xsol;
  step.letter = Letter(ex.yRemains);
  step.equation = OneUnknownEquation(step.divisor, step.letter, step.dividend);
  return step;
}

DivisionStep SecondDivision(const Exercise& ex, int index) {
  const Substitution s = SubstitutionOf(ex, index);
  DivisionStep step;
  step.divisor = s.U;
  step.dividend = SubstitutedSum(ex, index);
  step.value = s.W;
  step.letter = Letter(!ex.yRemains);
  step.equation = OneUnknownEquation(step.divisor, step.letter, step.dividend);
  return step;
}

Diagnosis DivisionDiagnosis(const DivisionStep& step, const std::string& typed) {
  const std::string letter = step.letter;
  if (QuotientMatches(step.divisor, step.dividend, typed)) {
    return Make(Kind::Correct, "Cette division est juste.");
  }
  if (Blank(typed)) {
    return Make(Kind::Empty, EmptyBox(typed) + "\u00A0: écrivez la division qui donne " + letter +
                                 ", avec le signe «\u00A0:\u00A0».");
  }
  const std::string q = Quote(typed);
  const std::optional<reading::DivisionReading> read = reading::ReadDivision(typed);
  if (!read) {
    const std::optional<reading::Number> number = reading::ReadNumber(typed);
    if (number && number->value == step.value) {
      return Make(Kind::ValueInsteadOfDivision,
                  q + " est bien la valeur de " + letter +
                      ", mais cette ligne attend d'abord la division qui la donne\u00A0; la valeur "
                      "s'écrit à la ligne suivante.",
                  {step.value});
    }
    if (number) {
      return Make(Kind::NotADivision,
                  q + " est un nombre\u00A0; cette ligne attend la division qui donne " + letter +
                      ", écrite avec le signe «\u00A0:\u00A0».",
                  {number->value});
    }
    return Make(
        Kind::NotADivision,
        q + " n'est pas une division\u00A0: écrivez le dividende, le signe «\u00A0:\u00A0» puis le "
            "diviseur, sans espace, par exemple 12:4 ou 12:(-4).");
  }
  const std::int64_t dividend = read->dividend;
  const std::int64_t divisor = read->divisor;
  const std::string note = SpacesNote(read->notation);
  if (dividend == step.dividend && divisor == step.divisor) {
    std::vector<Reason> reasons;
    const Answer answer{"division", false, ""};
    Notation notation = read->notation;
    if (notation.spaces) {
      AddNotationReasons(typed, Notation{notation.spaces, notation.onlyTrailing}, answer, reasons);
    }
    if (read->slash) {
      reasons.push_back(
          {Kind::FormDivisionSign, "une division s'écrit ici avec le signe «\u00A0:\u00A0»"});
    }
    if (divisor <= 0 && !read->divisorInParentheses) {
      reasons.push_back({Kind::FormDivisorParentheses,
                         divisor == 0 ? "un diviseur nul s'écrit entre parenthèses"
                                      : "un diviseur négatif s'écrit entre parenthèses"});
    } else if (divisor > 0 && read->divisorInParentheses) {
      reasons.push_back(
          {Kind::FormDivisorParentheses, "un diviseur positif s'écrit ici sans parenthèses"});
    }
    notation.spaces = false;
    if (notation.explicitPlus) {
      reasons.push_back({Kind::FormNotation, "un nombre positif s'écrit ici sans le signe +"});
      notation.explicitPlus = false;
    }
    if (notation.parentheses) {
      // Only the dividend's parentheses are noted here.
      reasons.push_back({Kind::FormNotation, "le dividende s'écrit ici sans parenthèses"});
      notation.parentheses = false;
    }
    AddNotationReasons(typed, notation, answer, reasons);
    return RightButForm(typed, QuotientText(step.divisor, step.dividend), reasons,
                        {dividend, divisor}, answer);
  }
  if (step.dividend != 0 && dividend == step.divisor && divisor == step.dividend &&
      dividend == -step.dividend) {
    // "-1062:1062" for "1062:(-1062)": numbers that differ only by their sign,
    // exchanged. The value is right, which a pupil may take as proof that
    // the order does not matter: it does, and that is said on its own.
    return Make(
        Kind::FormNotation,
        "Votre division " + q + " donne bien la valeur de " + letter + ", car " +
            DecimalText(dividend) + " et " + DecimalText(divisor) +
            " ne diffèrent que par leur signe. L'ordre compte quand même\u00A0: le dividende "
            "est le second membre de " +
            step.equation + ", le diviseur le coefficient de " + letter + ". Écrivez " +
            Quote(QuotientText(step.divisor, step.dividend)) + "." + note,
        {dividend, divisor});
  }
  if (step.dividend != 0 && dividend == -step.dividend && divisor == -step.divisor) {
    // "-340:68" for "340:(-68)": the same value, the signs moved. The check
    // wants the numbers of the equation as they are, so the form is shown.
    return Make(Kind::FormNotation,
                "Votre division " + q + " donne bien la valeur de " + letter +
                    ", mais on divise le second membre de " + step.equation +
                    " par le coefficient de " + letter +
                    ", chacun avec son signe, le diviseur entre parenthèses s'il est négatif. "
                    "Écrivez " +
                    Quote(QuotientText(step.divisor, step.dividend)) + "." + note,
                {dividend, divisor});
  }
  if (dividend == step.divisor && divisor == step.dividend) {
    return Make(Kind::DivisionSwapped,
                q + " divise " + DecimalText(dividend) + " par " + DecimalText(divisor) +
                    "\u00A0: c'est l'inverse. Dans " + step.equation +
                    ", on divise le second membre par le coefficient de " + letter + "." + note,
                {dividend, divisor});
  }
  if (dividend == step.dividend) {
    if (divisor == -step.divisor) {
      return Make(Kind::SignError,
                  "Dans " + q +
                      ", le diviseur n'a pas le bon signe\u00A0: regardez le signe du "
                      "coefficient de " +
                      letter + " dans " + step.equation + "." + note,
                  {divisor});
    }
    return Make(Kind::WrongDivisor,
                "Dans " + q + ", le diviseur " + DecimalText(divisor) +
                    " n'est pas le coefficient de " + letter + " dans " + step.equation +
                    "\u00A0: c'est par ce coefficient qu'on divise." + note,
                {divisor});
  }
  if (divisor == step.divisor) {
    if (dividend == -step.dividend) {
      return Make(Kind::SignError,
                  "Dans " + q +
                      ", le dividende n'a pas le bon signe\u00A0: c'est le second membre de " +
                      step.equation + ", avec son signe." + note,
                  {dividend});
    }
    return Make(Kind::WrongDividend,
                "Dans " + q + ", le dividende " + DecimalText(dividend) +
                    " n'est pas le second membre de " + step.equation + "." + note,
                {dividend});
  }
  std::int64_t left = 0;
  std::int64_t right = 0;
  if (divisor != 0 && MultiplyFits(dividend, step.divisor, left) &&
      MultiplyFits(step.dividend, divisor, right) && left == right) {
    return Make(Kind::EquivalentDivision,
                q + " donne la même valeur, mais écrivez la division telle que " + step.equation +
                    " la donne\u00A0: le second membre divisé par le coefficient de " + letter +
                    "." + note);
  }
  return Make(Kind::Unrecognised,
              q + " n'est pas la division attendue\u00A0: dans " + step.equation +
                  ", divisez le second membre par le coefficient de " + letter + "." + note);
}

// --- The values ----------------------------------------------------------------------

Diagnosis ValueDiagnosis(const DivisionStep& step, std::int64_t otherValue, bool otherKnown,
                         const std::string& typed) {
  const std::string letter = step.letter;
  const std::string expected = DecimalText(step.value);
  if (typed == expected) return Make(Kind::Correct, "Cette valeur est juste.");
  if (Blank(typed)) {
    return Make(Kind::Empty, EmptyBox(typed) + "\u00A0: écrivez la valeur de " + letter + ".");
  }
  const std::string q = Quote(typed);
  const std::optional<reading::Number> read = reading::ReadNumber(typed);
  if (!read) {
    if (reading::ReadDivision(typed)) {
      return Make(Kind::DivisionInsteadOfValue,
                  q + " est une division\u00A0; ici, écrivez son résultat, la valeur de " + letter +
                      " (la calculette peut vous aider).");
    }
    if (const std::optional<std::int64_t> word = NumberWord(typed)) {
      if (*word == step.value) {
        return RightButForm(typed, expected,
                            {{Kind::FormNotation, "un nombre s'écrit ici en chiffres"}}, {*word},
                            {"réponse", false, ""});
      }
      return Make(Kind::NotANumber, InDigits(typed, *word), {*word});
    }
    return Make(Kind::NotANumber, q + " n'est pas un nombre\u00A0: écrivez la valeur de " + letter +
                                      ", un nombre entier, avec le signe - s'il est négatif.");
  }
  const std::int64_t v = read->value;
  const std::string note = SpacesNote(read->notation);
  if (v == step.value) return NumberForm(typed, expected, *read, {"réponse", false, ""});
  if (step.value != 0 && v == -step.value) {
    return Make(Kind::SignError,
                q + " n'a pas le bon signe\u00A0: " +
                    wording::SignRule(step.dividend, step.divisor, "le quotient") + "." + note,
                {v});
  }
  // Only a value already found is named: before then, saying that a number
  // is the other unknown's would hand it over.
  if (otherKnown && otherValue != step.value && v == otherValue) {
    const char* other = letter == "x" ? "y" : "x";
    return Make(Kind::OtherUnknownValue,
                q + " est la valeur de " + other +
                    ", trouvée plus haut\u00A0; cette ligne attend celle de " + letter + "." + note,
                {v});
  }
  if (step.divisor == 1 || step.divisor == -1) {
    return Make(Kind::ArithmeticError,
                q + " ne convient pas\u00A0: dans " +
                    OneUnknownEquation(step.divisor, step.letter, step.dividend) + ", " + letter +
                    (step.divisor == 1 ? " est égal au second membre."
                                       : " est l'opposé du second membre.") +
                    note,
                {v});
  }
  std::int64_t product = 0;
  if (MultiplyFits(step.divisor, v, product)) {
    return Make(Kind::ArithmeticError,
                q + " n'est pas le résultat de " + QuotientText(step.divisor, step.dividend) +
                    "\u00A0: vérifiez, " + Equals(Product(step.divisor, v), product) + " et non " +
                    DecimalText(step.dividend) + "." + note,
                {v, product});
  }
  return Make(
      Kind::ArithmeticError,
      q + " n'est pas le résultat de " + QuotientText(step.divisor, step.dividend) + "." + note,
      {v});
}

}  // namespace exercise::diagnosing
