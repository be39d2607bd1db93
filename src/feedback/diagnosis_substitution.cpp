// The substitution: the term that changes side, the sum, and the couple.
#include "feedback/diagnosis_parts.h"

#include "exercise/steps.h"
#include "exercise/texts.h"
#include "feedback/reading.h"
#include "feedback/wording.h"

namespace exercise::diagnosing {

using reading::Notation;
using wording::AddSigned;
using wording::Factor;
using wording::Letter;
using wording::OneUnknownEquation;
using wording::Operation;
using wording::Ordinal;
using wording::Product;
using wording::Quote;

// --- The term that changes side and the sum ----------------------------------------

Diagnosis TransposeDiagnosis(const Exercise& ex, int index, const std::string& typed) {
  const Substitution s = SubstitutionOf(ex, index);
  const std::string expected = TransposeAnswer(ex, index);
  const std::string known = Letter(ex.yRemains);
  const std::string sought = Letter(!ex.yRemains);
  const std::int64_t term = s.K * s.V;  // on the left, with its sign
  const std::int64_t moved = -term;     // once on the right
  if (typed == expected) return Make(Kind::Correct, "Ce terme est juste.");
  if (Blank(typed)) {
    return Make(Kind::Empty,
                EmptyBox(typed) + " : écrivez le terme qui change de côté, avec son signe + ou -.");
  }
  const std::string q = Quote(typed);
  const std::optional<reading::Number> read = reading::ReadNumber(typed);
  if (!read) {
    return Make(Kind::NotANumber,
                q + " n'est pas un nombre : écrivez le terme qui passe de l'autre côté du signe "
                    "=, un nombre avec son signe + ou -.");
  }
  const std::int64_t v = read->value;
  const std::string note = SpacesNote(read->notation);
  if (v == moved) {
    return NumberForm(typed, expected, *read, {"réponse", false, "le terme qui change de côté"});
  }
  if (v == term) {
    return Make(Kind::SignError,
                q + " est le terme " + Product(s.K, s.V) +
                    " avec son signe de départ ; en passant de l'autre côté du signe =, un terme "
                    "change de signe." +
                    note,
                {s.K, s.V});
  }
  if (v == s.V || v == -s.V) {
    return Make(Kind::ValueNotMultiplied,
                q + " ne tient compte que de la valeur de " + known +
                    " ; le terme qui change de côté est " + Product(s.K, s.V) +
                    ", le coefficient de " + known + " multiplié par sa valeur." + note,
                {s.K, s.V});
  }
  // A coefficient 1 is not written: a 1 typed here is no coefficient taken alone.
  if ((v == s.K || v == -s.K) && s.K != 1 && s.K != -1) {
    return Make(Kind::ValueNotMultiplied,
                q + " n'est que le coefficient de " + known +
                    " ; le terme qui change de côté est ce coefficient multiplié par la valeur "
                    "de " +
                    known + ", " + DecimalText(s.V) + "." + note,
                {s.K, s.V});
  }
  if (v == s.equation.c || v == -s.equation.c) {
    return Make(Kind::WrongTerm,
                q + " est le second membre ; c'est le terme de " + known +
                    ", devenu un nombre, qui passe de l'autre côté du signe =." + note,
                {s.equation.c});
  }
  if (v == s.U * s.W || v == -s.U * s.W) {
    return Make(Kind::WrongTerm,
                q + " correspond au terme de " + sought +
                    ", qui reste à sa place ; c'est le terme de " + known + " qui change de côté." +
                    note,
                {s.U * s.W});
  }
  return Make(Kind::ArithmeticError,
              q + " ne convient pas : calculez le terme de " + known + ", " + Product(s.K, s.V) +
                  ", puis changez son signe." + note,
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
                                 " : écrivez la somme du second membre et du terme "
                                 "qui a changé de côté.");
  }
  const std::string q = Quote(typed);
  const std::optional<reading::Number> read = reading::ReadNumber(typed);
  if (!read) {
    return Make(Kind::NotANumber, q + " n'est pas un nombre : écrivez le résultat de " +
                                      AddSigned(c, moved) + ", un seul nombre.");
  }
  const std::int64_t v = read->value;
  const std::string note = SpacesNote(read->notation);
  if (v == sum) return NumberForm(typed, expected, *read, {"réponse", false, ""});
  if (moved != 0 && v == c - moved) {
    return Make(Kind::SignError,
                q + " vient de " + AddSigned(c, -moved) +
                    " : le terme qui passe de l'autre côté change de signe, c'est " +
                    TransposeAnswer(ex, index) + " qu'il faut ajouter." + note,
                {v});
  }
  if (sum != 0 && v == -sum) {
    return Make(Kind::SignError,
                q + " n'a pas le bon signe : reprenez " + AddSigned(c, moved) + "." + note, {v});
  }
  if (c != 0 && v == moved) {
    return Make(Kind::SumIncomplete,
                q + " n'est que le terme qui a changé de côté : ajoutez-le au second membre " +
                    DecimalText(c) + "." + note,
                {c});
  }
  if (moved != 0 && v == c) {
    return Make(Kind::SumIncomplete,
                q + " est le second membre seul : ajoutez-lui le terme qui a changé de côté, " +
                    TransposeAnswer(ex, index) + "." + note,
                {moved});
  }
  if (v == s.W) {
    return Make(Kind::StepSkipped,
                q + " est la valeur de " + sought +
                    " : elle viendra deux lignes plus bas. Écrivez d'abord ici la somme du second "
                    "membre et du terme qui a changé de côté." +
                    note,
                {s.W});
  }
  return Make(Kind::ArithmeticError,
              q + " n'est pas le résultat de " + AddSigned(c, moved) +
                  " : refaites le calcul (la calculette peut vous aider)." + note,
              {v});
}

