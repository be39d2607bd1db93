// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The sentence is read in lower case with its spaces made plain, the words
// of the statement that name a quantity are found and blotted out (so that
// the "2" of "pièces de 2 €" is not read as a value), and every number left
// is read with the unit that follows it.
#include "problems/answer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "problems/french.h"
#include "problems/modelling.h"

namespace problems {

namespace {

constexpr const char* kTimes = "\u00a0×\u00a0";
constexpr const char* kPlus = "\u00a0+\u00a0";
constexpr const char* kMinus = "\u00a0\u2212\u00a0";

using notebook::Rational;
using notebook::SolutionKind;

/// A unit as a pupil may write it, with its size in the dimension's base
/// (euros, metres, minutes, kilometres per hour, kilograms, litres, years).
struct Spelling {
  const char* text;
  Dimension dimension;
  long numerator;
  long denominator;
};

// Longest first, so that "km/h" is not read as "km".
const Spelling kSpellings[] = {
    {"kilomètres par heure", Dimension::Speed, 1, 1},
    {"kilomètres", Dimension::Length, 1000, 1},
    {"kilomètre", Dimension::Length, 1000, 1},
    {"centimètres", Dimension::Length, 1, 100},
    {"centimètre", Dimension::Length, 1, 100},
    {"kilogrammes", Dimension::Mass, 1, 1},
    {"kilogramme", Dimension::Mass, 1, 1},
    {"centimes", Dimension::Money, 1, 100},
    {"centime", Dimension::Money, 1, 100},
    {"minutes", Dimension::Duration, 1, 1},
    {"grammes", Dimension::Mass, 1, 1000},
    {"gramme", Dimension::Mass, 1, 1000},
    {"mètres", Dimension::Length, 1, 1},
    {"mètre", Dimension::Length, 1, 1},
    {"minute", Dimension::Duration, 1, 1},
    {"heures", Dimension::Duration, 60, 1},
    {"années", Dimension::Age, 1, 1},
    {"litres", Dimension::Volume, 1, 1},
    {"heure", Dimension::Duration, 60, 1},
    {"année", Dimension::Age, 1, 1},
    {"euros", Dimension::Money, 1, 1},
    {"kilos", Dimension::Mass, 1, 1},
    {"litre", Dimension::Volume, 1, 1},
    {"km/h", Dimension::Speed, 1, 1},
    {"euro", Dimension::Money, 1, 1},
    {"kilo", Dimension::Mass, 1, 1},
    {"ans", Dimension::Age, 1, 1},
    {"cts", Dimension::Money, 1, 100},
    {"eur", Dimension::Money, 1, 1},
    {"min", Dimension::Duration, 1, 1},
    {"€", Dimension::Money, 1, 1},
    {"an", Dimension::Age, 1, 1},
    {"cm", Dimension::Length, 1, 100},
    {"km", Dimension::Length, 1000, 1},
    {"kg", Dimension::Mass, 1, 1},
    {"mn", Dimension::Duration, 1, 1},
    {"ct", Dimension::Money, 1, 100},
    {"cl", Dimension::Volume, 1, 100},
    {"h", Dimension::Duration, 60, 1},
    {"m", Dimension::Length, 1, 1},
    {"g", Dimension::Mass, 1, 1000},
    {"l", Dimension::Volume, 1, 1},
};

/// The size of the quantity's own unit in its dimension's base.
Rational UnitSize(Unit unit) {
  switch (unit) {
    case Unit::Centimetre:
      return Rational(1, 100);
    case Unit::Kilometre:
      return 1000;
    case Unit::Hour:
      return 60;
    default:
      return 1;
  }
}

struct Value {
  Rational number;  ///< as written, in its unit
  std::optional<Spelling> unit;
  bool percent = false;  ///< "15 %": a number of the statement, not an answer
  std::size_t begin = 0;
  std::size_t end = 0;
};

struct KeywordAt {
  int quantity;
  std::size_t begin;
  std::size_t end;
};

bool IsLetterByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || byte >= 0x80;
}

std::string Normalised(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    std::string piece(1, text[i]);
    std::size_t skip = 0;
    if (rest.substr(0, 2) == kNbsp) {
      piece = " ", skip = 1;
    } else if (rest.substr(0, 3) == kThinNbsp) {
      piece = " ", skip = 2;
    } else if (rest.substr(0, 3) == "\u2019") {
      piece = "'", skip = 2;
    } else if (rest.substr(0, 2) == "É" || rest.substr(0, 2) == "È" || rest.substr(0, 2) == "À" ||
               rest.substr(0, 2) == "Ê") {
      piece = std::string(1, rest[0]) + static_cast<char>(rest[1] + 0x20), skip = 1;
    } else if (text[i] >= 'A' && text[i] <= 'Z') {
      piece = std::string(1, static_cast<char>(text[i] + 0x20));
    }
    i += skip;
    if (piece == " " && (out.empty() || out.back() == ' ')) continue;
    out += piece;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::size_t SkipSpaces(const std::string& text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

/// The unit spelled at `at`, ending at a word's end.
std::optional<Spelling> UnitAt(const std::string& text, std::size_t at, std::size_t* end) {
  for (const Spelling& spelling : kSpellings) {
    const std::string_view word(spelling.text);
    if (text.compare(at, word.size(), word) != 0) continue;
    const std::size_t after = at + word.size();
    if (word != "€" && after < text.size() && IsLetterByte(text[after])) continue;
    *end = after;
    return spelling;
  }
  return std::nullopt;
}

std::vector<Value> ReadValues(const std::string& text) {
  std::vector<Value> values;
  std::size_t consumed = 0;
  const std::vector<FoundNumber> numbers = ReadNumbers(text);
  for (std::size_t n = 0; n < numbers.size(); ++n) {
    const FoundNumber& found = numbers[n];
    if (found.begin < consumed) continue;
    Value value{found.value, std::nullopt, false, found.begin, found.end};
    std::size_t at = SkipSpaces(text, found.end);
    std::size_t end = at;
    if (text.compare(at, 1, "%") == 0 || text.compare(at, 8, "pour cent") == 0) {
      value.percent = true;
    } else if (auto unit = UnitAt(text, at, &end)) {
      value.unit = unit;
      value.end = end;
      // "1 € 20", "2 h 30": the smaller unit's number follows the larger one.
      const bool euros = unit->dimension == Dimension::Money && unit->denominator == 1;
      const bool hours = unit->dimension == Dimension::Duration && unit->numerator == 60;
      const std::size_t next = SkipSpaces(text, end);
      if ((euros || hours) && n + 1 < numbers.size() && numbers[n + 1].begin == next &&
          numbers[n + 1].value.get_den() == 1 && numbers[n + 1].end - next <= 2) {
        const FoundNumber& part = numbers[n + 1];
        value.number += part.value / (euros ? 100 : 60);
        value.end = part.end;
        std::size_t partUnitEnd = part.end;
        const std::size_t partUnit = SkipSpaces(text, part.end);
        if (auto small = UnitAt(text, partUnit, &partUnitEnd)) {
          if (small->dimension == unit->dimension) value.end = partUnitEnd;
        }
      }
    }
    consumed = value.end;
    values.push_back(value);
  }
  return values;
}

/// Where each part of the sentence ends: "et", commas, stops.
std::vector<std::size_t> ClauseEnds(const std::string& text) {
  std::vector<std::size_t> ends;
  for (const char* separator :
       {" et ", ", ", "; ", ". ", "!", "?", " mais ", " puis ", " alors que ", " tandis que "}) {
    const std::string_view s(separator);
    for (std::size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 1)) {
      ends.push_back(at);
    }
  }
  std::sort(ends.begin(), ends.end());
  return ends;
}

std::size_t ClauseOf(const std::vector<std::size_t>& ends, std::size_t at) {
  return static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), at) - ends.begin());
}

