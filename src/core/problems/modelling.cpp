// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "problems/modelling.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "problems/french.h"

namespace problems {

namespace {

using notebook::Linear;

/// A relation as a pupil making one mistake would write it.
struct Variant {
  ModellingMistake mistake;
  Relation relation;
  int quantity = kConstant;  ///< the quantity of the term the mistake changed
  Rational printed;          ///< the number misread, for the message
};

/// Every term of the relation, left side first, for the rewrites below.
void ForEachTerm(Relation& relation, const std::function<void(Term&)>& visit) {
  for (Term& term : relation.left) visit(term);
  for (Term& term : relation.right) visit(term);
}

Relation SwapQuantities(Relation relation) {
  ForEachTerm(relation, [](Term& term) {
    if (term.quantity != kConstant) term.quantity = 1 - term.quantity;
  });
  return relation;
}

/// The number read as printed instead of converted: every marked term at
/// once, and each alone when there are several.
void AddMisreadings(const Relation& relation, Mark mark, ModellingMistake mistake,
                    std::vector<Variant>& variants) {
  std::vector<std::pair<bool, std::size_t>> marked;  // (right side, index)
  for (std::size_t i = 0; i < relation.left.size(); ++i) {
    if (relation.left[i].mark == mark) marked.emplace_back(false, i);
  }
  for (std::size_t i = 0; i < relation.right.size(); ++i) {
    if (relation.right[i].mark == mark) marked.emplace_back(true, i);
  }
  if (marked.empty()) return;
  const auto termAt = [](auto& r, std::pair<bool, std::size_t> at) -> auto& {
    return at.first ? r.right[at.second] : r.left[at.second];
  };
  Relation all = relation;
  for (const auto& at : marked) termAt(all, at).coefficient = termAt(all, at).printed;
  const Term& first = termAt(relation, marked.front());
  variants.push_back({mistake, all, first.quantity, first.printed});
  if (marked.size() < 2) return;
  for (const auto& at : marked) {
    Relation one = relation;
    Term& term = termAt(one, at);
    term.coefficient = term.printed;
    variants.push_back({mistake, one, term.quantity, term.printed});
  }
}

/// The mistakes of one relation, the most telling first.
std::vector<Variant> Variants(const Problem& problem, int index) {
  const Relation& relation = problem.relations[index];
  std::vector<Variant> variants;
  variants.push_back({relation.kind == RelationKind::Comparison ? ModellingMistake::Reversed
                                                                : ModellingMistake::Swapped,
                      SwapQuantities(relation), kConstant, 0});
  if (relation.kind == RelationKind::Total) {
    for (int subtracted = 0; subtracted < 2; ++subtracted) {
      Relation difference = relation;
      for (Term& term : difference.left) {
        if (term.quantity == subtracted) term.coefficient = -term.coefficient;
      }
      variants.push_back({ModellingMistake::TotalAsDifference, difference, subtracted, 0});
    }
  }
  AddMisreadings(relation, Mark::Percent, ModellingMistake::PercentAsWhole, variants);
  AddMisreadings(relation, Mark::OtherUnit, ModellingMistake::UnitMixed, variants);
  // A coefficient replaced by one that goes with a quantity elsewhere in the
  // statement: the number of the other quantity, or of the other sentence.
  std::vector<Rational> coefficients;
  for (const Relation& each : problem.relations) {
    Relation copy = each;
    ForEachTerm(copy, [&](Term& term) {
      if (term.quantity == kConstant) return;
      const Rational size = abs(term.coefficient);
      for (const Rational& known : coefficients) {
        if (known == size) return;
      }
      coefficients.push_back(size);
    });
  }
  for (int side = 0; side < 2; ++side) {
    const std::vector<Term>& terms = side == 0 ? relation.left : relation.right;
    for (std::size_t i = 0; i < terms.size(); ++i) {
      if (terms[i].quantity == kConstant) continue;
      for (const Rational& size : coefficients) {
        if (size == abs(terms[i].coefficient)) continue;
        Relation changed = relation;
        Term& term = side == 0 ? changed.left[i] : changed.right[i];
        term.coefficient = sgn(term.coefficient) * size;
        variants.push_back({ModellingMistake::WrongCoefficient, changed, term.quantity, 0});
      }
    }
  }
  return variants;
}

bool Trivial(const Linear& line) {
  return line.a == 0 && line.b == 0;
}

/// The first relation no accepted line translates yet.
int NextRelation(std::array<bool, 2> written) {
  return written[0] && !written[1] ? 1 : 0;
}

/// How close the pupil's line is to a relation: the 2×2 minors of the two
/// lines that vanish (a line with the right proportions or the right total),
/// and the numbers of the line that the relation's terms print.
int Closeness(const Linear& line, const Relation& relation, Choice choice) {
  const Linear q = ToLinear(relation, choice);
  int score = (line.a * q.b == q.a * line.b) + (line.a * q.c == q.a * line.c) +
              (line.b * q.c == q.b * line.c);
  for (const Rational* number : {&line.a, &line.b, &line.c}) {
    bool printed = false;
    for (const auto* side : {&relation.left, &relation.right}) {
      for (const Term& term : *side) printed = printed || abs(term.printed) == abs(*number);
    }
    score += printed;
  }
  return score;
}

/// The relation still to write that the line is closest to.
int AttemptedRelation(const Problem& problem, Choice choice, const Linear& line,
                      std::array<bool, 2> written) {
  const int next = NextRelation(written);
  const int other = 1 - next;
  if (written[other] || Trivial(line)) return next;
  return Closeness(line, problem.relations[other], choice) >
                 Closeness(line, problem.relations[next], choice)
             ? other
             : next;
}

std::string VariantMessage(const Problem& problem, Choice choice, const Relation& relation,
                           const Variant& variant) {
  const std::string sentence = Quoted(problem.sentences[relation.sentence]);
  const auto name = [&](int quantity) { return problem.quantities[quantity].name; };
  switch (variant.mistake) {
    case ModellingMistake::Reversed:
      return "Cette équation est à l'envers\u00a0: d'après la phrase " + sentence + ", c'est " +
             name(relation.larger) +
             " qui a la plus grande valeur, et votre équation dit le contraire.";
    case ModellingMistake::Swapped:
      return "Les inconnues sont échangées\u00a0: vous avez choisi x pour " + name(choice.x) +
             " et y pour " + name(choice.y) +
             ", mais cette équation les emploie dans l'autre sens. Relisez la phrase " + sentence +
             ".";
    case ModellingMistake::TotalAsDifference:
      return "La phrase " + sentence +
             " donne un total\u00a0: il faut ajouter les deux parts, et non soustraire l'une de "
             "l'autre.";
    case ModellingMistake::WrongCoefficient:
      return "Dans la phrase " + sentence + ", le nombre qui va avec " + name(variant.quantity) +
             " n'est pas celui que vous avez écrit\u00a0: vous avez pris celui d'une autre "
             "quantité.";
    case ModellingMistake::UnitMixed:
      return "Attention aux unités\u00a0: le nombre " + Decimal(abs(variant.printed)) +
             " de l'énoncé n'est pas dans la même unité que les autres nombres de la phrase " +
             sentence + ". Convertissez-le avant de l'écrire dans l'équation.";
    case ModellingMistake::PercentAsWhole:
      return "Dans la phrase " + sentence + ", " + Decimal(abs(variant.printed)) + kNbsp +
             "% signifie " + Decimal(abs(variant.printed)) + " pour 100, soit " +
             Decimal(abs(variant.printed) / 100) +
             "\u00a0: un pourcentage ne s'écrit pas comme un nombre entier dans l'équation.";
    default:
      return "";
  }
}

ModellingVerdict Verdict(ModellingMistake mistake, int relation, std::string message) {
  return ModellingVerdict{mistake == ModellingMistake::None, mistake, relation, std::move(message)};
}

// The total of both quantities a relation states ("x + y = 45"), when it is
// one.
std::optional<Rational> TotalOfBoth(const Relation& relation) {
  if (relation.left.size() != 2 || relation.right.size() != 1 ||
      relation.right[0].quantity != kConstant) {
    return std::nullopt;
  }
  bool seen[2] = {false, false};
  for (const Term& term : relation.left) {
    if (term.quantity == kConstant || term.coefficient != 1) return std::nullopt;
    seen[term.quantity] = true;
  }
  if (!seen[0] || !seen[1]) return std::nullopt;
  return relation.right[0].coefficient;
}

// Relation `i` as a textbook writes it once the other sentence gave the
// total: "0,09(x + y)" becomes "0,09 × 45". The same sentence translated,
// with a number the statement gives in place of a sum; nothing when the
// relation holds no such sum.
std::optional<Relation> WithTotalGiven(const Problem& problem, int i) {
  const std::optional<Rational> total = TotalOfBoth(problem.relations[1 - i]);
  if (!total) return std::nullopt;
  Relation relation = problem.relations[i];
  for (std::vector<Term>* side : {&relation.left, &relation.right}) {
    for (std::size_t a = 0; a < side->size(); ++a) {
      for (std::size_t b = 0; b < side->size(); ++b) {
        const Term& first = (*side)[a];
        const Term& second = (*side)[b];
        if (first.quantity != 0 || second.quantity != 1 || first.coefficient != second.coefficient)
          continue;
        Term constant;
        constant.coefficient = first.coefficient * *total;
        side->erase(side->begin() + std::max(a, b));
        side->erase(side->begin() + std::min(a, b));
        side->push_back(constant);
        return relation;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

const char* ModellingMistakeKey(ModellingMistake mistake) {
  switch (mistake) {
    case ModellingMistake::None:
      return "none";
    case ModellingMistake::SameUnknown:
      return "same_unknown";
    case ModellingMistake::Reversed:
      return "reversed";
    case ModellingMistake::Swapped:
      return "swapped";
    case ModellingMistake::TotalAsDifference:
      return "total_as_difference";
    case ModellingMistake::WrongCoefficient:
      return "wrong_coefficient";
    case ModellingMistake::UnitMixed:
      return "unit_mixed";
    case ModellingMistake::PercentAsWhole:
      return "percent_as_whole";
    case ModellingMistake::AlreadyWritten:
      return "already_written";
    case ModellingMistake::Combined:
      return "combined";
    case ModellingMistake::Unrelated:
      return "unrelated";
  }
  return "unrelated";
}

std::string Quoted(const std::string& sentence) {
  return "«" + std::string(kNbsp) + WithoutFullStop(sentence) + kNbsp + "»";
}

ModellingVerdict JudgeChoice(const Problem& problem, Choice choice) {
  const bool valid = (choice.x == 0 || choice.x == 1) && (choice.y == 0 || choice.y == 1);
  if (!valid || choice.x == choice.y) {
    const int same = choice.x == 1 ? 1 : 0;
    return Verdict(ModellingMistake::SameUnknown, -1,
                   "Choisissez deux quantités différentes\u00a0: x et y ne peuvent pas désigner "
                   "toutes les deux " +
                       problem.quantities[same].name + ".");
  }
  return Verdict(ModellingMistake::None, -1,
                 "x désigne " + problem.quantities[choice.x].name + " et y désigne " +
                     problem.quantities[choice.y].name + ".");
}

ModellingVerdict JudgeEquation(const Problem& problem, Choice choice, const Linear& line,
                               std::array<bool, 2> written) {
  const int next = NextRelation(written);
  const std::string nextSentence = Quoted(problem.sentences[problem.relations[next].sentence]);
  if (!Trivial(line)) {
    for (int pass = 0; pass < 2; ++pass) {  // relations still to write, then the others
      for (int i = 0; i < 2; ++i) {
        if (written[i] != (pass == 1)) continue;
        const std::optional<Relation> withTotal = WithTotalGiven(problem, i);
        if (!notebook::Equivalent(line, ToLinear(problem.relations[i], choice)) &&
            !(withTotal && notebook::Equivalent(line, ToLinear(*withTotal, choice)))) {
          continue;
        }
        const std::string sentence = Quoted(problem.sentences[problem.relations[i].sentence]);
        if (pass == 0) {
          return Verdict(ModellingMistake::None, i,
                         "Cette équation traduit bien la phrase " + sentence + ".");
        }
        return Verdict(ModellingMistake::AlreadyWritten, i,
                       "Cette équation traduit encore la phrase " + sentence +
                           ", déjà traduite plus haut. Traduisez maintenant la phrase " +
                           nextSentence + ".");
      }
    }
    for (int i = 0; i < 2; ++i) {
      if (written[i]) continue;
      for (const Variant& variant : Variants(problem, i)) {
        if (notebook::Equivalent(line, ToLinear(variant.relation, choice))) {
          return Verdict(variant.mistake, i,
                         VariantMessage(problem, choice, problem.relations[i], variant));
        }
      }
    }
    const Linear first = ToLinear(problem.relations[0], choice);
    const Linear second = ToLinear(problem.relations[1], choice);
    if (notebook::FollowsFrom(line, first, second)) {
      return Verdict(ModellingMistake::Combined, -1,
                     "Cette équation découle bien de l'énoncé, mais elle mélange deux phrases. "
                     "Écrivez d'abord chaque phrase séparément, en commençant par " +
                         nextSentence + ".");
    }
  }
  const int attempted = AttemptedRelation(problem, choice, line, written);
  return Verdict(ModellingMistake::Unrelated, attempted,
                 "Cette équation ne traduit aucune phrase de l'énoncé. Elle doit traduire la "
                 "phrase " +
                     Quoted(problem.sentences[problem.relations[attempted].sentence]) +
                     ", où x désigne " + problem.quantities[choice.x].name + " et y désigne " +
                     problem.quantities[choice.y].name + ".");
}

}  // namespace problems
