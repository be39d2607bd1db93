// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The column where the rewritten equations are added or subtracted.
#include "diagnosis_parts.h"

#include <algorithm>

#include "exercise/steps.h"
#include "exercise/texts.h"
#include "feedback/reading.h"
#include "wording.h"

namespace exercise::diagnosing {

using wording::Operation;
using wording::Quote;

Diagnosis ColumnDiagnosis(const Exercise& ex, const std::vector<std::string>& typed,
                          const Told& told) {
  const Equation first = Rewritten(ex, 1);
  const Equation second = Rewritten(ex, 2);
  const Equation combined = Combined(ex);
  const std::string expected[3] = {DecimalText(combined.a), SignedText(combined.b),
                                   DecimalText(combined.c)};
  int field = 0;
  while (field < 3 && TypedAt(typed, static_cast<std::size_t>(field)) == expected[field]) ++field;
  if (field == 3) return Make(Kind::Correct, "Les trois nombres sont justes.");

  // The three right numbers, typed in one another's boxes.
  {
    std::vector<std::int64_t> typedValues;
    for (std::size_t i = 0; i < 3; ++i) {
      const std::optional<reading::Number> number = reading::ReadNumber(TypedAt(typed, i));
      if (number) typedValues.push_back(number->value);
    }
    const std::vector<std::int64_t> expectedValues = {combined.a, combined.b, combined.c};
    if (typedValues.size() == 3 && typedValues != expectedValues &&
        std::is_permutation(typedValues.begin(), typedValues.end(), expectedValues.begin())) {
      return Make(
          Kind::WrongBoxes,
          "Vos nombres " + Quote(TypedAt(typed, 0)) + ", " + Quote(TypedAt(typed, 1)) + " et " +
              Quote(TypedAt(typed, 2)) +
              " sont les bons, mais pas dans les bonnes cases\u00A0: la première case reçoit "
              "le coefficient de x, la deuxième celui de y (avec son signe), la "
              "troisième le second membre.",
          typedValues, field);
    }
  }

  const std::string text = TypedAt(typed, static_cast<std::size_t>(field));
  const std::int64_t firstParts[3] = {first.a, first.b, first.c};
  const std::int64_t secondParts[3] = {second.a, second.b, second.c};
  const std::int64_t combinedParts[3] = {combined.a, combined.b, combined.c};
  const std::int64_t p = firstParts[field];
  const std::int64_t q = secondParts[field];
  const std::int64_t e = combinedParts[field];
  // A term of the column as written on paper: "-5y", "-y", or a number.
  const auto term = [field](std::int64_t value) {
    return field == 2 ? DecimalText(value) : TermText(value, field == 0 ? 'x' : 'y');
  };
  // "Résultat final incorrect." names the right-hand side: the first time the
  // panel speaks of it in an exercise, it says so, in a sentence of its own.
  static const char* const kIntro[3] = {
      "Coefficient de x\u00A0: ", "Coefficient de y\u00A0: ", "Second membre\u00A0: "};
  const bool preamble = field == 2 && !told.finalResult;
  const std::string intro =
      std::string(preamble
                      ? "Le «\u00A0résultat final\u00A0» est le second membre, le nombre après le "
                        "signe =. "
                      : "") +
      kIntro[field];
  // The box names the first wrong number only; the panel names the others
  // too, so that the pupil mends them all before validating again.
  std::string others;
  {
    static const char* const kNames[3] = {"le coefficient de x", "le coefficient de y",
                                          "le second membre"};
    int count = 0;
    for (int later = field + 1; later < 3; ++later) {
      if (TypedAt(typed, static_cast<std::size_t>(later)) == expected[later]) continue;
      others += std::string(count == 0 ? "" : " et ") + kNames[later];
      ++count;
    }
    if (count > 0) {
      others = " " + Capitalised(others) + (count == 1 ? " est" : " sont") + " à revoir " +
               (count == 1 ? "lui" : "eux") + " aussi.";
    }
  }
  const auto said = [preamble, &others](Diagnosis d) {
    d.saysFinalResult = preamble;
    d.text += others;
    return d;
  };
  const std::string calculation = Operation(p, ex.adding, q);

  if (Blank(text)) {
    static const char* const kWhat[3] = {
        "écrivez le coefficient de x, même s'il vaut 0",
        "écrivez le coefficient de y avec son signe, +0 s'il est nul", "écrivez-le"};
    std::string box = EmptyBox(text);
    box[0] = 'l';  // after the field's name, mid-sentence
    return said(Make(Kind::Empty, intro + box + "\u00A0; " + kWhat[field] + ".", {}, field));
  }
  const std::optional<reading::Number> read = reading::ReadNumber(text);
  if (!read) {
    if (const std::optional<std::int64_t> word = NumberWord(text)) {
      return said(Make(Kind::NotANumber, intro + InDigits(text, *word), {*word}, field));
    }
    return said(Make(Kind::NotANumber,
                     intro + Quote(text) +
                         " n'est pas un nombre\u00A0; écrivez seulement le résultat de " +
                         calculation + ".",
                     {}, field));
  }
  const std::int64_t v = read->value;
  if (v == e) {
    return said(NumberForm(text, expected[field], *read,
                           {"réponse", false, field == 1 ? "le coefficient de y" : ""}, field,
                           intro));
  }
  const std::string q1 = Quote(text);
  const std::string note = SpacesNote(read->notation);
  if (!ex.adding) {
    if (q < 0 && v == p + q) {
      return said(Make(Kind::SubtractedNegative,
                       intro + q1 + " est égal à " + Operation(p, false, -q) +
                           "\u00A0; mais on soustrait " + term(q) + ", et -" +
                           std::string(wording::kMinusJoiner) + "(" + term(q) + ") donne +" +
                           term(-q) + "." + note,
                       {v, q}, field));
    }
    if (q > 0 && v == p + q) {
      return said(
          Make(Kind::AddedInsteadOfSubtracting,
               intro + q1 + " est la somme " + Operation(p, true, q) +
                   "\u00A0; or vous avez choisi de soustraire\u00A0: on retranche le terme de la "
                   "seconde ligne." +
                   note,
               {v, p, q}, field));
    }
  } else if (q != 0 && v == p - q) {
    return said(
        Make(Kind::SubtractedInsteadOfAdding,
             intro + q1 + " est la différence " + Operation(p, false, q) +
                 "\u00A0; or vous avez choisi d'additionner\u00A0: on ajoute les termes de la "
                 "colonne." +
                 note,
             {v, p, q}, field));
  }
  if (e != 0 && v == -e) {
    // The opposite of the result: a sign slipped in the sum, or, when
    // subtracting, the first line taken from the second. Both give this
    // number, so the panel says what to redo rather than guess which.
    return said(Make(Kind::SignError,
                     intro + q1 + " n'a pas le bon signe. " +
                         AdditionAdvice(p, !ex.adding, q,
                                        ex.adding ? "" : ", la première ligne moins la seconde") +
                         note,
                     {v}, field));
  }
  // The box for y says "n'oubliez pas le signe" whatever was typed: when
  // the sign is there and right, the panel says it is the number that is not.
  const std::string compact = reading::Compacted(text).text;
  const bool signWritten = !compact.empty() && (compact[0] == '+' || compact[0] == '-');
  const std::string signRight = field == 1 && signWritten && v != 0 && (v < 0) == (e < 0)
                                    ? "le signe est bien écrit, mais "
                                    : "";
  return said(Make(Kind::ArithmeticError,
                   intro + signRight + q1 + " n'est pas le résultat de " + calculation +
                       "\u00A0: refaites le calcul (la calculette peut vous aider)." + note,
                   {v}, field));
}

}  // namespace exercise::diagnosing