/// Durations pupils write in words, in digits: "une demi-heure" is 30 min.
std::string WithDurationsInDigits(std::string text) {
  static const std::pair<const char*, const char*> words[] = {
      {"une heure et demie", "90 min"}, {"trois quarts d'heure", "45 min"},
      {"un quart d'heure", "15 min"},   {"une demi-heure", "30 min"},
      {"une demi heure", "30 min"},     {"une heure", "1 h"},
  };
  for (const auto& [spelled, digits] : words) {
    const std::string_view word(spelled);
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
      text.replace(at, word.size(), digits);
    }
  }
  return text;
}

bool Contains(const std::string& text, std::initializer_list<const char*> phrases) {
  for (const char* phrase : phrases) {
    if (text.find(phrase) != std::string::npos) return true;
  }
  return false;
}

AnswerVerdict Verdict(AnswerMistake mistake, int quantity, std::string message) {
  return AnswerVerdict{mistake == AnswerMistake::None, mistake, quantity, std::move(message)};
}

/// The judgement of one quantity's value.
AnswerVerdict JudgeValue(const Problem& problem, int index, const Value& value) {
  const Quantity& quantity = problem.quantities[index];
  const Rational& expected = problem.values[index];
  const bool unitless =
      quantity.dimension == Dimension::Count || quantity.dimension == Dimension::Digit;
  if (unitless && value.unit) {
    return Verdict(AnswerMistake::WrongUnit, index,
                   "L'unité ne convient pas pour " + quantity.name + "\u00a0: c'est un nombre" +
                       (quantity.plural.empty() ? "" : " de " + quantity.plural) + ", sans unité.");
  }
  if (!unitless && !value.unit) {
    return Verdict(AnswerMistake::MissingUnit, index,
                   std::string("Il manque l'unité de la valeur donnée pour ") + quantity.name +
                       " (" + UnitSymbol(quantity.unit) + ").");
  }
  if (!unitless && value.unit->dimension != quantity.dimension) {
    return Verdict(AnswerMistake::WrongUnit, index,
                   std::string("L'unité ne convient pas pour ") + quantity.name +
                       ", qui s'exprime en " + UnitSymbol(quantity.unit) + ".");
  }
  Rational number = value.number;
  if (value.unit) {
    number = value.number * Rational(value.unit->numerator, value.unit->denominator) /
             UnitSize(quantity.unit);
  }
  if (number == expected) return Verdict(AnswerMistake::None, index, "");
  if (value.number < 0) {
    return Verdict(AnswerMistake::Negative, index,
                   "Une valeur négative est impossible pour " + quantity.name +
                       ". Vérifiez le couple trouvé.");
  }
  if (quantity.dimension == Dimension::Count && value.number.get_den() != 1) {
    return Verdict(AnswerMistake::NotWhole, index,
                   "On ne peut pas avoir " + Decimal(value.number) + " " + quantity.plural +
                       "\u00a0: " + quantity.name +
                       " est un nombre entier. Vérifiez le couple trouvé.");
  }
  if (value.unit) {
    // The number that would be right in another unit of its kind: 150 h for 150 min.
    for (const Spelling& other : kSpellings) {
      if (other.dimension != quantity.dimension) continue;
      const Rational size(other.numerator, other.denominator);
      if (size != Rational(value.unit->numerator, value.unit->denominator) &&
          value.number * size / UnitSize(quantity.unit) == expected) {
        return Verdict(AnswerMistake::WrongUnit, index,
                       "Vérifiez l'unité de la valeur donnée pour " + quantity.name +
                           "\u00a0: le nombre est juste, mais pas dans cette unité.");
      }
    }
  }
  return Verdict(AnswerMistake::WrongValue, index,
                 "La valeur donnée pour " + quantity.name +
                     " ne vérifie pas l'énoncé. Reprenez le couple trouvé.");
}

