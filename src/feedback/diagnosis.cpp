#include "feedback/diagnosis.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "exercise/conversion.h"
#include "feedback/hints.h"
#include "feedback/reading.h"
#include "exercise/steps.h"
#include "exercise/strategy.h"
#include "exercise/texts.h"
#include "feedback/wording.h"

namespace exercise {

namespace {

using reading::Notation;
using wording::AddSigned;
using wording::Factor;
using wording::Letter;
using wording::OneUnknownEquation;
using wording::Operation;
using wording::Ordinal;
using wording::Product;
using wording::Quote;

using Kind = DiagnosisKind;

Diagnosis Make(Kind kind, std::string text, std::vector<std::int64_t> numbers = {}, int field = 0) {
  Diagnosis d;
  d.kind = kind;
  d.text = std::move(text);
  d.numbers = std::move(numbers);
  d.field = field;
  return d;
}

std::string TypedAt(const std::vector<std::string>& typed, std::size_t i) {
  return i < typed.size() ? typed[i] : std::string();
}

bool Blank(const std::string& text) {
  return reading::Compacted(text).text.empty();
}

// The words a box that holds nothing gets, before what to write in it.
std::string EmptyBox(const std::string& text) {
  return text.empty() ? "La case est vide" : "La case ne contient que des espaces";
}

std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

bool MultiplyFits(std::int64_t a, std::int64_t b, std::int64_t& product) {
  return !__builtin_mul_overflow(a, b, &product);
}

// --- A right value in a refused form ---------------------------------------------

// One reason the writing is refused, with the kind it gives when it comes first.
struct Reason {
  Kind kind;
  std::string words;
};

// What a right answer is called and how its reasons refer to it.
struct Answer {
  const char* noun;        // "réponse", "équation", "division", "couple"
  bool masculine;          // "il s'écrit" or "elle s'écrit"
  std::string signedWhat;  // what always carries its sign ("le coefficient de y"), or empty
};

void AddNotationReasons(const Notation& n, const Answer& answer, std::vector<Reason>& reasons) {
  const std::string pronoun = answer.masculine ? "il" : "elle";
  if (n.spaces) {
    if (n.onlyTrailing) {
      reasons.push_back({Kind::FormTrailingSpace, pronoun + " est suivi" +
                                                      (answer.masculine ? "" : "e") +
                                                      " d'un espace, qu'il faut effacer"});
    } else {
      reasons.push_back({Kind::FormSpaces, pronoun + " s'écrit sans espace"});
    }
  }
  if (n.reordered) {
    reasons.push_back({Kind::FormTermsOrder, "le terme en x s'écrit en premier, puis celui en y"});
  }
  if (n.uppercase) {
    reasons.push_back({Kind::FormNotation, "les inconnues s'écrivent en minuscules, x et y"});
  }
  if (n.typographicMinus) {
    reasons.push_back({Kind::FormNotation, "le signe moins se tape avec la touche - du clavier"});
  }
  if (n.doubleSign) {
    reasons.push_back({Kind::FormNotation,
                       "deux signes de suite s'écrivent en un seul (« +- » "
                       "devient « - »)"});
  }
  if (n.leadingZero) {
    reasons.push_back({Kind::FormNotation, "un nombre s'écrit sans zéro inutile devant"});
  }
  if (n.decimalZero) {
    reasons.push_back({Kind::FormNotation, "un nombre entier s'écrit sans partie décimale"});
  }
  if (n.letter) {
    reasons.push_back(
        {Kind::FormNotation, "on écrit seulement le nombre, sans la lettre de l'inconnue"});
  }
  if (n.equalsSign) {
    reasons.push_back({Kind::FormNotation, "on écrit seulement le nombre, sans le signe ="});
  }
  if (n.parentheses) {
    reasons.push_back({Kind::FormNotation, "le nombre s'écrit ici sans parenthèses"});
  }
  // "x" and "1x" are both accepted: a coefficient 1 is never a reason.
  if (n.plusRightSide) {
    reasons.push_back({Kind::FormNotation, "le second membre s'écrit sans + devant"});
  }
  if (n.multiplySign) {
    reasons.push_back({Kind::FormNotation,
                       "le coefficient s'écrit collé à sa lettre, sans signe de multiplication"});
  }
  if (n.labels) {
    reasons.push_back({Kind::FormNotation, "on n'écrit que les valeurs, sans « x= » ni « y= »"});
  }
}

// "Votre réponse « 0 » est juste, mais ... : écrivez « +0 »." Every reason
// found is given, the most telling first; the kind is that of the first.
Diagnosis RightButForm(const std::string& typed, const std::string& expected,
                       std::vector<Reason> reasons, std::vector<std::int64_t> numbers,
                       const Answer& answer, int field = 0, const std::string& intro = "") {
  if (reasons.empty()) {
    reasons.push_back({Kind::FormNotation, std::string(answer.masculine ? "il" : "elle") +
                                               " doit s'écrire exactement sous cette forme"});
  }
  std::string words;
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    if (i > 0) words += i + 1 == reasons.size() ? " et " : ", ";
    words += reasons[i].words;
  }
  std::string text = std::string(intro.empty() ? "Votre " : "votre ") + answer.noun + " " +
                     Quote(typed) + " est juste, mais " + words + " : écrivez " + Quote(expected) +
                     ".";
  return Make(reasons.front().kind, intro + text, std::move(numbers), field);
}

// The sign rules of a number whose value is right.
std::vector<Reason> NumberSignReasons(const reading::Number& number, const std::string& expected,
                                      const Answer& answer) {
  std::vector<Reason> reasons;
  const bool wantsPlus = !expected.empty() && expected[0] == '+';
  if (wantsPlus && number.value >= 0 && !number.notation.explicitPlus) {
    if (number.value == 0) {
      reasons.push_back({Kind::FormZeroWithoutPlus,
                         answer.signedWhat + " s'écrit toujours avec un signe, même nul"});
    } else {
      reasons.push_back(
          {Kind::FormMissingPlus, answer.signedWhat + " s'écrit avec son signe, même positif"});
    }
  } else if (!wantsPlus && number.notation.explicitPlus && !number.notation.doubleSign) {
    reasons.push_back({Kind::FormExtraPlus, number.value == 0
                                                ? "0 s'écrit ici sans le signe +"
                                                : "un nombre positif s'écrit ici sans le signe +"});
  }
  return reasons;
}

Diagnosis NumberForm(const std::string& typed, const std::string& expected,
                     const reading::Number& number, const Answer& answer, int field = 0,
                     const std::string& intro = "") {
  std::vector<Reason> reasons;
  Notation notation = number.notation;
  notation.explicitPlus = false;  // judged with the sign rules below
  // Spaces come first: they are the commonest slip and the easiest to mend.
  std::vector<Reason> spaces;
  notation.labels = false;
  AddNotationReasons(notation, answer, spaces);
  if (number.label != 0) {
    spaces.push_back({Kind::FormNotation, std::string("on écrit seulement le nombre, sans « ") +
                                              number.label + "= » devant"});
  }
  std::vector<Reason> sign = NumberSignReasons(number, expected, answer);
  if (!spaces.empty() &&
      (spaces.front().kind == Kind::FormSpaces || spaces.front().kind == Kind::FormTrailingSpace)) {
    reasons.push_back(spaces.front());
    spaces.erase(spaces.begin());
  }
  reasons.insert(reasons.end(), sign.begin(), sign.end());
  reasons.insert(reasons.end(), spaces.begin(), spaces.end());
  return RightButForm(typed, expected, reasons, {number.value}, answer, field, intro);
}

// A sentence added to a wrong answer that also has spaces, so that the next
// try is not refused for its form.
std::string SpacesNote(const Notation& notation) {
  return notation.spaces ? " Écrivez aussi votre réponse sans espace." : "";
}

// --- The multipliers ---------------------------------------------------------

bool IsPlainInteger(const std::string& text) {
  const std::size_t digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (digits == text.size()) return false;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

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
  const std::string without = "tapez seulement le nombre, sans « " + prefix + " » devant. ";
  const bool decimalDigits = !digits.empty() && digits.size() <= 9 &&
                             digits.find_first_not_of("0123456789") == std::string::npos;
  if (decimalDigits && std::stoll(digits) == std::llabs(value)) {
    return "Dans la case du multiplicateur, " + without;
  }
  return Quote(text) + " est lu comme le nombre " + DecimalText(value) +
         " (écrit en base seize après « " + prefix + " ») : " + without;
}

Diagnosis MultipliersDiagnosis(const Exercise& ex, const std::vector<std::string>& typed) {
  const bool multiplied[2] = {TypedAt(typed, 2) == "1", TypedAt(typed, 3) == "1"};
  std::int64_t k[2] = {1, 1};
  std::string note;
  for (int i = 0; i < 2; ++i) {
    const std::string text = TypedAt(typed, static_cast<std::size_t>(i));
    if (!multiplied[i]) {
      // A multiplier typed beside an unticked box counts for nothing.
      if (!Blank(text)) {
        note += std::string("La case « Je multiplie la ") + Ordinal(i) +
                " équation » n'est pas cochée : " + Quote(text) + " n'est pas pris en compte. ";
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
        d.text = EmptyBox(text) + " : écrivez le multiplicateur de la " + Ordinal(i) +
                 " équation, un nombre entier, par exemple 3 ou -2.";
      } else {
        d.text = "Dans " + box + ", " + d.text;
      }
      d.field = i;
      return d;
    }
    note += MultiplierNote(text, k[i]);
  }
  for (int i = 0; i < 2; ++i) {
    if (k[i] == 0) {
      return Make(Kind::ZeroMultiplier,
                  note + "Multiplier la " + Ordinal(i) +
                      " équation par 0 l'efface : 0x+0y=0 ne dit plus rien de x ni de y. "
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
                    " : ni égaux ni opposés, aucune inconnue ne disparaît. Multipliez une des "
                    "deux équations, ou les deux.",
                {ex.a1, ex.a2, ex.b1, ex.b2});
  }
  // Which unknown the pupil aims at. Each equation multiplied by its own
  // coefficient, or one multiplied by the other equation's coefficient (as
  // the method goes), shows it plainly; otherwise the unknown whose products
  // come closest.
  const auto ownCoefficients = [&](std::int64_t p, std::int64_t q) {
    return multiplied[0] && multiplied[1] && std::llabs(k[0]) == std::llabs(p) &&
           std::llabs(k[1]) == std::llabs(q);
  };
  const auto crosswise = [&](std::int64_t p, std::int64_t q) {
    return (multiplied[0] && std::llabs(q) != 1 && std::llabs(k[0]) == std::llabs(q)) ||
           (multiplied[1] && std::llabs(p) != 1 && std::llabs(k[1]) == std::llabs(p));
  };
  const auto evidence = [&](std::int64_t p, std::int64_t q) {
    return ownCoefficients(p, q) ? 2 : crosswise(p, q) ? 1 : 0;
  };
  // How far the products stay from a common multiple of the coefficients (the
  // least one, or their product), relative to it: what a pupil aiming at
  // that unknown tries to reach.
  const auto distance = [&](std::int64_t p, std::int64_t q) {
    const std::int64_t products[2] = {std::llabs(p * k[0]), std::llabs(q * k[1])};
    double best = 1e9;
    if (p == 0 || q == 0) return best;
    const std::int64_t targets[2] = {LeastCommonMultiple(p, q), std::llabs(p * q)};
    for (const std::int64_t target : targets) {
      const std::int64_t gap =
          std::max(std::llabs(products[0] - target), std::llabs(products[1] - target));
      best = std::min(best, static_cast<double>(gap) / static_cast<double>(target));
    }
    return best;
  };
  const int onXEvidence = evidence(ex.a1, ex.a2);
  const int onYEvidence = evidence(ex.b1, ex.b2);
  const bool onX = onXEvidence != onYEvidence ? onXEvidence > onYEvidence
                                              : distance(ex.a1, ex.a2) <= distance(ex.b1, ex.b2);
  const char* u = onX ? "x" : "y";
  const std::int64_t p = onX ? ex.a1 : ex.b1;
  const std::int64_t q = onX ? ex.a2 : ex.b2;
  const auto part = [&](int i, std::int64_t coefficient) {
    if (!multiplied[i]) {
      return DecimalText(coefficient) + " (la " + Ordinal(i) + " équation n'est pas multipliée)";
    }
    return Product(coefficient, k[i]) + " = " + DecimalText(coefficient * k[i]);
  };
  const std::string products = part(0, p) + " et " + part(1, q);
  const std::vector<std::int64_t> numbers = {p, k[0], p * k[0], q, k[1], q * k[1]};
  if (ownCoefficients(p, q)) {
    return Make(Kind::MultipliersSwapped,
                note + "Vous multipliez chaque équation par son propre coefficient de " + u +
                    " : " + products +
                    ", qui ne sont ni égaux ni opposés. Multipliez plutôt chaque équation par le "
                    "coefficient de " +
                    u + " de l'autre équation.",
                numbers);
  }
  const std::string common = "cherchez un multiple commun de " + DecimalText(std::llabs(p)) +
                             " et de " + DecimalText(std::llabs(q)) + ".";
  std::string advice;
  if (std::llabs(p) == std::llabs(q)) {
    advice = std::string("Au départ, les coefficients de ") + u + " sont déjà " +
             (p == q ? "égaux" : "opposés") +
             " : ne multipliez aucune équation, ou multipliez-les toutes les deux par le même "
             "nombre.";
  } else if (multiplied[0] && multiplied[1] && std::llabs(k[0]) == std::llabs(k[1])) {
    advice = "Multiplier les deux équations par le même nombre ne suffit pas : " + common;
  } else {
    advice = Capitalised(common);
  }
  return Make(Kind::NoCancellation,
              note + "Vous semblez viser " + u + ", mais " + products + " : les coefficients de " +
                  u + " ne sont ni égaux ni opposés. " + advice,
              numbers);
}

// --- The rewritten equations -----------------------------------------------------

Equation Times(std::int64_t k, const Equation& eq) {
  return {k * eq.a, k * eq.b, k * eq.c};
}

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
    return Make(Kind::Empty, EmptyBox(typed) + " : écrivez la " + ordinal + " équation" +
                                 (k == 1 ? "" : " multipliée par " + DecimalText(k)) +
                                 ", sans espace, sous la forme ax+by=c.");
  }
  const std::optional<reading::EquationReading> read = reading::ReadEquation(typed);
  if (!read) {
    return Make(Kind::NotAnEquation,
                Quote(typed) +
                    " n'est pas une équation de la forme ax+by=c : écrivez le terme en x, le "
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
    AddNotationReasons(notation, {"équation", false, ""}, reasons);
    if (plusFirst)
      reasons.push_back({Kind::FormNotation, "le premier terme s'écrit sans + devant"});
    return RightButForm(typed, EquationText(expected.a, expected.b, expected.c), reasons,
                        {t.a, t.b, t.c}, {"équation", false, ""});
  }
  if (k != 1 && t == own) {
    return Make(Kind::OriginalEquation,
                q + " est la " + ordinal +
                    " équation telle qu'elle est écrite : vous avez choisi "
                    "de la multiplier par " +
                    DecimalText(k) + ", multipliez chacun de ses termes et son second membre." +
                    note,
                {k});
  }
  if (t == other || t == Times(otherK, other)) {
    return Make(Kind::OtherEquation, q + " vient de la " + otherOrdinal +
                                         " équation ; la question porte sur la " + ordinal + "." +
                                         note);
  }
  if (k != 1 && t == Equation{k * own.a, k * own.b, own.c}) {
    return Make(Kind::RightSideNotMultiplied,
                "Dans " + q + ", les coefficients de x et de y sont bien multipliés par " +
                    DecimalText(k) + ", mais pas le second membre " + DecimalText(own.c) +
                    " : il doit l'être aussi." + note,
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
                      " : chaque terme doit l'être, comme le second membre." + note,
                  numbers);
    }
  }
  if (otherK != k && t == Times(otherK, own)) {
    return Make(Kind::OtherMultiplier,
                q + " est la " + ordinal + " équation multipliée par " + DecimalText(otherK) +
                    ", le multiplicateur de la " + otherOrdinal + " ; " +
                    (k == 1 ? "vous n'avez pas choisi de multiplier la " + ordinal +
                                  " : recopiez-la telle quelle."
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
                  q + " est la " + ordinal + " équation multipliée par " + DecimalText(m) + " ; " +
                      chosen + note,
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
  std::vector<std::int64_t> signNumbers;
  for (int i = 0; i < 3; ++i) {
    if (typedParts[i] == expectedParts[i]) continue;
    wrongPart = i;
    if (typedParts[i] == -expectedParts[i]) {
      if (signsWrong > 0) signParts += " et ";
      signParts += kPartNames[i];
      signNumbers.push_back(typedParts[i]);
      ++signsWrong;
    } else {
      ++valuesWrong;
    }
  }
  if (valuesWrong == 0 && signsWrong > 0) {
    const std::string rule =
        k == 1 ? " : recopiez chaque terme avec son signe."
               : ". Rappelez-vous : un produit de deux nombres de même signe est positif, de "
                 "signes contraires négatif.";
    return Make(Kind::SignError,
                "Dans " + q + ", " + signParts + (signsWrong > 1 ? " n'ont" : " n'a") +
                    " pas le bon signe" + rule + note,
                signNumbers);
  }
  if (valuesWrong == 1 && signsWrong == 0) {
    const std::string redo =
        k == 1 ? " : recopiez-le depuis l'équation du système."
               : " : refaites le produit " + Product(k, ownParts[wrongPart]) + ".";
    return Make(Kind::ArithmeticError,
                "Dans " + q + ", " + kPartNames[wrongPart] + " n'est pas juste" + redo + note,
                {k, ownParts[wrongPart]});
  }
  if (k == 1) {
    return Make(Kind::Unrecognised, q + " n'est pas la " + ordinal +
                                        " équation : elle n'est pas multipliée, "
                                        "recopiez-la telle quelle." +
                                        note);
  }
  return Make(Kind::Unrecognised,
              q + " n'est pas la " + ordinal + " équation multipliée par " + DecimalText(k) +
                  " : multipliez chaque terme et le second membre par " + DecimalText(k) +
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
                  ", les coefficients de x donnent " + Operation(first.a, !subtract, second.a) +
                  " = " + DecimalText(x) + " et ceux de y " +
                  Operation(first.b, !subtract, second.b) + " = " + DecimalText(y) +
                  " : aucun n'est nul, aucune inconnue ne disparaît. Des coefficients égaux "
                  "s'annulent en soustrayant, des coefficients opposés en additionnant.",
              {x, y});
}

// --- The column --------------------------------------------------------------------

Diagnosis ColumnDiagnosis(const Exercise& ex, const std::vector<std::string>& typed) {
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
      return Make(Kind::WrongBoxes,
                  "Vos nombres " + Quote(TypedAt(typed, 0)) + ", " + Quote(TypedAt(typed, 1)) +
                      " et " + Quote(TypedAt(typed, 2)) +
                      " sont les bons, mais pas dans les bonnes cases : la première case reçoit "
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
  // "Résultat final incorrect." names the right-hand side: say so first.
  static const char* const kIntro[3] = {
      "Coefficient de x : ", "Coefficient de y : ",
      "Le « résultat final » est le second membre, le nombre après le signe = : "};
  const std::string intro = kIntro[field];
  const std::string calculation = Operation(p, ex.adding, q);

  if (Blank(text)) {
    static const char* const kWhat[3] = {
        "écrivez le coefficient de x, même s'il vaut 0",
        "écrivez le coefficient de y avec son signe, +0 s'il est nul", "écrivez-le"};
    std::string box = EmptyBox(text);
    box[0] = 'l';  // after the field's name, mid-sentence
    return Make(Kind::Empty, intro + box + " ; " + kWhat[field] + ".", {}, field);
  }
  const std::optional<reading::Number> read = reading::ReadNumber(text);
  if (!read) {
    return Make(Kind::NotANumber,
                intro + Quote(text) + " n'est pas un nombre ; écrivez seulement le résultat de " +
                    calculation + ".",
                {}, field);
  }
  const std::int64_t v = read->value;
  if (v == e) {
    return NumberForm(text, expected[field], *read,
                      {"réponse", false, field == 1 ? "le coefficient de y" : ""}, field, intro);
  }
  const std::string q1 = Quote(text);
  const std::string note = SpacesNote(read->notation);
  if (!ex.adding) {
    if (q < 0 && v == p + q) {
      return Make(Kind::SubtractedNegative,
                  intro + q1 + " vient de " + DecimalText(p) + " - " + DecimalText(-q) +
                      " ; mais on soustrait " + term(q) + ", et -(" + term(q) + ") donne +" +
                      term(-q) + "." + note,
                  {v, q}, field);
    }
    if (q > 0 && v == p + q) {
      return Make(Kind::AddedInsteadOfSubtracting,
                  intro + q1 + " est la somme " + Operation(p, true, q) +
                      " ; or vous avez choisi de soustraire : on retranche le terme de la seconde "
                      "ligne." +
                      note,
                  {v, p, q}, field);
    }
    if (p != 0 && v == q - p) {
      return Make(Kind::ReversedSubtraction,
                  intro + q1 + " est " + Operation(q, false, p) +
                      " : la soustraction est à l'envers. On retranche la seconde ligne de la "
                      "première, pas l'inverse." +
                      note,
                  {v}, field);
    }
  } else if (q != 0 && v == p - q) {
    return Make(Kind::SubtractedInsteadOfAdding,
                intro + q1 + " est la différence " + Operation(p, false, q) +
                    " ; or vous avez choisi d'additionner : on ajoute les termes de la colonne." +
                    note,
                {v, p, q}, field);
  }
  if (e != 0 && v == -e) {
    return Make(Kind::SignError,
                intro + q1 + " n'a pas le bon signe : reprenez " + calculation +
                    " en suivant la règle des signes." + note,
                {v}, field);
  }
  return Make(Kind::ArithmeticError,
              intro + q1 + " n'est pas le résultat de " + calculation +
                  " : refaites le calcul (la calculette peut vous aider)." + note,
              {v}, field);
}

// --- The divisions -------------------------------------------------------------------

struct DivisionStep {
  std::int64_t divisor = 0;
  std::int64_t dividend = 0;
  std::int64_t value = 0;
  const char* letter = "x";
  std::string equation;  // "11y=33": where the division comes from
};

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
    return Make(Kind::Empty, EmptyBox(typed) + " : écrivez la division qui donne " + letter +
                                 ", avec le signe « : ».");
  }
  const std::string q = Quote(typed);
  const std::optional<reading::DivisionReading> read = reading::ReadDivision(typed);
  if (!read) {
    const std::optional<reading::Number> number = reading::ReadNumber(typed);
    if (number && number->value == step.value) {
      return Make(Kind::ValueInsteadOfDivision,
                  q + " est bien la valeur de " + letter +
                      ", mais cette ligne attend d'abord la division qui la donne ; la valeur "
                      "s'écrit à la ligne suivante.",
                  {step.value});
    }
    if (number) {
      return Make(Kind::NotADivision,
                  q + " est un nombre ; cette ligne attend la division qui donne " + letter +
                      ", écrite avec le signe « : ».",
                  {number->value});
    }
    return Make(Kind::NotADivision,
                q + " n'est pas une division : écrivez le dividende, le signe « : » puis le "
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
      AddNotationReasons(Notation{notation.spaces, notation.onlyTrailing}, answer, reasons);
    }
    if (read->slash) {
      reasons.push_back({Kind::FormDivisionSign, "une division s'écrit ici avec le signe « : »"});
    }
    if (divisor <= 0 && !read->divisorInParentheses) {
      reasons.push_back({Kind::FormDivisorParentheses,
                         divisor == 0 ? "un diviseur nul s'écrit entre parenthèses"
                                      : "un diviseur négatif s'écrit entre parenthèses"});
    } else if (divisor > 0 && read->divisorInParentheses) {
      reasons.push_back(
          {Kind::FormDivisorParentheses, "un diviseur positif s'écrit sans parenthèses"});
    }
    notation.spaces = false;
    if (notation.explicitPlus) {
      reasons.push_back({Kind::FormNotation, "un nombre positif s'écrit sans le signe +"});
      notation.explicitPlus = false;
    }
    if (notation.parentheses) {
      // Only the dividend's parentheses are noted here.
      reasons.push_back({Kind::FormNotation, "le dividende s'écrit sans parenthèses"});
      notation.parentheses = false;
    }
    AddNotationReasons(notation, answer, reasons);
    return RightButForm(typed, QuotientText(step.divisor, step.dividend), reasons,
                        {dividend, divisor}, answer);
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
                    " : c'est l'inverse. Dans " + step.equation +
                    ", on divise le second membre par le coefficient de " + letter + "." + note,
                {dividend, divisor});
  }
  if (dividend == step.dividend) {
    if (divisor == -step.divisor) {
      return Make(Kind::SignError,
                  "Dans " + q +
                      ", le diviseur n'a pas le bon signe : regardez le signe du "
                      "coefficient de " +
                      letter + " dans " + step.equation + "." + note,
                  {divisor});
    }
    return Make(Kind::WrongDivisor,
                "Dans " + q + ", le diviseur " + DecimalText(divisor) +
                    " n'est pas le coefficient de " + letter + " dans " + step.equation +
                    " : c'est par ce coefficient qu'on divise." + note,
                {divisor});
  }
  if (divisor == step.divisor) {
    if (dividend == -step.dividend) {
      return Make(Kind::SignError,
                  "Dans " + q + ", le dividende n'a pas le bon signe : c'est le second membre de " +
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
                    " la donne : le second membre divisé par le coefficient de " + letter + "." +
                    note);
  }
  return Make(Kind::Unrecognised, q + " n'est pas la division attendue : dans " + step.equation +
                                      ", divisez le second membre par le coefficient de " + letter +
                                      "." + note);
}

// --- The values ----------------------------------------------------------------------

Diagnosis ValueDiagnosis(const DivisionStep& step, std::int64_t otherValue, bool otherKnown,
                         const std::string& typed) {
  const std::string letter = step.letter;
  const std::string expected = DecimalText(step.value);
  if (typed == expected) return Make(Kind::Correct, "Cette valeur est juste.");
  if (Blank(typed)) {
    return Make(Kind::Empty, EmptyBox(typed) + " : écrivez la valeur de " + letter + ".");
  }
  const std::string q = Quote(typed);
  const std::optional<reading::Number> read = reading::ReadNumber(typed);
  if (!read) {
    if (reading::ReadDivision(typed)) {
      return Make(Kind::DivisionInsteadOfValue,
                  q + " est une division ; ici, écrivez son résultat, la valeur de " + letter +
                      " (la calculette peut vous aider).");
    }
    return Make(Kind::NotANumber, q + " n'est pas un nombre : écrivez la valeur de " + letter +
                                      ", un nombre entier, avec le signe - s'il est négatif.");
  }
  const std::int64_t v = read->value;
  const std::string note = SpacesNote(read->notation);
  if (v == step.value) return NumberForm(typed, expected, *read, {"réponse", false, ""});
  if (step.value != 0 && v == -step.value) {
    return Make(Kind::SignError,
                q +
                    " n'a pas le bon signe : le quotient de deux nombres de même signe est "
                    "positif, de deux nombres de signes contraires négatif." +
                    note,
                {v});
  }
  if (otherValue != step.value && v == otherValue) {
    const char* other = letter == "x" ? "y" : "x";
    const std::string said = otherKnown ? std::string(" est la valeur de ") + other +
                                              ", trouvée plus haut ; cette ligne attend celle de "
                                        : std::string(" serait la valeur de ") + other +
                                              " ; cette ligne attend celle de ";
    return Make(Kind::OtherUnknownValue, q + said + letter + "." + note, {v});
  }
  if (step.divisor == 1 || step.divisor == -1) {
    return Make(Kind::ArithmeticError,
                q + " ne convient pas : dans " +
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
                    " : vérifiez, " + Product(step.divisor, v) + " = " + DecimalText(product) +
                    " et non " + DecimalText(step.dividend) + "." + note,
                {v, product});
  }
  return Make(
      Kind::ArithmeticError,
      q + " n'est pas le résultat de " + QuotientText(step.divisor, step.dividend) + "." + note,
      {v});
}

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

}  // namespace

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
      return "forme : espaces";
    case Kind::FormTrailingSpace:
      return "forme : espace final";
    case Kind::FormMissingPlus:
      return "forme : signe + manquant";
    case Kind::FormZeroWithoutPlus:
      return "forme : 0 sans +";
    case Kind::FormExtraPlus:
      return "forme : signe + en trop";
    case Kind::FormDivisorParentheses:
      return "forme : parenthèses du diviseur";
    case Kind::FormDivisionSign:
      return "forme : signe de division";
    case Kind::FormCoupleSeparator:
      return "forme : séparateur du couple";
    case Kind::FormCoupleParentheses:
      return "forme : parenthèses du couple";
    case Kind::FormTermsOrder:
      return "forme : ordre des termes";
    case Kind::FormNotation:
      return "forme : écriture";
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
    case Kind::ReversedSubtraction:
      return "soustraction à l'envers";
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
      return "nombre : case vide";
    case Kind::ConversionDecimal:
      return "nombre : décimal";
    case Kind::ConversionSpace:
      return "nombre : espace";
    case Kind::ConversionFraction:
      return "nombre : fraction";
    case Kind::ConversionTooLarge:
      return "nombre : trop grand";
    case Kind::ConversionNotInteger:
      return "nombre : pas un entier";
    case Kind::InexactDivision:
      return "calculette : division non exacte";
    case Kind::DivisionByZero:
      return "calculette : division par zéro";
    case Kind::NoOperator:
      return "calculette : pas d'opération";
  }
  return "";
}

