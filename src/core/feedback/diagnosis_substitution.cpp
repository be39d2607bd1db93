// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The substitution: the term that changes membre, the sum, and the couple.
#include "diagnosis_parts.h"

#include "exercise/steps.h"
#include "exercise/texts.h"
#include "feedback/reading.h"
#include "wording.h"

namespace exercise::diagnosing {

using reading::Notation;
using wording::AddSigned;
using wording::Letter;
using wording::Product;
using wording::Quote;

// --- The term that changes membre and the sum ----------------------------------------

Diagnosis TransposeDiagnosis(const Exercise& ex, int index, const std::string& typed) {
  const Substitution s = SubstitutionOf(ex, index);
  const std::string expected = TransposeAnswer(ex, index);
  const std::string known = Letter(ex.yRemains);
  const std::string sought = Letter(!ex.yRemains);
  const std::int64_t term = s.K * s.V;  // on the left, with its sign
  const std::int64_t moved = -term;     // once on the right
  if (typed == expected) return Make(Kind::Correct, "Ce terme est juste.");
  if (Blank(typed)) {
    return Make(
        Kind::Empty,
        EmptyBox(typed) + "\u00A0: écrivez le terme qui change de membre, avec son signe + ou -.");
  }
  const std::string q = Quote(typed);
  const std::optional<reading::Number> read = reading::ReadNumber(typed);
  if (!read) {
    if (const std::optional<std::int64_t> word = NumberWord(typed)) {
      return Make(Kind::NotANumber, InDigits(typed, *word), {*word});
    }
    return Make(Kind::NotANumber, q + " n'est pas un nombre\u00A0: écrivez le terme qui change de "
                                      "membre, un nombre avec son signe + ou -.");
  }
  const std::int64_t v = read->value;
  const std::string note = SpacesNote(read->notation);
  if (v == moved) {
    return NumberForm(typed, expected, *read, {"réponse", false, "le terme qui change de membre"});
  }
  if (v == term) {
    return Make(
        Kind::SignError,
        q + " est le terme " + Product(s.K, s.V) +
            " avec son signe de départ\u00A0; un terme qui change de membre change aussi de "
            "signe." +
            note,
        {s.K, s.V});
  }
  if (v == s.V || v == -s.V) {
    return Make(Kind::ValueNotMultiplied,
                q + " ne tient compte que de la valeur de " + known +
                    "\u00A0; le terme qui change de membre est " + Product(s.K, s.V) +
                    ", le coefficient de " + known + " multiplié par sa valeur." + note,
                {s.K, s.V});
  }
  // A coefficient 1 is not written: a 1 typed here is no coefficient taken alone.
  if ((v == s.K || v == -s.K) && s.K != 1 && s.K != -1) {
    return Make(
        Kind::ValueNotMultiplied,
        q + " n'est que le coefficient de " + known +
            "\u00A0; le terme qui change de membre est ce coefficient multiplié par la valeur "
            "de " +
            known + ", " + DecimalText(s.V) + "." + note,
        {s.K, s.V});
  }
  if (v == s.equation.c || v == -s.equation.c) {
    return Make(Kind::WrongTerm,
                q + " est le second membre\u00A0; c'est le terme en " + known +
                    ", devenu un nombre, qui change de membre." + note,
                {s.equation.c});
  }
  // The sum of the next row, worked out ahead. (Naming it the term in the
  // unknown still sought would give that unknown away.)
  if (v == SubstitutedSum(ex, index)) {
    return Make(Kind::StepSkipped,
                q + " est déjà le résultat de " + AddSigned(s.equation.c, moved) +
                    ", la somme de la ligne suivante\u00A0; ici, écrivez seulement le terme qui "
                    "change de membre." +
                    note,
                {v});
  }
  return Make(Kind::ArithmeticError,
              q + " ne convient pas\u00A0: calculez le terme en " + known + ", " +
                  Product(s.K, s.V) + ", puis changez son signe." + note,
              {s.K, s.V});
}

Diagnosis SumDiagnosis(const Exercise& ex, int index, const std::string& typed) {
  const Substitution s = SubstitutionOf(ex, index);
  const std::int64_t c = s.equation.c;
  const std::int64_t moved = -s.K * s.V;
  const std::int64_t sum = SubstitutedSum(ex, index);
  const std::string expected = DecimalText(sum);
  const std::string sought = Letter(!ex.yRemains);
  if (typed == expected) return Make(Kind::Correct, "Cette somme est juste.");
  if (Blank(typed)) {
    return Make(Kind::Empty, EmptyBox(typed) +
                                 "\u00A0: écrivez la somme du second membre et du terme "
                                 "qui a changé de membre.");
  }
  const std::string q = Quote(typed);
  const std::optional<reading::Number> read = reading::ReadNumber(typed);
  if (!read) {
    if (const std::optional<std::int64_t> word = NumberWord(typed)) {
      return Make(Kind::NotANumber, InDigits(typed, *word), {*word});
    }
    return Make(Kind::NotANumber, q + " n'est pas un nombre\u00A0: écrivez le résultat de " +
                                      AddSigned(c, moved) + ", un seul nombre.");
  }
  const std::int64_t v = read->value;
  const std::string note = SpacesNote(read->notation);
  if (v == sum) return NumberForm(typed, expected, *read, {"réponse", false, ""});
  if (moved != 0 && v == c - moved) {
    return Make(Kind::SignError,
                q + " est égal à " + AddSigned(c, -moved) +
                    "\u00A0; or le terme qui change de membre change de signe\u00A0: c'est " +
                    TransposeAnswer(ex, index) + " qu'on ajoute au second membre." + note,
                {v});
  }
  if (sum != 0 && v == -sum) {
    // The sum is written as AddSigned writes it: "33 - 12" for 33 + (-12).
    return Make(Kind::SignError,
                q + " n'a pas le bon signe. " +
                    AdditionAdvice(c, moved < 0, moved < 0 ? -moved : moved) + note,
                {v});
  }
  if (c != 0 && v == moved) {
    return Make(
        Kind::SumIncomplete,
        q + " n'est que le terme qui a changé de membre\u00A0: ajoutez-le au second membre " +
            DecimalText(c) + "." + note,
        {c});
  }
  if (moved != 0 && v == c) {
    return Make(
        Kind::SumIncomplete,
        q + " est le second membre seul\u00A0: ajoutez-lui le terme qui a changé de membre, " +
            TransposeAnswer(ex, index) + "." + note,
        {moved});
  }
  if (v == s.W) {
    return Make(
        Kind::StepSkipped,
        q + " est la valeur de " + sought +
            "\u00A0: elle viendra deux lignes plus bas. Écrivez d'abord ici la somme du second "
            "membre et du terme qui a changé de membre." +
            note,
        {s.W});
  }
  return Make(Kind::ArithmeticError,
              q + " n'est pas le résultat de " + AddSigned(c, moved) +
                  "\u00A0: refaites le calcul (la calculette peut vous aider)." + note,
              {v});
}

// --- The couple --------------------------------------------------------------------------

Diagnosis CoupleDiagnosis(const Exercise& ex, const std::string& typed) {
  const std::string expected = CoupleText(ex);
  if (typed == expected) return Make(Kind::Correct, "Ce couple est juste.");
  if (Blank(typed)) {
    return Make(Kind::Empty, EmptyBox(typed) +
                                 "\u00A0: écrivez le couple solution, la valeur de x "
                                 "puis celle de y, entre parenthèses.");
  }
  const std::string q = Quote(typed);
  const std::optional<reading::CoupleReading> read = reading::ReadCouple(typed);
  if (!read) {
    return Make(
        Kind::NotACouple,
        q + " n'est pas écrit comme un couple\u00A0: entre parenthèses, la valeur de x puis "
            "celle de y, séparées par un point-virgule, sans espace.");
  }
  // A comma between the values is the decimal separator: said with any
  // other mistake too, so that the next try is not refused for it.
  const std::string note =
      SpacesNote(read->notation) +
      (read->comma && typed.find(',') != std::string::npos
           ? " Séparez aussi les deux valeurs par un point-virgule\u00A0: la virgule sépare la "
             "partie entière et la partie décimale d'un nombre."
           : "");
  const std::int64_t x = read->x;
  const std::int64_t y = read->y;
  if (x == ex.xsol && y == ex.ysol) {
    const Answer answer{"couple", true, ""};
    std::vector<Reason> reasons;
    Notation notation = read->notation;
    if (notation.spaces) {
      AddNotationReasons(typed, Notation{notation.spaces, notation.onlyTrailing}, answer, reasons);
    }
    notation.spaces = false;
    if (read->comma) {
      // "(-15,6)" reads as the decimal -15,6: why the ";" is needed, not only that it is.
      reasons.push_back({Kind::FormCoupleSeparator,
                         typed.find(',') != std::string::npos
                             ? "la virgule sépare la partie entière et la partie décimale "
                               "d'un nombre, c'est pourquoi les deux valeurs d'un couple se "
                               "séparent par un point-virgule"
                             : "ses deux valeurs se séparent par un point-virgule"});
    }
    if (read->withoutParentheses) {
      reasons.push_back({Kind::FormCoupleParentheses, "un couple s'écrit entre parenthèses"});
    }
    if (notation.explicitPlus) {
      reasons.push_back({Kind::FormNotation, "un nombre positif s'écrit ici sans le signe +"});
      notation.explicitPlus = false;
    }
    AddNotationReasons(typed, notation, answer, reasons);
    return RightButForm(typed, expected, reasons, {x, y}, answer);
  }
  if (x == ex.ysol && y == ex.xsol) {
    return Make(Kind::CoupleSwapped,
                "Dans " + q +
                    ", les valeurs sont inversées\u00A0: un couple donne d'abord la valeur "
                    "de x, puis celle de y." +
                    note);
  }
  const bool xRight = x == ex.xsol;
  const bool yRight = y == ex.ysol;
  if (xRight != yRight) {
    const char* wrong = xRight ? "y" : "x";
    const std::int64_t value = xRight ? y : x;
    const std::int64_t found = xRight ? ex.ysol : ex.xsol;
    if (value == -found) {
      return Make(Kind::SignError,
                  "Dans " + q + ", la valeur de " + wrong + " n'a pas le bon signe." + note,
                  {value});
    }
    return Make(Kind::WrongValueInCouple,
                "Dans " + q + ", la valeur de " + wrong +
                    " n'est pas celle que vous avez trouvée plus haut\u00A0: relisez la ligne " +
                    wrong + "=." + note,
                {value});
  }
  return Make(Kind::WrongValueInCouple,
              "Dans " + q +
                  ", aucune des deux valeurs n'est celle que vous avez trouvée\u00A0: "
                  "relisez vos lignes x= et y=, et écrivez la valeur de x d'abord." +
                  note,
              {x, y});
}

}  // namespace exercise::diagnosing
