// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "feedback/diagnosis.h"

#include "diagnosis_parts.h"
#include "exercise/conversion.h"
#include "exercise/texts.h"
#include "feedback/hints.h"
#include "feedback/reading.h"
#include "wording.h"

namespace exercise {

using diagnosing::Blank;
using diagnosing::Capitalised;
using diagnosing::EmptyBox;
using diagnosing::IsPlainInteger;
using diagnosing::Kind;
using diagnosing::Make;
using diagnosing::TypedAt;
using wording::Equals;
using wording::Factor;
using wording::Quote;

const char* DiagnosisKindName(DiagnosisKind kind) {
  switch (kind) {
    case Kind::Correct:
      return "réponse juste";
    case Kind::Empty:
      return "case vide";
    case Kind::Unrecognised:
      return "erreur non reconnue";
    case Kind::ArithmeticError:
      return "erreur de calcul";
    case Kind::SignError:
      return "erreur de signe";
    case Kind::FormSpaces:
      return "forme\u00A0: espaces";
    case Kind::FormTrailingSpace:
      return "forme\u00A0: espace final";
    case Kind::FormMissingPlus:
      return "forme\u00A0: signe + manquant";
    case Kind::FormZeroWithoutPlus:
      return "forme\u00A0: 0 sans +";
    case Kind::FormExtraPlus:
      return "forme\u00A0: signe + en trop";
    case Kind::FormDivisorParentheses:
      return "forme\u00A0: parenthèses du diviseur";
    case Kind::FormDivisionSign:
      return "forme\u00A0: signe de division";
    case Kind::FormCoupleSeparator:
      return "forme\u00A0: séparateur du couple";
    case Kind::FormCoupleParentheses:
      return "forme\u00A0: parenthèses du couple";
    case Kind::FormTermsOrder:
      return "forme\u00A0: ordre des termes";
    case Kind::FormNotation:
      return "forme\u00A0: écriture";
    case Kind::ZeroMultiplier:
      return "multiplicateur nul";
    case Kind::NothingMultiplied:
      return "aucune équation multipliée";
    case Kind::MultipliersSwapped:
      return "multiplicateurs inversés";
    case Kind::NoCancellation:
      return "aucune inconnue annulée";
    case Kind::OriginalEquation:
      return "équation non multipliée";
    case Kind::OtherEquation:
      return "autre équation";
    case Kind::RightSideNotMultiplied:
      return "second membre non multiplié";
    case Kind::TermNotMultiplied:
      return "terme non multiplié";
    case Kind::OtherMultiplier:
      return "multiplicateur de l'autre équation";
    case Kind::WrongMultiplier:
      return "autre multiplicateur";
    case Kind::NotAnEquation:
      return "pas une équation";
    case Kind::WrongOperation:
      return "opération sans annulation";
    case Kind::SubtractedNegative:
      return "soustraction d'un négatif";
    case Kind::AddedInsteadOfSubtracting:
      return "addition au lieu de soustraction";
    case Kind::SubtractedInsteadOfAdding:
      return "soustraction au lieu d'addition";
    case Kind::WrongBoxes:
      return "nombres dans d'autres cases";
    case Kind::DivisionSwapped:
      return "division inversée";
    case Kind::ValueInsteadOfDivision:
      return "valeur au lieu de la division";
    case Kind::WrongDivisor:
      return "mauvais diviseur";
    case Kind::WrongDividend:
      return "mauvais dividende";
    case Kind::EquivalentDivision:
      return "division équivalente";
    case Kind::NotADivision:
      return "pas une division";
    case Kind::DivisionInsteadOfValue:
      return "division au lieu de la valeur";
    case Kind::OtherUnknownValue:
      return "valeur de l'autre inconnue";
    case Kind::NotANumber:
      return "pas un nombre";
    case Kind::ValueNotMultiplied:
      return "valeur non multipliée";
    case Kind::WrongTerm:
      return "mauvais terme";
    case Kind::SumIncomplete:
      return "somme incomplète";
    case Kind::StepSkipped:
      return "étape sautée";
    case Kind::CoupleSwapped:
      return "x et y inversés";
    case Kind::WrongValueInCouple:
      return "valeur fausse dans le couple";
    case Kind::NotACouple:
      return "pas un couple";
    case Kind::ConversionEmpty:
      return "nombre\u00A0: case vide";
    case Kind::ConversionDecimal:
      return "nombre\u00A0: décimal";
    case Kind::ConversionSpace:
      return "nombre\u00A0: espace";
    case Kind::ConversionFraction:
      return "nombre\u00A0: fraction";
    case Kind::ConversionTooLarge:
      return "nombre\u00A0: trop grand";
    case Kind::ConversionNotInteger:
      return "nombre\u00A0: pas un entier";
    case Kind::InexactDivision:
      return "calculette\u00A0: division non exacte";
    case Kind::DivisionByZero:
      return "calculette\u00A0: division par zéro";
    case Kind::NoOperator:
      return "calculette\u00A0: pas d'opération";
  }
  return "";
}

std::vector<std::string> MultiplierAnswer(bool firstMultiplied, const std::string& first,
                                          bool secondMultiplied, const std::string& second) {
  return {first, second, firstMultiplied ? "1" : "0", secondMultiplied ? "1" : "0"};
}

Diagnosis Diagnose(const Exercise& ex, Row row, int equationIndex,
                   const std::vector<std::string>& typed, const Told& told) {
  const std::string text = TypedAt(typed, 0);
  Diagnosis d;
  switch (row) {
    case Row::None:
    case Row::Equation:
      // Nothing is refused here; the method of the step still helps.
      d = Make(Kind::Unrecognised, Hint(ex, row, equationIndex, 1));
      break;
    case Row::Multipliers:
      d = diagnosing::MultipliersDiagnosis(ex, typed);
      break;
    case Row::FirstEquation:
      d = diagnosing::RewriteDiagnosis(ex, 1, text);
      break;
    case Row::SecondEquation:
      d = diagnosing::RewriteDiagnosis(ex, 2, text);
      break;
    case Row::Operation:
      d = diagnosing::OperationDiagnosis(ex, typed);
      break;
    case Row::Column:
      d = diagnosing::ColumnDiagnosis(ex, typed, told);
      break;
    case Row::Division:
      d = diagnosing::DivisionDiagnosis(diagnosing::FirstDivision(ex), text);
      break;
    case Row::Value: {
      d = diagnosing::ValueDiagnosis(diagnosing::FirstDivision(ex), ex.yRemains ? ex.xsol : ex.ysol,
                                     false, text);
      break;
    }
    case Row::Transpose:
      d = diagnosing::TransposeDiagnosis(ex, equationIndex, text);
      break;
    case Row::Sum:
      d = diagnosing::SumDiagnosis(ex, equationIndex, text);
      break;
    case Row::SecondDivision:
      d = diagnosing::DivisionDiagnosis(diagnosing::SecondDivision(ex, equationIndex), text);
      break;
    case Row::SecondValue:
      d = diagnosing::ValueDiagnosis(diagnosing::SecondDivision(ex, equationIndex),
                                     ex.yRemains ? ex.ysol : ex.xsol, true, text);
      break;
    case Row::Couple:
      d = diagnosing::CoupleDiagnosis(ex, text);
      break;
  }
  if (d.text.empty()) d.text = Hint(ex, row, equationIndex, 1);
  d.text = Capitalised(d.text);
  return d;
}

Diagnosis DiagnoseConversion(const std::string& typed) {
  const reading::Compact compact = reading::Compacted(typed);
  const std::string& c = compact.text;
  const std::string q = Quote(typed);
  const std::string example = "par exemple 3 ou -2";
  if (c.empty()) {
    return Make(Kind::ConversionEmpty,
                EmptyBox(typed) + "\u00A0: écrivez un nombre entier, " + example + ".");
  }
  try {
    StrToInt(typed);
    return Make(Kind::Correct, q + " est bien un nombre entier.");
  } catch (const ConversionError&) {
  }
  const std::optional<reading::Number> number = reading::ReadNumber(typed);
  const std::size_t decimalMark = c.find_first_of(",.");
  if (decimalMark != std::string::npos && decimalMark > 0 && decimalMark + 1 < c.size()) {
    const std::string mark = c[decimalMark] == ',' ? "la virgule" : "le point";
    if (number && number->notation.decimalZero) {
      return Make(Kind::ConversionDecimal,
                  q + " vaut bien " + DecimalText(number->value) +
                      ", mais un nombre entier s'écrit ici sans " +
                      (c[decimalMark] == ',' ? "virgule" : "point") + "\u00A0: écrivez " +
                      Quote(DecimalText(number->value)) + ".",
                  {number->value});
    }
    return Make(Kind::ConversionDecimal, q + " n'est pas un nombre entier\u00A0: " + mark +
                                             " n'a pas sa place ici. Écrivez un nombre entier, " +
                                             example + ".");
  }
  if (c.find('/') != std::string::npos) {
    return Make(Kind::ConversionFraction,
                q + " est une fraction\u00A0: il faut ici un nombre entier, " + example + ".");
  }
  if (compact.notation.typographicMinus) {
    return Make(Kind::ConversionNotInteger,
                q + " n'est pas lu comme un nombre\u00A0: le signe moins se tape avec la touche - "
                    "du clavier.");
  }
  if (IsPlainInteger(c) && compact.notation.spaces) {
    if (compact.notation.onlyTrailing) {
      return Make(Kind::ConversionSpace, q + " est suivi d'un espace\u00A0: effacez-le, un nombre "
                                             "entier s'écrit ici sans espace.");
    }
    // Spaces at both ends (one at the start alone is read as the number) do
    // not show in the quote: they are named instead.
    const diagnosing::SpacesPlace place = diagnosing::SpacesOf(typed);
    if (!place.inside) {
      return Make(Kind::ConversionSpace,
                  q +
                      (place.trailing > 0 ? " est entouré d'espaces\u00A0: "
                                          : " est précédé d'un espace\u00A0: ") +
                      diagnosing::EraseEndSpaces(place) + ".");
    }
    return Make(Kind::ConversionSpace,
                q + " contient un espace\u00A0: un nombre entier s'écrit ici sans espace entre ses "
                    "chiffres ni après eux.");
  }
  if (IsPlainInteger(c)) {
    return Make(Kind::ConversionTooLarge,
                q + " est trop grand\u00A0: un nombre entier s'écrit ici entre -2147483648 et "
                    "2147483647.");
  }
  if (const std::optional<std::int64_t> word = diagnosing::NumberWord(typed)) {
    return Make(Kind::ConversionNotInteger, diagnosing::InDigits(typed, *word), {*word});
  }
  if (c == "+" || c == "-") {
    return Make(Kind::ConversionNotInteger,
                q + " est un signe seul\u00A0: écrivez le nombre juste après le signe.");
  }
  return Make(Kind::ConversionNotInteger,
              q +
                  " n'est pas un nombre entier\u00A0: un nombre entier s'écrit avec des chiffres "
                  "seulement, précédés au besoin du signe -, " +
                  example + ".");
}

std::optional<Diagnosis> CalculatorRemark(const std::string& op, std::int64_t a, std::int64_t b) {
  if (op != "+" && op != "-" && op != "x" && op != ":") {
    return Make(Kind::NoOperator,
                "Aucune opération n'est choisie\u00A0: appuyez sur +, -, x ou\u00A0: avant "
                "d'appuyer sur =.");
  }
  if (op != ":") return std::nullopt;
  // Held together like every calculation the panel writes (see wording::kNbsp).
  const std::string division = DecimalText(a) + wording::kNbsp + ":" + wording::kNbsp + Factor(b);
  if (b == 0) {
    return Make(
        Kind::DivisionByZero,
        "La division " + division + " n'a pas de résultat\u00A0: on ne peut pas diviser par zéro.",
        {a, b});
  }
  // a : -1 is exact, and the only quotient that could leave 64 bits.
  if (b == -1 || a % b == 0) return std::nullopt;
  const std::int64_t quotient = a / b;
  const std::int64_t remainder = a % b;
  return Make(
      Kind::InexactDivision,
      Equals(division, quotient) + ", reste " + DecimalText(remainder) +
          "\u00A0: la division ne tombe pas juste, et la calculette n'affiche que le quotient "
          "entier.",
      {a, b, quotient, remainder});
}

}  // namespace exercise