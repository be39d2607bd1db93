// The pieces every family of diagnoses shares: the empty box, and a right
// answer written in a form the check refuses.
#include "feedback/diagnosis_parts.h"

#include <algorithm>
#include <utility>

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

// `text` and `numbers` come in by value and are moved into the result, so a sentence built in the
// call reaches the diagnosis without a further copy.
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

// The test uses what reading::Compacted drops, not the list in SpaceAt below. A space known to
// only one of the two would be judged differently here and in SpacesOf.
bool Blank(const std::string& text) {
  return reading::Compacted(text).text.empty();
}

// The words a box that holds nothing gets, before what to write in it.
std::string EmptyBox(const std::string& text) {
  // Call it only once Blank has said yes: it merely tells "" from the rest, so "abc" would also be
  // said to hold nothing but spaces.
  return text.empty() ? "La case est vide" : "La case ne contient que des espaces";
}

// Only an ASCII first letter changes, by the fixed gap of 32 between the cases ('a' is 97, 'A' is
// 65). An accented one such as the "é" of "équation" starts with a byte outside a to z and stays
// as it is.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

// The builtin returns true on overflow, hence the negation. When this returns false, `product`
// holds a wrapped value and must not be used.
bool MultiplyFits(std::int64_t a, std::int64_t b, std::int64_t& product) {
  return !__builtin_mul_overflow(a, b, &product);
}

// --- A right value in a refused form ---------------------------------------------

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
                       const Answer& answer, int field, const std::string& intro) {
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
                     const reading::Number& number, const Answer& answer, int field,
                     const std::string& intro) {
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
  // The leading blank lets callers append the note straight after a full stop, and the empty
  // string lets them do so without a test.
  return notation.spaces ? " Écrivez aussi votre réponse sans espace." : "";
}

bool IsPlainInteger(const std::string& text) {
  // `digits` is where the digits start: 1 after a sign, otherwise 0.
  const std::size_t digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  // Refuses "" (0 equals 0) and a lone "+" (1 equals 1); all_of would accept both, being true of
  // an empty range.
  if (digits == text.size()) return false;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace exercise::diagnosing