/// A number of a check, with the minus sign a printed computation has.
std::string Signed(const Rational& value) {
  const std::string text = Decimal(value);
  return text.rfind('-', 0) == 0 ? "\u2212" + text.substr(1) : text;
}

/// One side of a relation with the values put in: "2 × 10 + 4 × 12". Its
/// signs are held to their numbers by no-break spaces, so that a narrow
/// panel breaks a check between its sides, never inside a sum.
std::string SideWithValues(const std::vector<Term>& terms, const Problem& problem,
                           Rational* total) {
  std::string text;
  for (const Term& term : terms) {
    const bool quantity = term.quantity != kConstant;
    const Rational value = quantity ? problem.values[term.quantity] : Rational(1);
    *total += term.coefficient * value;
    std::string piece;
    const Rational size = abs(term.coefficient);
    if (!quantity) {
      piece = Decimal(size);
    } else if (size == 1) {
      piece = Decimal(value);
    } else if (!IsFiniteDecimal(size) && term.mark == Mark::OtherUnit && term.printed != 0) {
      // 10 km/h during 45 min: "10 × 0,75", the value in the sentence's unit.
      const Rational printed = abs(term.printed);
      piece = Decimal(printed) + kTimes + Decimal(value * size / printed);
    } else {
      piece = Decimal(size) + kTimes + Decimal(value);
    }
    const bool minus = term.coefficient < 0;
    text += text.empty() ? (minus ? "\u2212" + piece : piece) : (minus ? kMinus : kPlus) + piece;
  }
  return text.empty() ? "0" : text;
}

}  // namespace

