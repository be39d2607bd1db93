// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "problems/teacher.h"

#include <algorithm>
#include <set>
#include <vector>

#include "notebook/reader.h"
#include "problems/french.h"
#include "problems/modelling.h"

namespace problems {

namespace {

using notebook::Rational;

std::string Trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t\n\r");
  if (begin == std::string_view::npos) return "";
  const std::size_t end = text.find_last_not_of(" \t\n\r");
  return std::string(text.substr(begin, end - begin + 1));
}

struct UnitName {
  const char* text;
  Unit unit;
};

const UnitName kUnits[] = {
    {"€", Unit::Euro},         {"euro", Unit::Euro},
    {"euros", Unit::Euro},     {"ans", Unit::Year},
    {"an", Unit::Year},        {"années", Unit::Year},
    {"cm", Unit::Centimetre},  {"m", Unit::Metre},
    {"km", Unit::Kilometre},   {"min", Unit::Minute},
    {"minutes", Unit::Minute}, {"h", Unit::Hour},
    {"heures", Unit::Hour},    {"km/h", Unit::KilometrePerHour},
    {"kg", Unit::Kilogram},    {"l", Unit::Litre},
    {"litres", Unit::Litre},
};

/// "prix d'un croissant (€)" as a quantity; a name with no unit is a count
/// whose noun is the last words after "de": "nombre de poules".
std::optional<Quantity> ReadQuantity(const std::string& typed, std::string* refusal) {
  std::string text = Trimmed(WithFrenchSpacing(typed));
  Quantity quantity;
  const std::size_t open = text.rfind('(');
  if (open != std::string::npos && text.back() == ')') {
    const std::string unit = AsciiLower(Trimmed(text.substr(open + 1, text.size() - open - 2)));
    const auto known = std::find_if(std::begin(kUnits), std::end(kUnits),
                                    [&](const UnitName& u) { return unit == u.text; });
    if (known == std::end(kUnits)) {
      *refusal = "l'unité «" + std::string(kNbsp) + unit + kNbsp +
                 "» n'est pas connue. Écrivez €, ans, cm, m, km, min, h, km/h, kg ou L, ou rien "
                 "pour un nombre de personnes ou d'objets.";
      return std::nullopt;
    }
    quantity.unit = known->unit;
    quantity.dimension = DimensionOf(known->unit);
    text = Trimmed(text.substr(0, open));
  } else {
    const std::size_t de = text.rfind(" de "), elided = text.rfind(" d'");
    const std::size_t of = de == std::string::npos       ? elided
                           : elided == std::string::npos ? de
                                                         : std::max(de, elided);
    quantity.plural = of == std::string::npos ? text : Trimmed(text.substr(of + 3));
    quantity.singular = quantity.plural;
    if (!quantity.singular.empty() && quantity.singular.back() == 's') {
      quantity.singular.pop_back();
    }
  }
  if (text.empty()) {
    *refusal = "nommez la quantité, par exemple «" + std::string(kNbsp) +
               "prix d'un croissant (€)" + kNbsp + "».";
    return std::nullopt;
  }
  // The teacher names the quantity as a label ("prix d'un croissant"); the
  // messages speak of it inside their sentences.
  quantity.name = WithArticle(text);
  return quantity;
}

/// The words of one name that the other lacks: what tells the two
/// quantities apart in a pupil's answer.
std::vector<std::string> OwnWords(const std::string& name, const std::string& other) {
  static const std::set<std::string> small = {"le", "la", "les", "de", "des", "du",  "un",  "une",
                                              "en", "au", "aux", "et", "à",   "par", "pour"};
  const auto words = [](const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (const char c : AsciiLower(text) + " ") {
      if (c == ' ' || c == '\'' || c == '(' || c == ')') {
        if (!word.empty()) out.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
    return out;
  };
  const std::vector<std::string> theirs = words(other);
  std::vector<std::string> own;
  for (const std::string& word : words(name)) {
    if (word.size() < 2 || small.count(word) || word == "d" || word == "l") continue;
    if (std::find(theirs.begin(), theirs.end(), word) == theirs.end()) own.push_back(word);
  }
  return own;
}

std::vector<std::string> Sentences(const std::string& statement) {
  std::vector<std::string> sentences;
  std::string current;
  for (std::size_t i = 0; i < statement.size(); ++i) {
    current += statement[i];
    const bool stop = statement[i] == '.' || statement[i] == '?' || statement[i] == '!';
    const bool ends =
        i + 1 == statement.size() || statement[i + 1] == ' ' || statement[i + 1] == '\n';
    if (stop && ends) {
      sentences.push_back(Trimmed(current));
      current.clear();
    }
  }
  if (!Trimmed(current).empty()) sentences.push_back(Trimmed(current));
  return sentences;
}

/// The sentence that prints most of the equation's numbers.
int SentenceOf(const std::vector<std::string>& sentences, const Relation& relation) {
  int best = 0;
  int bestCount = -1;
  for (std::size_t i = 0; i < sentences.size(); ++i) {
    int count = 0;
    for (const FoundNumber& number : ReadNumbers(sentences[i])) {
      for (const auto* side : {&relation.left, &relation.right}) {
        for (const Term& term : *side) {
          if (abs(term.coefficient) == number.value && number.value != 1) {
            ++count;
            break;
          }
        }
      }
    }
    if (count > bestCount) best = static_cast<int>(i), bestCount = count;
  }
  return best;
}

std::vector<Term> Terms(const notebook::Affine& form) {
  std::vector<Term> terms;
  if (form.x != 0) terms.push_back({form.x, 0, Mark::Plain, form.x, form.x != 1});
  if (form.y != 0) terms.push_back({form.y, 1, Mark::Plain, form.y, form.y != 1});
  if (form.constant != 0 || (form.x == 0 && form.y == 0)) {
    terms.push_back({form.constant, kConstant, Mark::Plain, form.constant, true});
  }
  return terms;
}

/// The relation kept as the teacher wrote it, its two sides as typed, so
/// that the judge can rebuild the usual mistakes on it.
Relation RelationOf(const notebook::ReadResult& read, const Rational& x, const Rational& y) {
  Relation relation;
  relation.left = Terms(read.leftForm);
  relation.right = Terms(read.rightForm);
  const auto lone = [](const std::vector<Term>& side) {
    return side.size() == 1 && side[0].quantity != kConstant && side[0].coefficient == 1;
  };
  const bool sum = relation.right.size() == 1 && relation.right[0].quantity == kConstant &&
                   read.leftForm.constant == 0 && read.leftForm.x > 0 && read.leftForm.y > 0;
  if (lone(relation.left) || lone(relation.right)) {
    relation.kind = RelationKind::Comparison;
    relation.larger = x >= y ? 0 : 1;
  } else if (sum) {
    relation.kind = RelationKind::Total;
  }
  return relation;
}

/// Why the value is not an answer a pupil can believe, or empty.
std::string Senseless(const Quantity& quantity, const Rational& value) {
  if (value < 0) return "est négative";
  if (quantity.dimension == Dimension::Count && value.get_den() != 1) {
    return "n'est pas un nombre entier";
  }
  if (quantity.dimension == Dimension::Money && Rational(value * 100).get_den() != 1) {
    return "ne tombe pas juste au centime";
  }
  return "";
}

TeacherProblem Refuse(TeacherField field, std::string refusal) {
  return TeacherProblem{std::nullopt, std::move(refusal), field};
}

}  // namespace

std::string WithFrenchSpacing(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool closing = c == ':' || c == ';' || c == '!' || c == '?';
    const bool quoteEnd = text.substr(i, 2) == "»";
    if (closing || quoteEnd) {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      const bool held = out.size() >= 2 && out.compare(out.size() - 2, 2, kNbsp) == 0;
      // A colon between digits is a time or a ratio ("10:30"), left alone.
      const bool between = c == ':' && i > 0 && i + 1 < text.size() &&
                           std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                           std::isdigit(static_cast<unsigned char>(text[i + 1]));
      if (!held && !out.empty() && !between) out += kNbsp;
    }
    if (quoteEnd) {
      out += "»";
      ++i;
      continue;
    }
    // "6,60 €", "15 %": the unit stays on the number's line.
    const bool unit = text.substr(i, 3) == "€" || c == '%';
    if (unit && !out.empty() && out.back() == ' ' && out.size() >= 2 &&
        std::isdigit(static_cast<unsigned char>(out[out.size() - 2]))) {
      out.pop_back();
      out += kNbsp;
    }
    if (text.substr(i, 2) == "«") {
      out += "«";
      out += kNbsp;
      ++i;
      while (i + 1 < text.size() && (text[i + 1] == ' ' || text.substr(i + 1, 2) == kNbsp)) {
        i += text[i + 1] == ' ' ? 1 : 2;
      }
      continue;
    }
    out += c;
  }
  return out;
}

TeacherProblem MakeTeacherProblem(const TeacherInput& input) {
  const std::string statement = Trimmed(WithFrenchSpacing(input.statement));
  if (statement.empty()) {
    return Refuse(TeacherField::Statement,
                  "L'énoncé est vide\u00a0: écrivez le problème tel que les élèves le liront.");
  }
  if (statement.size() > kMaxStatementBytes) {
    return Refuse(TeacherField::Statement, "L'énoncé est trop long\u00a0: il doit tenir en " +
                                               std::to_string(kMaxStatementBytes) + " caractères.");
  }
  std::string refusal;
  const std::optional<Quantity> x = ReadQuantity(input.quantityX, &refusal);
  if (!x) {
    return Refuse(TeacherField::QuantityX, "La quantité x ne convient pas, car " + refusal);
  }
  const std::optional<Quantity> y = ReadQuantity(input.quantityY, &refusal);
  if (!y) {
    return Refuse(TeacherField::QuantityY, "La quantité y ne convient pas, car " + refusal);
  }
  Problem problem;
  problem.key = "enseignant";
  problem.quantities = {*x, *y};
  problem.quantities[0].keywords = OwnWords(x->name, y->name);
  problem.quantities[1].keywords = OwnWords(y->name, x->name);
  if (problem.quantities[0].keywords.empty() || problem.quantities[1].keywords.empty()) {
    return Refuse(TeacherField::QuantityY,
                  "Les deux quantités doivent se distinguer par au moins un mot, pour que les "
                  "réponses des élèves puissent les nommer.");
  }

  const notebook::ReadResult first = notebook::ReadLine(input.equation1);
  const notebook::ReadResult second = notebook::ReadLine(input.equation2);
  struct Typed {
    const notebook::ReadResult* read;
    TeacherField field;
    const char* which;
    const std::string* text;
  };
  for (const Typed& typed :
       {Typed{&first, TeacherField::Equation1, "première", &input.equation1},
        Typed{&second, TeacherField::Equation2, "seconde", &input.equation2}}) {
    // The reader's word for an empty line is meant for a pupil's page.
    if (Trimmed(*typed.text).empty()) {
      return Refuse(typed.field, std::string("La ") + typed.which +
                                     " équation est vide\u00a0: écrivez-la en x et y, par "
                                     "exemple 3x + 2y = 7.");
    }
    const notebook::ReadResult* read = typed.read;
    const bool equation =
        read->kind == notebook::LineKind::Equation || read->kind == notebook::LineKind::Value;
    if (!equation || (read->linear.a == 0 && read->linear.b == 0)) {
      const std::string reason = read->kind == notebook::LineKind::Refused
                                     ? notebook::AfterColon(read->refusal)
                                     : "elle doit relier x et y, par exemple 3x + 2y = 7.";
      return Refuse(typed.field, std::string("La ") + typed.which +
                                     " équation ne convient pas\u00a0: " + reason);
    }
  }
  const notebook::Solution solution = notebook::Solve(first.linear, second.linear);
  if (solution.kind != notebook::SolutionKind::One) {
    const bool same = solution.kind == notebook::SolutionKind::Infinite;
    return Refuse(TeacherField::Equation2,
                  same
                      ? "Ce système ne convient pas, car les deux équations sont "
                        "proportionnelles\u00a0: elles disent la même chose, et le problème "
                        "n'aurait pas de solution unique."
                      : "Ce système ne convient pas, car les deux équations se contredisent\u00a0: "
                        "il n'a pas de solution.");
  }
  const std::array<Rational, 2> values = {solution.x, solution.y};
  for (int q = 0; q < 2; ++q) {
    const std::string why = Senseless(problem.quantities[q], values[q]);
    if (!why.empty()) {
      return Refuse(q == 0 ? TeacherField::Equation1 : TeacherField::Equation2,
                    "Ce système ne convient pas, car sa solution donne " + Decimal(values[q]) +
                        " pour " + problem.quantities[q].name + ", une valeur qui " + why + ".");
    }
  }
  const std::string question = Trimmed(WithFrenchSpacing(input.question));
  if (question.empty()) {
    return Refuse(TeacherField::Question, "Écrivez la question posée aux élèves.");
  }

  problem.sentences = Sentences(statement);
  problem.question = question;
  problem.relations = {RelationOf(first, solution.x, solution.y),
                       RelationOf(second, solution.x, solution.y)};
  for (Relation& relation : problem.relations) {
    relation.sentence = SentenceOf(problem.sentences, relation);
  }
  problem.kind = notebook::SolutionKind::One;
  problem.values = values;
  std::string capital = x->name;
  if (!capital.empty() && capital[0] >= 'a' && capital[0] <= 'z') capital[0] -= 32;
  problem.answer = capital + kNbsp + ": {0}" + kNbsp + "; " + y->name + kNbsp + ": {1}.";
  return TeacherProblem{problem, "", TeacherField::None};
}

}  // namespace problems
