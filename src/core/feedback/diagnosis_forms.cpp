// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The pieces every family of diagnoses shares: the empty box, and a right
// answer written in a form the check refuses.
#include "diagnosis_parts.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "exercise/texts.h"
#include "feedback/reading.h"
#include "wording.h"

namespace exercise::diagnosing {

using reading::Notation;
using wording::Equals;
using wording::Operation;
using wording::Quote;

Diagnosis Make(Kind kind, std::string text, std::vector<std::int64_t> numbers, int field) {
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

// --- Where the spaces are ------------------------------------------------------

namespace {

// The length of the space (ASCII, tab or no-break) at `i`, or 0.
std::size_t SpaceAt(const std::string& text, std::size_t i) {
  if (text[i] == ' ' || text[i] == '\t') return 1;
  if (text.compare(i, 2, "\xC2\xA0") == 0) return 2;
  if (text.compare(i, 3, "\xE2\x80\xAF") == 0) return 3;
  return 0;
}

// A space character is one to three bytes: the last one ends at `end`.
std::size_t SpaceEndingAt(const std::string& text, std::size_t end) {
  for (std::size_t length = 1; length <= 3 && length <= end; ++length) {
    if (SpaceAt(text, end - length) == length) return length;
  }
  return 0;
}

}  // namespace

SpacesPlace SpacesOf(const std::string& typed) {
  SpacesPlace place;
  std::size_t begin = 0;
  while (begin < typed.size()) {
    const std::size_t length = SpaceAt(typed, begin);
    if (length == 0) break;
    begin += length;
    ++place.leading;
  }
  std::size_t end = typed.size();
  while (end > begin) {
    const std::size_t length = SpaceEndingAt(typed, end);
    if (length == 0) break;
    end -= length;
    ++place.trailing;
  }
  place.trimmed = typed.substr(begin, end - begin);
  for (std::size_t i = 0; i < place.trimmed.size(); ++i) {
    if (SpaceAt(place.trimmed, i) != 0) place.inside = true;
  }
  return place;
}

std::string EraseEndSpaces(const SpacesPlace& place) {
  if (place.leading > 0 && place.trailing > 0) {
    return "effacez les espaces au début et à la fin de la case";
  }
  const std::string what = (place.leading + place.trailing) > 1 ? "les espaces" : "l'espace";
  return "effacez " + what + (place.leading > 0 ? " au début" : " à la fin") + " de la case";
}

// --- A right value in a refused form ---------------------------------------------

void AddNotationReasons(const std::string& typed, const Notation& n, const Answer& answer,
                        std::vector<Reason>& reasons) {
  const std::string pronoun = answer.masculine ? "il" : "elle";
  if (n.spaces) {
    // A space inside the text shows in its quote; one at either end does not,
    // so it is named by where it is rather than shown.
    const SpacesPlace place = SpacesOf(typed);
    if (place.inside || (place.leading == 0 && place.trailing == 0)) {
      reasons.push_back({Kind::FormSpaces, pronoun + " s'écrit ici sans espace"});
    } else {
      const std::string several = place.leading + place.trailing > 1 ? "des espaces" : "un espace";
      std::string words = place.leading > 0 && place.trailing > 0 ? "la case commence et finit par "
                          : place.leading > 0                     ? "la case commence par "
                                                                  : "la case finit par ";
      reasons.push_back({place.leading > 0 ? Kind::FormSpaces : Kind::FormTrailingSpace,
                         words + several, EraseEndSpaces(place)});
    }
  }
  if (n.reordered) {
    reasons.push_back(
        {Kind::FormTermsOrder, "ici, le terme en x s'écrit en premier, puis celui en y"});
  }
  if (n.uppercase) {
    reasons.push_back({Kind::FormNotation, "les inconnues s'écrivent ici en minuscules, x et y"});
  }
  if (n.typographicMinus) {
    reasons.push_back({Kind::FormNotation, "le signe moins se tape avec la touche - du clavier"});
  }
  if (n.doubleSign) {
    reasons.push_back({Kind::FormNotation,
                       "deux signes de suite s'écrivent en un seul («\u00A0+-\u00A0» "
                       "devient «\u00A0-\u00A0»)"});
  }
  if (n.leadingZero) {
    reasons.push_back({Kind::FormNotation, "un nombre s'écrit ici sans zéro inutile devant"});
  }
  if (n.decimalZero) {
    reasons.push_back({Kind::FormNotation, "un nombre entier s'écrit ici sans partie décimale"});
  }
  if (n.letter) {
    reasons.push_back({Kind::FormNotation,
                       "dans cette case, on écrit seulement le nombre, sans la lettre de "
                       "l'inconnue"});
  }
  if (n.equalsSign) {
    reasons.push_back(
        {Kind::FormNotation, "dans cette case, on écrit seulement le nombre, sans le signe ="});
  }
  if (n.parentheses) {
    reasons.push_back({Kind::FormNotation, "le nombre s'écrit ici sans parenthèses"});
  }
  // "x" and "1x" are both accepted: a coefficient 1 is never a reason.
  if (n.plusRightSide) {
    reasons.push_back({Kind::FormNotation, "le second membre s'écrit ici sans + devant"});
  }
  if (n.multiplySign) {
    reasons.push_back(
        {Kind::FormNotation,
         "le coefficient s'écrit ici collé à sa lettre, sans signe de multiplication"});
  }
  if (n.labels) {
    reasons.push_back(
        {Kind::FormNotation,
         "dans cette case, on n'écrit que les valeurs, sans «\u00A0x=\u00A0» ni «\u00A0y=\u00A0»"});
  }
}

Diagnosis RightButForm(const std::string& typed, const std::string& expected,
                       std::vector<Reason> reasons, std::vector<std::int64_t> numbers,
                       const Answer& answer, int field, const std::string& intro) {
  if (reasons.empty()) {
    reasons.push_back({Kind::FormNotation, "dans cette case, " +
                                               std::string(answer.masculine ? "il" : "elle") +
                                               " doit s'écrire exactement sous cette forme"});
  }
  std::string words;
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    if (i > 0) words += i + 1 == reasons.size() ? " et " : ", ";
    words += reasons[i].words;
  }
  // Spaces at the ends are the only difference: the right writing would look
  // just like the quote, so the panel says what to erase instead.
  const bool onlyEnds = reasons.size() == 1 && !reasons.front().instead.empty() &&
                        SpacesOf(typed).trimmed == expected;
  const std::string mend =
      onlyEnds ? Capitalised(reasons.front().instead) : "Écrivez " + Quote(expected);
  // The box has just said "incorrect": the panel opens on that verdict and
  // says what it is about, never that the answer is right.
  std::string text = std::string(intro.empty() ? "Votre " : "votre ") + answer.noun + " " +
                     Quote(typed) + (answer.masculine ? " est refusé" : " est refusée") +
                     " pour son écriture seulement\u00A0: " + words + ". " + mend + ".";
  return Make(reasons.front().kind, intro + text, std::move(numbers), field);
}

namespace {

// What this box's writing asks of the sign of a number whose value is right:
// conventions of the exercise, said as such ("ici", "dans cette case").
std::vector<Reason> NumberSignReasons(const std::string& typed, const reading::Number& number,
                                      const std::string& expected, const Answer& answer) {
  std::vector<Reason> reasons;
  const bool wantsPlus = !expected.empty() && expected[0] == '+';
  const std::string compact = reading::Compacted(typed).text;
  const bool minusZero =
      number.value == 0 && !number.notation.doubleSign && compact.find('-') != std::string::npos;
  if (minusZero) {
    reasons.push_back({wantsPlus ? Kind::FormZeroWithoutPlus : Kind::FormNotation,
                       wantsPlus ? "0 n'a pas de signe et s'écrit ici avec +"
                                 : "0 n'a pas de signe et s'écrit ici sans -"});
  } else if (wantsPlus && number.value >= 0 && !number.notation.explicitPlus) {
    if (number.value == 0) {
      reasons.push_back({Kind::FormZeroWithoutPlus,
                         "dans cette case, " + answer.signedWhat +
                             " s'écrit précédé de + ou de -, et 0 s'écrit ici avec +"});
    } else {
      reasons.push_back({Kind::FormMissingPlus, "dans cette case, " + answer.signedWhat +
                                                    " s'écrit précédé de son signe, + ou -"});
    }
  } else if (!wantsPlus && number.notation.explicitPlus && !number.notation.doubleSign) {
    reasons.push_back({Kind::FormExtraPlus, number.value == 0
                                                ? "0 s'écrit ici sans le signe +"
                                                : "un nombre positif s'écrit ici sans le signe +"});
  }
  return reasons;
}

}  // namespace

Diagnosis NumberForm(const std::string& typed, const std::string& expected,
                     const reading::Number& number, const Answer& answer, int field,
                     const std::string& intro) {
  std::vector<Reason> reasons;
  Notation notation = number.notation;
  notation.explicitPlus = false;  // judged with the sign rules below
  // Spaces come first: they are the commonest slip and the easiest to mend.
  std::vector<Reason> spaces;
  notation.labels = false;
  AddNotationReasons(typed, notation, answer, spaces);
  if (number.label != 0) {
    spaces.push_back({Kind::FormNotation,
                      std::string("dans cette case, on écrit seulement le nombre, sans «\u00A0") +
                          number.label + "=\u00A0» devant"});
  }
  std::vector<Reason> sign = NumberSignReasons(typed, number, expected, answer);
  if (!spaces.empty() &&
      (spaces.front().kind == Kind::FormSpaces || spaces.front().kind == Kind::FormTrailingSpace)) {
    reasons.push_back(spaces.front());
    spaces.erase(spaces.begin());
  }
  reasons.insert(reasons.end(), sign.begin(), sign.end());
  reasons.insert(reasons.end(), spaces.begin(), spaces.end());
  return RightButForm(typed, expected, reasons, {number.value}, answer, field, intro);
}

std::string SpacesNote(const Notation& notation) {
  return notation.spaces ? " Écrivez aussi votre réponse sans espace." : "";
}

bool IsPlainInteger(const std::string& text) {
  const std::size_t digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (digits == text.size()) return false;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// --- Numbers written in words ------------------------------------------------------

std::optional<std::int64_t> NumberWord(const std::string& typed) {
  static const char* const kWords[] = {
      "zéro",     "un",     "deux",  "trois",    "quatre",   "cinq",     "six",
      "sept",     "huit",   "neuf",  "dix",      "onze",     "douze",    "treize",
      "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf", "vingt"};
  std::string word = SpacesOf(typed).trimmed;
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  bool negative = false;
  for (const char* minus : {"moins ", "-"}) {
    if (word.rfind(minus, 0) == 0) {
      negative = true;
      word = SpacesOf(word.substr(std::string(minus).size())).trimmed;
      break;
    }
  }
  if (word == "zero" || word == "une") word = word == "zero" ? "zéro" : "un";
  for (std::int64_t value = 0; value <= 20; ++value) {
    if (word == kWords[value]) return negative ? -value : value;
  }
  return std::nullopt;
}

std::string InDigits(const std::string& typed, std::int64_t value) {
  return Quote(typed) + " est écrit en lettres\u00A0; écrivez-le ici en chiffres, " +
         Quote(DecimalText(value)) + ".";
}

// --- Adding relative numbers -------------------------------------------------------

std::string AddingRule(std::int64_t left, std::int64_t right) {
  if (left == 0 || right == 0) return "ajouter 0 ne change pas un nombre";
  const std::string both = DecimalText(left) + " et " + DecimalText(right);
  if (left > 0 && right > 0) return both + " sont positifs, leur somme aussi";
  if (left < 0 && right < 0) {
    return both + " sont négatifs, on ajoute " + DecimalText(-left) + " et " + DecimalText(-right) +
           " et la somme est négative";
  }
  if (std::llabs(left) == std::llabs(right)) return both + " sont opposés, leur somme est 0";
  // Signs differ: the one farther from zero gives its sign to the sum.
  const std::int64_t farther = std::llabs(left) > std::llabs(right) ? left : right;
  const std::int64_t nearer = farther == left ? right : left;
  return both + " sont de signes contraires, on calcule " +
         Operation(std::llabs(farther), false, std::llabs(nearer)) + " et on garde le signe de " +
         DecimalText(farther) + ", le plus loin de zéro";
}

std::string AdditionAdvice(std::int64_t left, bool subtracting, std::int64_t right,
                           const std::string& named) {
  std::string advice = "Reprenez " + Operation(left, !subtracting, right) + named + "\u00A0: ";
  if (!subtracting) return advice + AddingRule(left, right) + ".";
  if (right > 0 && left >= 0) {
    // Two positive numbers: a plain subtraction, no rule of relative numbers.
    return advice + (left >= right ? DecimalText(left) + " est plus grand que " +
                                         DecimalText(right) + ", le résultat est positif."
                                   : DecimalText(right) + " est plus grand que " +
                                         DecimalText(left) + ", le résultat est négatif.");
  }
  // Subtracting is adding the opposite; the sum is then said by its rule
  // unless both numbers are now positive, when the sum itself is shown.
  advice +=
      "soustraire " + DecimalText(right) + ", c'est ajouter " + DecimalText(-right) + "\u00A0; ";
  if (left >= 0 && -right > 0) {
    return advice + Equals(Operation(left, false, right), Operation(left, true, -right)) + ".";
  }
  return advice + AddingRule(left, -right) + ".";
}

}  // namespace exercise::diagnosing
