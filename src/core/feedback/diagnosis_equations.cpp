// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The multipliers, the rewritten equations and the choice of operation.
#include "diagnosis_parts.h"

#include <algorithm>
#include <cstdlib>

#include "exercise/conversion.h"
#include "exercise/steps.h"
#include "exercise/strategy.h"
#include "exercise/texts.h"
#include "feedback/reading.h"
#include "wording.h"

namespace exercise::diagnosing {

using reading::Notation;
using wording::Equals;
using wording::Operation;
using wording::Ordinal;
using wording::Product;
using wording::Quote;

namespace {

// The conversion also reads "x10", "$10" or "0x10" as numbers written in base
// sixteen: a pupil who types "x2" for "times 2" gets a multiplier, not always
// the one meant. Says so before anything else about the multipliers.
std::string MultiplierNote(const std::string& text, std::int64_t value) {
  const reading::Compact read = reading::Compacted(text);
  const std::string& compact = read.text;
  if (compact.empty() || IsPlainInteger(compact)) return "";
  // Plain strings, not views: GCC 12 sees a view of a short string as
  // possibly uninitialised and the build treats that warning as an error.
  const std::size_t sign = compact.front() == '+' || compact.front() == '-' ? 1 : 0;
  const std::string rest = compact.substr(sign);
  const std::size_t prefixLength =
      rest.compare(0, 2, "0x") == 0 || rest.compare(0, 2, "0X") == 0 ? 2 : 1;
  const std::string prefix = rest.substr(0, prefixLength);
  const std::string digits = rest.substr(std::min(prefixLength, rest.size()));
  const std::string without =
      "tapez seulement le nombre, sans «\u00A0" + prefix + "\u00A0» devant. ";
  const bool decimalDigits = !digits.empty() && digits.size() <= 9 &&
                             digits.find_first_not_of("0123456789") == std::string::npos;
  if (decimalDigits && std::stoll(digits) == std::llabs(value)) {
    return "Dans la case du multiplicateur, " + without;
  }
  return Quote(text) + " est lu comme le nombre " + DecimalText(value) +
         " (écrit en base seize après «\u00A0" + prefix + "\u00A0»)\u00A0: " + without;
}

}  // namespace

Diagnosis MultipliersDiagnosis(const Exercise& ex, const std::vector<std::string>& typed) {
  const bool multiplied[2] = {TypedAt(typed, 2) == "1", TypedAt(typed, 3) == "1"};
  std::int64_t k[2] = {1, 1};
  std::string note;
  for (int i = 0; i < 2; ++i) {
    const std::string text = TypedAt(typed, static_cast<std::size_t>(i));
    if (!multiplied[i]) {
      // A multiplier typed beside an unticked box counts for nothing.
      if (!Blank(text)) {
        note += std::string("La case «\u00A0Je multiplie la ") + Ordinal(i) +
                " équation\u00A0» n'est pas cochée\u00A0: " + Quote(text) +
                " n'est pas pris en compte. ";
      }
      continue;
    }
    try {
      k[i] = StrToInt(text);
    } catch (const ConversionError&) {
      // Which box holds the text, then why it is not a number.
      Diagnosis d = DiagnoseConversion(text);
      const std::string box =
          std::string("la case du multiplicateur de la ") + Ordinal(i) + " équation";
      if (d.kind == Kind::ConversionEmpty) {
        d.text = EmptyBox(text) + "\u00A0: écrivez le multiplicateur de la " + Ordinal(i) +
                 " équation, un nombre entier, par exemple 3 ou -2.";
      } else {
        d.text = "Dans " + box + ", " + d.text;
      }
      d.field = i;
      // The error report names the first box only: the panel names the
      // second too when it is no usable multiplier either.
      if (i == 0 && multiplied[1]) {
        bool usable = false;
        try {
          usable = StrToInt(TypedAt(typed, 1)) != 0;
        } catch (const ConversionError&) {
        }
        if (!usable) d.text += " Le multiplicateur de la seconde équation est à revoir lui aussi.";
      }
      return d;
    }
    note += MultiplierNote(text, k[i]);
  }
  for (int i = 0; i < 2; ++i) {
    if (k[i] == 0) {
      return Make(Kind::ZeroMultiplier,
                  note + "Multiplier la " + Ordinal(i) +
                      " équation par 0 l'efface\u00A0: 0x+0y=0 ne dit plus rien de x ni de y. "
                      "Choisissez un multiplicateur différent de 0.",
                  {i + 1}, i);
    }
  }
  Exercise chosen = ex;
  chosen.k1 = static_cast<std::int32_t>(k[0]);
  chosen.k2 = static_cast<std::int32_t>(k[1]);
  if (CanSubtract(chosen) || CanAdd(chosen)) {
    return Make(Kind::Correct, "Ces multiplicateurs annulent bien une inconnue.");
  }
  if (!multiplied[0] && !multiplied[1]) {
    return Make(Kind::NothingMultiplied,
                "Sans multiplier, les coefficients de x sont " + DecimalText(ex.a1) + " et " +
                    DecimalText(ex.a2) + ", ceux de y " + DecimalText(ex.b1) + " et " +
                    DecimalText(ex.b2) +
                    "\u00A0: ni égaux ni opposés, aucune inconnue ne disparaît. Multipliez une des "
                    "deux équations, ou les deux.",
                {ex.a1, ex.a2, ex.b1, ex.b2});
  }
  // What the typed multipliers make of both unknowns' coefficients: the
  // panel shows it rather than guess which unknown the pupil meant.
  const auto part = [&](int i, std::int64_t coefficient) {
    if (!multiplied[i]) return DecimalText(coefficient);
    return Equals(Product(coefficient, k[i]), coefficient * k[i]);
  };
  const auto products = [&](std::int64_t p, std::int64_t q) {
    return part(0, p) + " et " + part(1, q);
  };
  const std::vector<std::int64_t> numbers = {ex.a1, k[0], ex.a1 * k[0], ex.a2, k[1], ex.a2 * k[1],
                                             ex.b1, k[0], ex.b1 * k[0], ex.b2, k[1], ex.b2 * k[1]};
  const std::string neither = ", ni égaux ni opposés";
  const std::string both = "les coefficients de x deviennent " + products(ex.a1, ex.a2) +
                           ", ceux de y " + products(ex.b1, ex.b2);
  // Each equation multiplied by its own coefficient of one unknown: what the
  // answer shows, whatever was meant by it.
  for (const bool onX : {true, false}) {
    const std::int64_t p = onX ? ex.a1 : ex.b1;
    const std::int64_t q = onX ? ex.a2 : ex.b2;
    if (multiplied[0] && multiplied[1] && std::llabs(k[0]) == std::llabs(p) &&
        std::llabs(k[1]) == std::llabs(q) && std::llabs(p) != std::llabs(q)) {
      const char* u = onX ? "x" : "y";
      const bool exactly = k[0] == p && k[1] == q;
      return Make(Kind::MultipliersSwapped,
                  note + "Vous multipliez chaque équation par son propre coefficient de " + u +
                      (exactly ? "" : ", au signe près") + "\u00A0: " + both + neither +
                      ". Pour annuler " + u +
                      ", multipliez chaque équation par le coefficient de " + u + " de l'autre.",
                  numbers);
    }
  }
  std::string advice;
  const bool xReady = std::llabs(ex.a1) == std::llabs(ex.a2);
  const bool yReady = std::llabs(ex.b1) == std::llabs(ex.b2);
  if (xReady || yReady) {
    const bool onX = xReady;
    advice = std::string("Au départ, les coefficients de ") + (onX ? "x" : "y") + " sont déjà " +
             ((onX ? ex.a1 == ex.a2 : ex.b1 == ex.b2) ? "égaux" : "opposés") +
             "\u00A0: ne multipliez aucune équation, ou multipliez-les toutes les deux par le même "
             "nombre.";
  } else {
    advice = "Cherchez un multiple commun des deux coefficients de x (" +
             DecimalText(std::llabs(ex.a1)) + " et " + DecimalText(std::llabs(ex.a2)) +
             ") ou de y (" + DecimalText(std::llabs(ex.b1)) + " et " +
             DecimalText(std::llabs(ex.b2)) + ").";
    if (multiplied[0] && multiplied[1] && std::llabs(k[0]) == std::llabs(k[1])) {
      advice =
          "Le même multiplicateur pour les deux équations ne change rien\u00A0: cherchez un "
          "multiple commun des deux coefficients de x (" +
          DecimalText(std::llabs(ex.a1)) + " et " + DecimalText(std::llabs(ex.a2)) + ") ou de y (" +
          DecimalText(std::llabs(ex.b1)) + " et " + DecimalText(std::llabs(ex.b2)) + ").";
    }
  }
  // One multiplier typed is "ce multiplicateur", not "ces".
  const bool one = multiplied[0] != multiplied[1];
  return Make(Kind::NoCancellation,
              note + (one ? "Avec ce multiplicateur, " : "Avec ces multiplicateurs, ") + both +
                  neither + "\u00A0: aucune inconnue ne disparaît. " + advice,
              numbers);
}

// --- The rewritten equations -----------------------------------------------------

namespace {

Equation Times(std::int64_t k, const Equation& eq) {
  return {k * eq.a, k * eq.b, k * eq.c};
}

}  // namespace

Diagnosis RewriteDiagnosis(const Exercise& ex, int which, const std::string& typed) {
  const int index = which - 1;
  const std::int64_t k = which == 1 ? ex.k1 : ex.k2;
  const std::int64_t otherK = which == 1 ? ex.k2 : ex.k1;
  const Equation own = EquationOf(ex, index);
  const Equation other = EquationOf(ex, 1 - index);
  const Equation expected = Rewritten(ex, which);
  const std::string ordinal = Ordinal(index);
  const std::string otherOrdinal = Ordinal(1 - index);
  if (EquationMatches(typed, expected.a, expected.b, expected.c)) {
    return Make(Kind::Correct, "Cette équation est juste.");
  }
  if (Blank(typed)) {
    return Make(Kind::Empty, EmptyBox(typed) + "\u00A0: écrivez la " + ordinal + " équation" +
                                 (k == 1 ? "" : " multipliée par " + DecimalText(k)) +
                                 ", sans espace, sous la forme ax+by=c.");
  }
  const std::optional<reading::EquationReading> read = reading::ReadEquation(typed);
  if (!read) {
    return Make(Kind::NotAnEquation,
                Quote(typed) +
                    " n'est pas une équation de la forme ax+by=c\u00A0: écrivez le terme en x, le "
                    "terme en y, le signe = puis le second membre, sans espace.");
  }
  const Equation t{read->a, read->b, read->c};
  const std::string q = Quote(typed);
  const std::string note = SpacesNote(read->notation);
  if (t == expected) {
    std::vector<Reason> reasons;
    Notation notation = read->notation;
    const bool plusFirst = notation.explicitPlus;
    notation.explicitPlus = false;
    AddNotationReasons(typed, notation, {"équation", false, ""}, reasons);
    if (plusFirst)
      reasons.push_back({Kind::FormNotation, "le premier terme s'écrit ici sans + devant"});
    return RightButForm(typed, EquationText(expected.a, expected.b, expected.c), reasons,
                        {t.a, t.b, t.c}, {"équation", false, ""});
  }
  if (k != 1 && t == own) {
    return Make(Kind::OriginalEquation,
                q + " est la " + ordinal +
                    " équation telle qu'elle est écrite\u00A0: vous avez choisi "
                    "de la multiplier par " +
                    DecimalText(k) + ", multipliez chacun de ses termes et son second membre." +
                    note,
                {k});
  }
  if (t == other || t == Times(otherK, other)) {
    return Make(Kind::OtherEquation, q + " vient de la " + otherOrdinal +
                                         " équation\u00A0; la question porte sur la " + ordinal +
                                         "." + note);
  }
  if (k != 1 && t == Equation{k * own.a, k * own.b, own.c}) {
    return Make(Kind::RightSideNotMultiplied,
                "Dans " + q + ", les coefficients de x et de y sont bien multipliés par " +
                    DecimalText(k) + ", mais pas le second membre " + DecimalText(own.c) +
                    "\u00A0: il doit l'être aussi." + note,
                {k, own.c});
  }
  if (k != 1) {
    const bool xLeft = t == Equation{own.a, k * own.b, k * own.c};
    const bool yLeft = t == Equation{k * own.a, own.b, k * own.c};
    const bool bothLeft = t == Equation{own.a, own.b, k * own.c};
    if (xLeft || yLeft || bothLeft) {
      std::string terms;
      std::vector<std::int64_t> numbers;
      if (xLeft) {
        terms = "le terme " + TermText(own.a, 'x') + " n'a pas été multiplié";
        numbers = {own.a, k};
      } else if (yLeft) {
        terms = "le terme " + TermText(own.b, 'y') + " n'a pas été multiplié";
        numbers = {own.b, k};
      } else {
        terms = "les termes en x et en y n'ont pas été multipliés";
        numbers = {own.a, own.b, k};
      }
      return Make(Kind::TermNotMultiplied,
                  "Dans " + q + ", " + terms + " par " + DecimalText(k) +
                      "\u00A0: chaque terme doit l'être, comme le second membre." + note,
                  numbers);
    }
  }
  if (otherK != k && t == Times(otherK, own)) {
    return Make(Kind::OtherMultiplier,
                q + " est la " + ordinal + " équation multipliée par " + DecimalText(otherK) +
                    ", le multiplicateur de la " + otherOrdinal + "\u00A0; " +
                    (k == 1 ? "vous n'avez pas choisi de multiplier la " + ordinal +
                                  "\u00A0: recopiez-la telle quelle."
                            : "vous avez choisi de multiplier la " + ordinal + " par " +
                                  DecimalText(k) + ".") +
                    note,
                {otherK, k});
  }
  // A multiple of the equation by a number nobody chose (the opposite of the
  // multiplier among them, which is a sign lost everywhere).
  if (own.a != 0 && t.a % own.a == 0) {
    const std::int64_t m = t.a / own.a;
    if (m != k && t == Times(m, own)) {
      const std::string chosen =
          k == 1 ? "cette équation n'est pas multipliée, recopiez-la telle quelle."
                 : "vous avez choisi de la multiplier par " + DecimalText(k) + ".";
      return Make(Kind::WrongMultiplier,
                  q + " est la " + ordinal + " équation multipliée par " + DecimalText(m) +
                      "\u00A0; " + chosen + note,
                  {m, k});
    }
  }
  const std::int64_t typedParts[3] = {t.a, t.b, t.c};
  const std::int64_t expectedParts[3] = {expected.a, expected.b, expected.c};
  const std::int64_t ownParts[3] = {own.a, own.b, own.c};
  static const char* const kPartNames[3] = {"le coefficient de x", "le coefficient de y",
                                            "le second membre"};
  int signsWrong = 0;
  int valuesWrong = 0;
  int wrongPart = 0;
  std::string signParts;
  std::string signRules;
  std::vector<std::int64_t> signNumbers;
  for (int i = 0; i < 3; ++i) {
    if (typedParts[i] == expectedParts[i]) continue;
    wrongPart = i;
    if (typedParts[i] == -expectedParts[i]) {
      if (signsWrong > 0) {
        signParts += " et ";
        signRules += "\u00A0; ";
      }
      signParts += kPartNames[i];
      signRules += wording::SignRule(k, ownParts[i], "le produit");
      signNumbers.push_back(typedParts[i]);
      ++signsWrong;
    } else {
      ++valuesWrong;
    }
  }
  if (valuesWrong == 0 && signsWrong > 0) {
    // The rule of signs with the numbers of this product, not in general.
    const std::string rule =
        k == 1 ? "\u00A0: recopiez chaque terme avec son signe." : "\u00A0: " + signRules + ".";
    return Make(Kind::SignError,
                "Dans " + q + ", " + signParts + (signsWrong > 1 ? " n'ont" : " n'a") +
                    " pas le bon signe" + rule + note,
                signNumbers);
  }
  if (valuesWrong == 1 && signsWrong == 0) {
    const std::string redo =
        k == 1 ? "\u00A0: recopiez-le depuis l'équation du système."
               : "\u00A0: refaites le produit " + Product(k, ownParts[wrongPart]) + ".";
    return Make(Kind::ArithmeticError,
                "Dans " + q + ", " + kPartNames[wrongPart] + " n'est pas juste" + redo + note,
                {k, ownParts[wrongPart]});
  }
  if (k == 1) {
    return Make(Kind::Unrecognised, q + " n'est pas la " + ordinal +
                                        " équation\u00A0: elle n'est pas multipliée, "
                                        "recopiez-la telle quelle." +
                                        note);
  }
  return Make(Kind::Unrecognised,
              q + " n'est pas la " + ordinal + " équation multipliée par " + DecimalText(k) +
                  "\u00A0: multipliez chaque terme et le second membre par " + DecimalText(k) +
                  ", puis écrivez l'équation sans espace." + note,
              {k});
}

// --- Subtracting or adding -------------------------------------------------------

Diagnosis OperationDiagnosis(const Exercise& ex, const std::vector<std::string>& typed) {
  const bool subtract = TypedAt(typed, 0) == "0";
  if (subtract ? CanSubtract(ex) : CanAdd(ex)) {
    return Make(Kind::Correct, "Cette opération annule bien une inconnue.");
  }
  const Equation first = Rewritten(ex, 1);
  const Equation second = Rewritten(ex, 2);
  const std::int64_t s = subtract ? -1 : 1;
  const std::int64_t x = first.a + s * second.a;
  const std::int64_t y = first.b + s * second.b;
  return Make(Kind::WrongOperation,
              std::string(subtract ? "En soustrayant" : "En additionnant") +
                  ", les coefficients de x donnent " +
                  Equals(Operation(first.a, !subtract, second.a), x) + " et ceux de y " +
                  Equals(Operation(first.b, !subtract, second.b), y) +
                  "\u00A0: aucun n'est nul, aucune inconnue ne disparaît. Des coefficients égaux "
                  "s'annulent en soustrayant, des coefficients opposés en additionnant.",
              {x, y});
}

}  // namespace exercise::diagnosing