// --- The couple --------------------------------------------------------------------------

Diagnosis CoupleDiagnosis(const Exercise& ex, const std::string& typed) {
  const std::string expected = CoupleText(ex);
  if (typed == expected) return Make(Kind::Correct, "Ce couple est juste.");
  if (Blank(typed)) {
    return Make(Kind::Empty, EmptyBox(typed) +
                                 " : écrivez le couple solution, la valeur de x "
                                 "puis celle de y, entre parenthèses.");
  }
  const std::string q = Quote(typed);
  const std::optional<reading::CoupleReading> read = reading::ReadCouple(typed);
  if (!read) {
    return Make(Kind::NotACouple,
                q + " n'est pas écrit comme un couple : entre parenthèses, la valeur de x puis "
                    "celle de y, séparées par un point-virgule, sans espace.");
  }
  const std::string note = SpacesNote(read->notation);
  const std::int64_t x = read->x;
  const std::int64_t y = read->y;
  if (x == ex.xsol && y == ex.ysol) {
    const Answer answer{"couple", true, ""};
    std::vector<Reason> reasons;
    Notation notation = read->notation;
    if (notation.spaces) {
      AddNotationReasons(Notation{notation.spaces, notation.onlyTrailing}, answer, reasons);
    }
    notation.spaces = false;
    if (read->comma) {
      reasons.push_back(
          {Kind::FormCoupleSeparator, "ses deux valeurs se séparent par un point-virgule"});
    }
    if (read->withoutParentheses) {
      reasons.push_back({Kind::FormCoupleParentheses, "un couple s'écrit entre parenthèses"});
    }
    if (notation.explicitPlus) {
      reasons.push_back({Kind::FormNotation, "un nombre positif s'écrit sans le signe +"});
      notation.explicitPlus = false;
    }
    AddNotationReasons(notation, answer, reasons);
    return RightButForm(typed, expected, reasons, {x, y}, answer);
  }
  if (x == ex.ysol && y == ex.xsol) {
    return Make(Kind::CoupleSwapped,
                "Dans " + q +
                    ", les valeurs sont inversées : un couple donne d'abord la valeur "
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
                    " n'est pas celle que vous avez trouvée plus haut : relisez la ligne " + wrong +
                    "=." + note,
                {value});
  }
  return Make(Kind::WrongValueInCouple,
              "Dans " + q +
                  ", aucune des deux valeurs n'est celle que vous avez trouvée : "
                  "relisez vos lignes x= et y=, et écrivez la valeur de x d'abord." +
                  note,
              {x, y});
}

}  // namespace exercise::diagnosing