std::vector<std::string> MultiplierAnswer(bool firstMultiplied, const std::string& first,
                                          bool secondMultiplied, const std::string& second) {
  // The position carries the meaning: the two texts come first, then the two flags as "1" or "0".
  // Ticking only the first equation with "3" in its box gives {"3", "", "1", "0"}. Any code that
  // reads the multiplier row must keep to this order.
  return {first, second, firstMultiplied ? "1" : "0", secondMultiplied ? "1" : "0"};
}

Diagnosis Diagnose(const Exercise& ex, Row row, int equationIndex,
                   const std::vector<std::string>& typed) {
  const std::string text = TypedAt(typed, 0);
  Diagnosis d;
  switch (row) {
    case Row::None:
    case Row::Equation:
      // Nothing is refused here; the method of the step still helps.
      d = Make(Kind::Unrecognised, Hint(ex, row, equationIndex, 1));
      break;
    case Row::Multipliers:
      d = MultipliersDiagnosis(ex, typed);
      break;
    case Row::FirstEquation:
      d = RewriteDiagnosis(ex, 1, text);
      break;
    case Row::SecondEquation:
      d = RewriteDiagnosis(ex, 2, text);
      break;
    case Row::Operation:
      d = OperationDiagnosis(ex, typed);
      break;
    case Row::Column:
      d = ColumnDiagnosis(ex, typed);
      break;
    case Row::Division:
      d = DivisionDiagnosis(FirstDivision(ex), text);
      break;
    case Row::Value: {
      d = ValueDiagnosis(FirstDivision(ex), ex.yRemains ? ex.xsol : ex.ysol, false, text);
      break;
    }
    case Row::Transpose:
      d = TransposeDiagnosis(ex, equationIndex, text);
      break;
    case Row::Sum:
      d = SumDiagnosis(ex, equationIndex, text);
      break;
    case Row::SecondDivision:
      d = DivisionDiagnosis(SecondDivision(ex, equationIndex), text);
      break;
    case Row::SecondValue:
      d = ValueDiagnosis(SecondDivision(ex, equationIndex), ex.yRemains ? ex.ysol : ex.xsol, true,
                         text);
      break;
    case Row::Couple:
      d = CoupleDiagnosis(ex, text);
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
                EmptyBox(typed) + " : écrivez un nombre entier, " + example + ".");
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
                      ", mais un nombre entier s'écrit sans " +
                      (c[decimalMark] == ',' ? "virgule" : "point") + " : écrivez " +
                      Quote(DecimalText(number->value)) + ".",
                  {number->value});
    }
    return Make(Kind::ConversionDecimal, q + " n'est pas un nombre entier : " + mark +
                                             " n'a pas sa place ici. Écrivez un nombre entier, " +
                                             example + ".");
  }
  if (c.find('/') != std::string::npos) {
    return Make(Kind::ConversionFraction,
                q + " est une fraction : il faut ici un nombre entier, " + example + ".");
  }
  if (compact.notation.typographicMinus) {
    return Make(Kind::ConversionNotInteger,
                q + " n'est pas lu comme un nombre : le signe moins se tape avec la touche - "
                    "du clavier.");
  }
  if (IsPlainInteger(c) && compact.notation.spaces) {
    if (compact.notation.onlyTrailing) {
      return Make(Kind::ConversionSpace,
                  q + " est suivi d'un espace : effacez-le, un nombre entier s'écrit sans espace.");
    }
    return Make(Kind::ConversionSpace,
                q + " contient un espace : un nombre entier s'écrit sans espace entre ses "
                    "chiffres ni après eux.");
  }
  if (IsPlainInteger(c)) {
    return Make(Kind::ConversionTooLarge,
                q + " est trop grand : un nombre entier s'écrit ici entre -2147483648 et "
                    "2147483647.");
  }
  if (c == "+" || c == "-") {
    return Make(Kind::ConversionNotInteger,
                q + " est un signe seul : écrivez le nombre juste après le signe.");
  }
  return Make(Kind::ConversionNotInteger,
              q +
                  " n'est pas un nombre entier : un nombre entier s'écrit avec des chiffres "
                  "seulement, précédés au besoin du signe -, " +
                  example + ".");
}

std::optional<Diagnosis> CalculatorRemark(const std::string& op, std::int64_t a, std::int64_t b) {
  if (op != "+" && op != "-" && op != "x" && op != ":") {
    return Make(Kind::NoOperator,
                "Aucune opération n'est choisie : appuyez sur +, -, x ou : avant d'appuyer sur =.");
  }
  if (op != ":") return std::nullopt;
  const std::string division = DecimalText(a) + " : " + Factor(b);
  if (b == 0) {
    return Make(
        Kind::DivisionByZero,
        "La division " + division + " n'a pas de résultat : on ne peut pas diviser par zéro.",
        {a, b});
  }
  // a : -1 is exact, and the only quotient that could leave 64 bits.
  if (b == -1 || a % b == 0) return std::nullopt;
  const std::int64_t quotient = a / b;
  const std::int64_t remainder = a % b;
  return Make(Kind::InexactDivision,
              division + " = " + DecimalText(quotient) + ", reste " + DecimalText(remainder) +
                  " : la division ne tombe pas juste, et la calculette n'affiche que le quotient "
                  "entier.",
              {a, b, quotient, remainder});
}

}  // namespace exercise