const char* AnswerMistakeKey(AnswerMistake mistake) {
  switch (mistake) {
    case AnswerMistake::None:
      return "none";
    case AnswerMistake::Empty:
      return "empty";
    case AnswerMistake::Missing:
      return "missing";
    case AnswerMistake::Unnamed:
      return "unnamed";
    case AnswerMistake::MissingUnit:
      return "missing_unit";
    case AnswerMistake::WrongUnit:
      return "wrong_unit";
    case AnswerMistake::NotWhole:
      return "not_whole";
    case AnswerMistake::Negative:
      return "negative";
    case AnswerMistake::WrongValue:
      return "wrong_value";
    case AnswerMistake::NoSolutionGiven:
      return "no_solution_given";
    case AnswerMistake::InfiniteGiven:
      return "infinite_given";
    case AnswerMistake::WrongKind:
      return "wrong_kind";
  }
  return "wrong_value";
}

AnswerVerdict JudgeAnswer(const Problem& problem, std::string_view sentence) {
  std::string text = WithDurationsInDigits(Normalised(sentence));
  if (text.empty()) {
    return Verdict(AnswerMistake::Empty, -1,
                   "Écrivez votre réponse en une phrase, avec les mots de l'énoncé.");
  }
  // The statement's words that name a quantity, blotted out once found.
  std::vector<KeywordAt> keywords;
  for (int q = 0; q < 2; ++q) {
    for (const std::string& keyword : problem.quantities[q].keywords) {
      const std::string word = Normalised(keyword);
      for (std::size_t at = text.find(word); !word.empty() && at != std::string::npos;
           at = text.find(word, at + 1)) {
        keywords.push_back({q, at, at + word.size()});
      }
    }
  }
  for (const KeywordAt& keyword : keywords) {
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(keyword.begin),
              text.begin() + static_cast<std::ptrdiff_t>(keyword.end), '_');
  }
  std::vector<Value> values = ReadValues(text);
  values.erase(
      std::remove_if(values.begin(), values.end(), [](const Value& v) { return v.percent; }),
      values.end());

  const bool saysInfinite =
      Contains(text, {"infinité", "une infinite", "plusieurs solutions", "beaucoup de solutions",
                      "on ne peut pas", "impossible de savoir", "toujours le même", "n'importe"});
  const bool saysNone =
      !saysInfinite && Contains(text, {"pas de solution", "aucune solution", "impossible", "jamais",
                                       "n'existe pas", "aucun couple", "pas possible"});
  const std::string& first = problem.quantities[0].name;
  if (problem.kind == SolutionKind::None) {
    if (saysNone) return Verdict(AnswerMistake::None, -1, "");
    if (saysInfinite) {
      return Verdict(AnswerMistake::WrongKind, -1,
                     "Le système de ce problème n'a pas de solution, et non une infinité.");
    }
    return Verdict(
        AnswerMistake::NoSolutionGiven, -1,
        "Le système de ce problème n'a pas de solution\u00a0: aucune valeur ne convient pour " +
            first + ". Dites-le dans votre phrase.");
  }
  if (problem.kind == SolutionKind::Infinite) {
    if (saysInfinite) return Verdict(AnswerMistake::None, -1, "");
    if (saysNone) {
      return Verdict(AnswerMistake::WrongKind, -1,
                     "Le système de ce problème a une infinité de solutions, et non aucune.");
    }
    return Verdict(AnswerMistake::InfiniteGiven, -1,
                   "Le système de ce problème a une infinité de solutions\u00a0: on ne peut pas "
                   "trouver une seule valeur pour " +
                       first + ". Dites-le dans votre phrase.");
  }
  if (values.empty() && (saysNone || saysInfinite)) {
    return Verdict(AnswerMistake::WrongKind, -1,
                   "Ce problème a une solution\u00a0: donnez " + first + " et " +
                       problem.quantities[1].name + ".");
  }

  // Each value goes to the quantity its unit's kind names when the two
  // quantities are of different kinds, else to the nearest word of the
  // statement in the same part of the sentence, else to the next quantity
  // still missing, which the pupil has not named.
  const std::vector<std::size_t> ends = ClauseEnds(text);
  const bool differentKinds = problem.quantities[0].dimension != problem.quantities[1].dimension;
  std::array<std::optional<Value>, 2> given;
  std::array<bool, 2> named = {false, false};
  // "Le nombre est 23." for a problem that asks for the digits of 23.
  const bool digits = problem.quantities[0].dimension == Dimension::Digit &&
                      problem.quantities[1].dimension == Dimension::Digit;
  if (digits && values.size() == 1 && !values[0].unit && values[0].number.get_den() == 1 &&
      values[0].number >= 10 && values[0].number <= 99 &&
      text.find("nombre") != std::string::npos) {
    const long number = values[0].number.get_num().get_si();
    Value tens = values[0], units = values[0];
    tens.number = number / 10;
    units.number = number % 10;
    given = {tens, units};
    named = {true, true};
    values.clear();
  }
  for (const Value& value : values) {
    int owner = -1;
    bool byName = true;
    if (differentKinds && value.unit) {
      for (int q = 0; q < 2; ++q) {
        if (problem.quantities[q].dimension == value.unit->dimension) owner = q;
      }
    }
    if (owner < 0) {
      std::size_t best = std::string::npos;
      for (const KeywordAt& keyword : keywords) {
        if (ClauseOf(ends, keyword.begin) != ClauseOf(ends, value.begin)) continue;
        const std::size_t distance =
            keyword.end <= value.begin ? value.begin - keyword.end : keyword.begin - value.end;
        if (distance < best) best = distance, owner = keyword.quantity;
      }
    }
    if (owner < 0) {
      // "… a marché un quart d'heure, soit 15 minutes": the last quantity
      // named before the value, when it has none yet.
      std::size_t nearest = 0;
      for (const KeywordAt& keyword : keywords) {
        if (keyword.end <= value.begin && keyword.end >= nearest && !given[keyword.quantity]) {
          nearest = keyword.end, owner = keyword.quantity;
        }
      }
    }
    if (owner < 0) {
      byName = false;
      owner = !given[0] ? 0 : !given[1] ? 1 : -1;
    }
    if (owner >= 0 && !given[owner]) {
      given[owner] = value;
      named[owner] = byName;
    }
  }
  for (int q = 0; q < 2; ++q) {
    const Quantity& quantity = problem.quantities[q];
    if (!given[q]) {
      return Verdict(AnswerMistake::Missing, q, "Votre phrase ne donne pas " + quantity.name + ".");
    }
    AnswerVerdict verdict = JudgeValue(problem, q, *given[q]);
    if (!verdict.right) return verdict;
    if (!named[q]) {
      return Verdict(AnswerMistake::Unnamed, q,
                     "Votre phrase donne une valeur sans dire à quoi elle correspond\u00a0: "
                     "nommez " +
                         quantity.name + " avec les mots de l'énoncé.");
    }
  }
  return Verdict(AnswerMistake::None, -1, "");
}

std::vector<std::string> CoupleCheck(const Problem& problem) {
  std::vector<std::string> lines;
  if (problem.kind != SolutionKind::One) return lines;
  for (const Relation& relation : problem.relations) {
    Rational left, right;
    const std::string leftText = SideWithValues(relation.left, problem, &left);
    const std::string rightText = SideWithValues(relation.right, problem, &right);
    std::string line =
        Quoted(problem.sentences[relation.sentence]) + kNbsp + ": " + leftText + " = " + rightText;
    // The sum of a side is said once a side is more than a number.
    const bool computed = leftText != Signed(left) || rightText != Signed(right);
    if (computed) {
      line += left == right
                  ? ", soit " + Signed(left) + " de chaque côté."
                  : ", soit " + Signed(left) + " d'un côté et " + Signed(right) + " de l'autre.";
    } else {
      line += ".";
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace problems
