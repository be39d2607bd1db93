// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "notebook/diagnosis.h"

#include <functional>
#include <optional>
#include <utility>

namespace notebook {
namespace {

using Op = Expression::Op;

Affine operator+(const Affine& p, const Affine& q) {
  return Affine{p.x + q.x, p.y + q.y, p.constant + q.constant};
}

Affine operator-(const Affine& p, const Affine& q) {
  return Affine{p.x - q.x, p.y - q.y, p.constant - q.constant};
}

Affine operator*(const Rational& k, const Affine& p) {
  return Affine{k * p.x, k * p.y, k * p.constant};
}

bool Same(const Affine& p, const Affine& q) {
  return p.x == q.x && p.y == q.y && p.constant == q.constant;
}

Linear ToLinear(const Affine& left, const Affine& right) {
  return Linear{left.x - right.x, left.y - right.y, right.constant - left.constant};
}

Linear Combine(const Rational& lambda, const Linear& p, const Rational& mu, const Linear& q) {
  return Linear{lambda * p.a + mu * q.a, lambda * p.b + mu * q.b, lambda * p.c + mu * q.c};
}

bool IsZero(const Linear& line) {
  return line.a == 0 && line.b == 0 && line.c == 0;
}

// One way of getting the typed line wrong: the line it gives, and what to say.
struct Candidate {
  Linear line;
  std::string kind;
  std::string message;
};

std::string Text(const Expression& expression) {
  return WriteExpression(expression);
}

// "par 3" or, for a fraction 1/n, the division the pupil did.
bool IsDivision(const Rational& k) {
  return k.get_num() == 1 || k.get_num() == -1 ? k.get_den() != 1 : false;
}

std::string Factor(const Rational& k) {
  if (IsDivision(k)) return WriteNumber(Rational(k.get_den() * k.get_num()));
  return WriteNumber(k);
}

// ---- Moves on one line ------------------------------------------------------

void MovedWithoutSign(const ReadResult& typed, const ReadResult& source,
                      std::vector<Candidate>* out) {
  const Linear base = ToLinear(source.leftForm, source.rightForm);
  const auto add = [&](const std::optional<Affine>& form, const std::string& text, bool onLeft) {
    if (!form || (form->x == 0 && form->y == 0 && form->constant == 0)) return;
    // A moved term has left its side: what is still there was not moved,
    // whatever its numbers happen to give.
    const Affine& stayed = onLeft ? typed.leftForm : typed.rightForm;
    if ((form->x != 0 && stayed.x != 0) || (form->y != 0 && stayed.y != 0) ||
        (form->constant != 0 && stayed.constant != 0)) {
      return;
    }
    const Affine twice = Rational(onLeft ? -2 : 2) * *form;
    Linear moved = base;
    moved.a += twice.x;
    moved.b += twice.y;
    moved.c -= twice.constant;
    out->push_back(
        {moved, "deplacement-signe",
         "Vous avez fait passer " + Quote(text) +
             " de l'autre côté du signe = sans changer son signe. Un terme qui change de "
             "membre change de signe."});
  };
  // A side of one term moved whole would leave 0 behind: only the terms of a
  // sum are moved.
  if (source.left.op == Op::Sum) {
    for (const Expression& term : source.left.children) add(Reduce(term), Text(term), true);
  }
  if (source.right.op == Op::Sum) {
    for (const Expression& term : source.right.children) add(Reduce(term), Text(term), false);
  }
  // A pupil who expands a bracket and moves a number in one go moves a
  // number of the expanded side: "4x − (1 − 2x) = 5" gives "6x − 1 = 5" in
  // the head, then "6x = 5 − 1".
  const auto number = [&](const Affine& side, bool onLeft) {
    if (side.constant != 0 && (side.x != 0 || side.y != 0)) {
      add(Affine{0, 0, side.constant}, WriteNumber(side.constant), onLeft);
    }
  };
  number(source.leftForm, true);
  number(source.rightForm, false);
}

// The multipliers the pupil may have used: the ratios of the typed line's
// numbers to the source's, and of each side's.
std::vector<Rational> Multipliers(const ReadResult& typed, const ReadResult& source) {
  std::vector<Rational> found;
  const auto consider = [&found](const Rational& t, const Rational& s) {
    if (t == 0 || s == 0) return;
    const Rational k = t / s;
    if (k == 1 || k == 0 || found.size() >= 12) return;
    // Pupils multiply by a whole number or divide by one; another ratio is
    // a coincidence of the numbers, not a move.
    if (k.get_den() != 1 && abs(k.get_num()) != 1) return;
    for (const Rational& known : found) {
      if (known == k) return;
    }
    found.push_back(k);
  };
  const Affine* typedSides[] = {&typed.leftForm, &typed.rightForm};
  const Affine* sourceSides[] = {&source.leftForm, &source.rightForm};
  for (const Affine* t : typedSides) {
    for (const Affine* s : sourceSides) {
      consider(t->x, s->x);
      consider(t->y, s->y);
      consider(t->constant, s->constant);
    }
  }
  const Linear& tl = typed.linear;
  const Linear& sl = source.linear;
  consider(tl.a, sl.a);
  consider(tl.b, sl.b);
  consider(tl.c, sl.c);
  return found;
}

std::string Multiplied(const Rational& k) {
  return IsDivision(k) ? "divisé" : "multiplié";
}

void NotMultiplied(const ReadResult& typed, const ReadResult& source, std::vector<Candidate>* out) {
  const Affine& l = source.leftForm;
  const Affine& r = source.rightForm;
  for (const Rational& k : Multipliers(typed, source)) {
    const std::string by = Multiplied(k) + " par " + Factor(k);
    const std::string both =
        IsDivision(k) ? "divisez les deux membres." : "multipliez les deux membres.";
    // The side left as it was must still be on the typed line.
    if (Same(typed.rightForm, r) || Same(typed.leftForm, k * l)) {
      out->push_back(
          {ToLinear(k * l, r), "membre-non-multiplie",
           "Vous avez " + by + " le membre de gauche, mais pas celui de droite\u00a0: " + both});
    }
    if (Same(typed.leftForm, l) || Same(typed.rightForm, k * r)) {
      out->push_back(
          {ToLinear(l, k * r), "membre-non-multiplie",
           "Vous avez " + by + " le membre de droite, mais pas celui de gauche\u00a0: " + both});
    }
    // Changing every sign but one is rarer than a slip in a sum, which the
    // same numbers would then be wrongly blamed on.
    if (k == -1) continue;
    const std::string each = IsDivision(k) ? "divisez-les tous." : "multipliez-les tous.";
    const auto skip = [&](const Expression& term, bool onLeft) {
      const std::optional<Affine> form = Reduce(term);
      if (!form) return;
      const Affine kept = (k - 1) * *form;
      if (onLeft ? !Same(typed.rightForm, k * r) : !Same(typed.leftForm, k * l)) return;
      const Linear line = onLeft ? ToLinear(k * l - kept, k * r) : ToLinear(k * l, k * r - kept);
      out->push_back(
          {line, "terme-non-multiplie",
           "Vous avez " + by + " chaque terme, sauf " + Quote(Text(term)) + "\u00a0: " + each});
    };
    if (source.left.op == Op::Sum) {
      for (const Expression& term : source.left.children) skip(term, true);
    }
    if (source.right.op == Op::Sum) {
      for (const Expression& term : source.right.children) skip(term, false);
    }
  }
}

// ---- Slips inside an expression ---------------------------------------------

struct Variant {
  Expression side;
  std::string kind;
  std::string message;
};

bool IsNumber(const Expression& e) {
  return e.op == Op::Number;
}

// Expands k(t1 + t2 + …) with a slip: the sign (or the factor) reaches the
// first term only.
std::optional<Variant> SlipAt(const Expression& node) {
  constexpr std::size_t kSmall = 12;
  // −(t1 + t2 …) → −t1 + t2 …
  if (node.op == Op::Negate && node.children.front().op == Op::Sum &&
      node.children.front().children.size() < kSmall) {
    Expression slipped = node.children.front();
    slipped.children.front() = Expression{Op::Negate, {}, {}, {slipped.children.front()}};
    return Variant{slipped, "parenthese-signe",
                   "En développant " + Quote(Text(node)) +
                       ", le signe − s'applique à chaque terme de la parenthèse, pas seulement au "
                       "premier."};
  }
  // 5 × (−3) taken as 15: the rule of signs forgotten in a product.
  if (node.op == Op::Product) {
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      if (node.children[i].op != Op::Negate || node.children[i].children.front().op == Op::Sum) {
        continue;
      }
      Expression slipped = node;
      slipped.children[i] = node.children[i].children.front();
      return Variant{
          slipped, "produit-signe",
          "Vérifiez le signe de " + Quote(Text(node)) + "\u00a0: appliquez la règle des signes."};
    }
  }
  // −k(t1 + t2 …) → −k t1 + k t2 …, and k(t1 + t2 …) → k t1 + t2 …
  const bool negated = node.op == Op::Negate && node.children.front().op == Op::Product;
  const Expression& product = negated ? node.children.front() : node;
  if (product.op != Op::Product || product.children.size() != 2) return std::nullopt;
  const Expression& factor = product.children[0];
  const Expression& bracket = product.children[1];
  if (!IsNumber(factor) || bracket.op != Op::Sum || bracket.children.size() >= kSmall) {
    return std::nullopt;
  }
  Expression slipped = bracket;
  if (negated) {
    for (Expression& term : slipped.children)
      term = Expression{Op::Product, {}, {}, {factor, term}};
    slipped.children.front() = Expression{Op::Negate, {}, {}, {slipped.children.front()}};
    return Variant{slipped, "parenthese-signe",
                   "En développant " + Quote(Text(node)) +
                       ", le signe − s'applique à chaque terme de la parenthèse, pas seulement au "
                       "premier."};
  }
  slipped.children.front() = Expression{Op::Product, {}, {}, {factor, slipped.children.front()}};
  return Variant{slipped, "developpement",
                 "En développant " + Quote(Text(node)) +
                     ", multipliez chaque terme de la "
                     "parenthèse par " +
                     Text(factor) + ", pas seulement le premier."};
}

// a/b + c/d written (a + c)/(b + d).
std::optional<Variant> FractionSlipAt(const Expression& node) {
  if (node.op != Op::Sum) return std::nullopt;
  // A whole number beside a fraction is taken as n/1, as the slip does.
  const auto asFraction =
      [](const Expression& e) -> std::optional<std::pair<Expression, Rational>> {
    if (e.op == Op::Quotient && IsNumber(e.children[1])) {
      return std::make_pair(e.children[0], e.children[1].value);
    }
    if (IsNumber(e) && e.value.get_den() == 1) return std::make_pair(e, Rational(1));
    return std::nullopt;
  };
  for (std::size_t i = 0; i + 1 < node.children.size(); ++i) {
    const Expression& p = node.children[i];
    const Expression& q = node.children[i + 1];
    const auto pf = asFraction(p);
    const auto qf = asFraction(q);
    if (!pf || !qf || pf->second == qf->second || (p.op != Op::Quotient && q.op != Op::Quotient)) {
      continue;
    }
    Expression denominator{Op::Number, pf->second + qf->second, {}, {}};
    Expression numerator{Op::Sum, {}, {}, {pf->first, qf->first}};
    Expression slipped = node;
    slipped.children[i] = Expression{Op::Quotient, {}, {}, {numerator, denominator}};
    slipped.children.erase(slipped.children.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    if (slipped.children.size() == 1) {
      Expression only = std::move(slipped.children.front());
      slipped = std::move(only);
    }
    return Variant{slipped, "fraction-addition",
                   "Pour ajouter " + Quote(Text(p)) + " et " + Quote(Text(q)) +
                       ", mettez-les d'abord au même dénominateur\u00a0: on n'ajoute pas les "
                       "dénominateurs."};
  }
  return std::nullopt;
}

// Every side the source could have become with one slip somewhere in it.
void SideVariants(const Expression& side, std::vector<Variant>* out) {
  constexpr std::size_t kMaxVariants = 48;
  if (out->size() >= kMaxVariants) return;
  if (std::optional<Variant> slip = SlipAt(side)) out->push_back(std::move(*slip));
  if (std::optional<Variant> slip = FractionSlipAt(side)) out->push_back(std::move(*slip));
  for (std::size_t i = 0; i < side.children.size() && out->size() < kMaxVariants; ++i) {
    std::vector<Variant> inner;
    SideVariants(side.children[i], &inner);
    for (Variant& variant : inner) {
      Expression copy = side;
      copy.children[i] = std::move(variant.side);
      out->push_back({std::move(copy), std::move(variant.kind), std::move(variant.message)});
    }
  }
}

void ExpressionSlips(const ReadResult& source, std::vector<Candidate>* out) {
  std::vector<Variant> left;
  SideVariants(source.left, &left);
  for (const Variant& variant : left) {
    if (const std::optional<Affine> form = Reduce(variant.side)) {
      out->push_back({ToLinear(*form, source.rightForm), variant.kind, variant.message});
    }
  }
  std::vector<Variant> right;
  SideVariants(source.right, &right);
  for (const Variant& variant : right) {
    if (const std::optional<Affine> form = Reduce(variant.side)) {
      out->push_back({ToLinear(source.leftForm, *form), variant.kind, variant.message});
    }
  }
}

const char* Name(char unknown) {
  return unknown == 'x' ? "x" : "y";
}

// Isolating u in a u + b v = c, with the known slips.
void IsolationSlips(const ReadResult& typed, const Linear& source, const std::string& sourceText,
                    std::vector<Candidate>* out) {
  char unknown = 0;
  if (!IsIsolatedForm(typed, &unknown)) return;
  const bool isX = unknown == 'x';
  const Rational a = isX ? source.a : source.b;
  const Rational b = isX ? source.b : source.a;
  if (a == 0 || b == 0) return;
  const char other = isX ? 'y' : 'x';
  const auto line = [isX](const Rational& onOther, const Rational& constant) {
    // u = constant + onOther · v
    return isX ? Linear{1, -onOther, constant} : Linear{-onOther, 1, constant};
  };
  out->push_back({line(-1, source.c / b), "coefficient-autre",
                  std::string("Pour isoler ") + Name(unknown) + " dans " + Quote(sourceText) +
                      ", divisez par " + WriteNumber(a) + ", le coefficient de " + Name(unknown) +
                      ", et non par celui de " + Name(other) + "."});
  if (a != 1) {
    const std::string each = std::string("Pour isoler ") + Name(unknown) + " dans " +
                             Quote(sourceText) + ", divisez chaque terme par " + WriteNumber(a) +
                             ".";
    out->push_back({line(-b, source.c / a), "terme-non-divise", each});
    out->push_back({line(-b / a, source.c), "terme-non-divise", each});
  }
}

// ---- Values -----------------------------------------------------------------

// The lines of the page (given ones included) that hold one unknown only.
std::vector<const Written*> OneUnknownLines(const Context& context, char unknown) {
  std::vector<const Written*> found;
  const auto consider = [&](const Written* written) {
    if (!written) return;
    const Linear& l = written->read.linear;
    const bool only = unknown == 'x' ? (l.a != 0 && l.b == 0) : (l.b != 0 && l.a == 0);
    if (only && written->read.kind == LineKind::Equation) found.push_back(written);
  };
  for (auto it = context.lines.rbegin(); it != context.lines.rend(); ++it) consider(*it);
  consider(context.first);
  consider(context.second);
  return found;
}

std::optional<Diagnosis> ValueSlips(const ReadResult& typed, const Context& context) {
  if (typed.kind != LineKind::Value || context.solution.kind != SolutionKind::One) {
    return std::nullopt;
  }
  const char u = typed.unknown;
  const Rational& right = u == 'x' ? context.solution.x : context.solution.y;
  const Rational& n = typed.number;
  for (const Written* source : OneUnknownLines(context, u)) {
    const Rational a = u == 'x' ? source->read.linear.a : source->read.linear.b;
    const Rational& c = source->read.linear.c;
    const std::string quoted = Quote(source->text);
    if (c != 0 && n == a / c) {
      return Diagnosis{"division-inverse", std::string("Pour trouver ") + Name(u) + " dans " +
                                               quoted + ", divisez " + WriteNumber(c) + " par " +
                                               WriteNumber(a) + ", et non l'inverse."};
    }
    if (a != 1 && n == c - a) {
      return Diagnosis{"soustraction", std::string("Dans ") + quoted + ", " + Name(u) +
                                           " est multiplié par " + WriteNumber(a) +
                                           "\u00a0: divisez par " + WriteNumber(a) +
                                           " au lieu de soustraire."};
    }
    // A fraction simplified on one side of the bar only.
    const Expression& written =
        typed.left.op == Op::Number || typed.left.op == Op::Quotient || typed.left.op == Op::Negate
            ? typed.left
            : typed.right;
    const Expression* bare = written.op == Op::Negate ? &written.children.front() : &written;
    if (bare->op == Op::Quotient && IsNumber(bare->children[0]) && IsNumber(bare->children[1]) &&
        c.get_den() == 1 && a.get_den() == 1) {
      // c/a simplified on one side of the bar only: one of its numbers kept,
      // the other divided by a whole number.
      const Rational top = bare->children[0].value;
      const Rational bottom = bare->children[1].value;
      const Rational cAbs = abs(c);
      const Rational aAbs = abs(a);
      const auto divides = [](const Rational& small, const Rational& big) {
        if (small == 0 || small == big) return false;
        const Rational ratio = big / small;
        return ratio.get_den() == 1 && ratio > 1;
      };
      if ((top == cAbs && divides(bottom, aAbs)) || (bottom == aAbs && divides(top, cAbs))) {
        return Diagnosis{"fraction-simplification",
                         "En simplifiant " + WriteNumber(cAbs) + "/" + WriteNumber(aAbs) +
                             ", divisez le numérateur et le dénominateur par le même nombre."};
      }
    }
  }
  if (right != 0 && n == -right) {
    const std::vector<const Written*> sources = OneUnknownLines(context, u);
    if (!sources.empty()) {
      const Linear& l = sources.front()->read.linear;
      const Rational a = u == 'x' ? l.a : l.b;
      return Diagnosis{"valeur-signe", "Vérifiez le signe\u00a0: en divisant " + WriteNumber(l.c) +
                                           " par " + WriteNumber(a) +
                                           ", appliquez la règle des signes."};
    }
  }
  // The other unknown's value replaced with the wrong sign.
  const char v = u == 'x' ? 'y' : 'x';
  const Rational& otherValue = v == 'x' ? context.solution.x : context.solution.y;
  if (otherValue != 0) {
    for (const Written* given : {context.first, context.second}) {
      const Linear& l = given->read.linear;
      const Rational a = u == 'x' ? l.a : l.b;
      const Rational b = u == 'x' ? l.b : l.a;
      if (a == 0 || b == 0) continue;
      if (n == (l.c + b * otherValue) / a) {
        return Diagnosis{"substitution-signe", std::string("Vous avez remplacé ") + Name(v) +
                                                   " par " + WriteNumber(-otherValue) +
                                                   " au lieu de " + WriteNumber(otherValue) + "."};
      }
    }
  }
  if (right != 0 && n == -right) {
    return Diagnosis{"valeur-signe", std::string("Vérifiez le signe de ") + Name(u) + "."};
  }
  return std::nullopt;
}

// ---- Substitution and combination ------------------------------------------

// The terms of a sum, or of a sum over a number ("(1 − 2x)/3"), reduced.
std::vector<Affine> Terms(const Expression& expression) {
  const bool over = expression.op == Op::Quotient && IsNumber(expression.children[1]) &&
                    expression.children[1].value != 0;
  const Expression& sum = over ? expression.children[0] : expression;
  if (sum.op != Op::Sum) return {};
  const Rational divisor = over ? expression.children[1].value : Rational(1);
  std::vector<Affine> terms;
  for (const Expression& term : sum.children) {
    const std::optional<Affine> form = Reduce(term);
    if (!form) return {};
    terms.push_back(Rational(1 / divisor) * *form);
  }
  return terms;
}

const Written* LatestIsolated(const Context& context, char* unknown) {
  for (auto it = context.lines.rbegin(); it != context.lines.rend(); ++it) {
    if (IsIsolatedForm((*it)->read, unknown)) return *it;
  }
  for (const Written* given : {context.first, context.second}) {
    if (IsIsolatedForm(given->read, unknown)) return given;
  }
  return nullptr;
}

void SubstitutionSlips(const Context& context, std::vector<Candidate>* out) {
  char u = 0;
  const Written* isolated = LatestIsolated(context, &u);
  if (!isolated) return;
  const bool leftAlone = isolated->read.left.op == Op::X || isolated->read.left.op == Op::Y;
  const Expression& expression = leftAlone ? isolated->read.right : isolated->read.left;
  const std::optional<Affine> e = Reduce(expression);
  if (!e) return;
  const std::string quoted = Quote(Text(expression));
  for (const Written* given : {context.first, context.second}) {
    if (Equivalent(given->read.linear, isolated->read.linear)) continue;
    const Linear& l = given->read.linear;
    const Rational au = u == 'x' ? l.a : l.b;
    const Rational av = u == 'x' ? l.b : l.a;
    const char v = u == 'x' ? 'y' : 'x';
    const Affine vTerm = v == 'x' ? Affine{av, 0, 0} : Affine{0, av, 0};
    // Without brackets: the coefficient multiplies the first term only.
    if (au != 1 && expression.op == Op::Sum) {
      Affine slipped{0, 0, 0};
      for (std::size_t i = 0; i < expression.children.size(); ++i) {
        const std::optional<Affine> term = Reduce(expression.children[i]);
        if (!term) return;
        slipped = slipped + (i == 0 ? au * *term : *term);
      }
      out->push_back({ToLinear(vTerm + slipped, Affine{0, 0, l.c}), "substitution-parentheses",
                      std::string("En remplaçant ") + Name(u) + " par " + quoted +
                          ", mettez des parenthèses\u00a0: " + WriteNumber(au) +
                          " multiplie chaque terme de " + quoted + "."});
    }
    // A minus before the replaced expression applied to its first term
    // only: "4x − 3(1 − 2x)/3" written "4x − 1 − 2x".
    const std::vector<Affine> terms = Terms(expression);
    if (au < 0 && terms.size() > 1) {
      Affine slipped = au * terms.front();
      for (std::size_t i = 1; i < terms.size(); ++i) slipped = slipped - au * terms[i];
      out->push_back({ToLinear(vTerm + slipped, Affine{0, 0, l.c}), "parenthese-signe",
                      std::string("En remplaçant ") + Name(u) + " par " + quoted + " dans " +
                          Quote(given->text) +
                          ", le signe − s'applique à chaque terme de la parenthèse, pas "
                          "seulement au premier."});
    }
    // The expression put in place of the other unknown.
    const Affine uTerm = u == 'x' ? Affine{au, 0, 0} : Affine{0, au, 0};
    out->push_back({ToLinear(uTerm + av * *e, Affine{0, 0, l.c}), "substitution-inconnue",
                    std::string("Vous avez remplacé ") + Name(v) + " par l'expression de " +
                        Name(u) + "\u00a0: c'est " + Name(u) + " qu'il faut remplacer par " +
                        quoted + "."});
  }
}

// Two expressions of the same unknown set equal, one term copied with the
// wrong sign.
void ComparisonSlips(const Context& context, std::vector<Candidate>* out) {
  std::vector<const Written*> isolated;
  char unknowns[2] = {0, 0};
  std::vector<const Written*> lines = context.lines;
  lines.push_back(context.first);
  lines.push_back(context.second);
  for (const Written* line : lines) {
    char u = 0;
    if (isolated.size() < 2 && IsIsolatedForm(line->read, &u) &&
        (isolated.empty() ||
         (u == unknowns[0] && !Equivalent(line->read.linear, isolated.front()->read.linear)))) {
      unknowns[isolated.size()] = u;
      isolated.push_back(line);
    }
  }
  if (isolated.size() != 2) return;
  const auto expression = [](const ReadResult& read) -> const Expression& {
    return read.left.op == Op::X || read.left.op == Op::Y ? read.right : read.left;
  };
  const Expression& e1 = expression(isolated[0]->read);
  const Expression& e2 = expression(isolated[1]->read);
  const std::optional<Affine> f1 = Reduce(e1);
  const std::optional<Affine> f2 = Reduce(e2);
  if (!f1 || !f2) return;
  const std::string message = "En écrivant que " + Quote(Text(e1)) + " et " + Quote(Text(e2)) +
                              " sont égales, recopiez chaque terme avec son signe.";
  for (const Expression* side : {&e1, &e2}) {
    const std::vector<Expression> terms =
        side->op == Op::Sum ? side->children : std::vector<Expression>{*side};
    for (const Expression& term : terms) {
      const std::optional<Affine> t = Reduce(term);
      if (!t) continue;
      const Affine flipped = Rational(-2) * *t;
      out->push_back({side == &e1 ? ToLinear(*f1 + flipped, *f2) : ToLinear(*f1, *f2 + flipped),
                      "comparaison-signe", message});
    }
  }
}

// Two equations added or subtracted, each perhaps multiplied first, with a
// sign slip on some of the terms or the multiplier left off a second member.
void CombinationSlips(const Context& context, std::vector<Candidate>* out) {
  std::vector<const Written*> equations = {context.first, context.second};
  char unknown = 0;
  for (const Written* line : context.lines) {
    if (line->read.kind != LineKind::Equation || IsIsolatedForm(line->read, &unknown)) continue;
    if (Equivalent(line->read.linear, context.first->read.linear) ||
        Equivalent(line->read.linear, context.second->read.linear)) {
      equations.push_back(line);
    }
  }
  static const char* const kWhat[] = {"les termes en x", "les termes en y", "les nombres"};
  for (const Written* p : equations) {
    for (const Written* q : equations) {
      const Linear& pl = p->read.linear;
      const Linear& ql = q->read.linear;
      if (p == q || Equivalent(pl, ql)) continue;
      // Two isolated forms are compared, not added.
      if (IsIsolatedForm(p->read, &unknown) && IsIsolatedForm(q->read, &unknown)) continue;
      // λP − Q is −(−λP + Q): a positive multiplier, added or subtracted,
      // covers both, as the pupil writes it.
      std::vector<Rational> lambdas = {1};
      if (pl.a != 0 && ql.a != 0 && abs(ql.a / pl.a) != 1) lambdas.push_back(abs(ql.a / pl.a));
      if (pl.b != 0 && ql.b != 0 && abs(ql.b / pl.b) != 1) lambdas.push_back(abs(ql.b / pl.b));
      for (const Rational& lambda : lambdas) {
        for (int sign : {1, -1}) {
          const Rational mu = sign;
          const std::string move = sign > 0 ? "En ajoutant " : "En soustrayant ";
          const Linear right = Combine(lambda, pl, mu, ql);
          for (int mask = 1; mask < 8; ++mask) {
            Linear slipped = right;
            std::string what;
            int count = 0;
            const Rational* qs[] = {&ql.a, &ql.b, &ql.c};
            Rational* ss[] = {&slipped.a, &slipped.b, &slipped.c};
            for (int k = 0; k < 3; ++k) {
              if (!(mask & (1 << k)) || *qs[k] == 0) continue;
              *ss[k] -= 2 * mu * *qs[k];
              what += (count++ ? " et " : "") + std::string(kWhat[k]);
            }
            // Two slips in an addition read as one in a subtraction: name the
            // simpler one only.
            if (count != 1) continue;
            out->push_back({slipped, "combinaison-signe",
                            move + Quote(q->text) + ", vous avez fait une erreur de signe sur " +
                                what + "\u00a0: vérifiez le signe de chaque terme."});
          }
          if (lambda != 1) {
            Linear forgotten = right;
            forgotten.c = pl.c + mu * ql.c;
            out->push_back(
                {forgotten, "membre-non-multiplie",
                 "Vous avez multiplié " + Quote(p->text) + " par " + WriteNumber(lambda) +
                     ", mais pas son second membre\u00a0: multipliez les deux membres."});
          }
        }
      }
    }
  }
}

// A line in one unknown while the page holds an accepted expression of the
// other one comes from replacing it: no equations were added, and no
// addition is to be named.
bool SubstitutedLine(const ReadResult& typed, const Context& context) {
  const Linear& l = typed.linear;
  if ((l.a == 0) == (l.b == 0)) return false;
  const char left = l.a != 0 ? 'x' : 'y';
  char unknown = 0;
  for (const Written* line : context.lines) {
    if (IsIsolatedForm(line->read, &unknown) && unknown != left) return true;
  }
  return false;
}

void OneLineSlips(const ReadResult& typed, const Written& source, std::vector<Candidate>* out) {
  if (source.read.kind != LineKind::Equation && source.read.kind != LineKind::Value &&
      source.read.kind != LineKind::Arithmetic) {
    return;
  }
  ExpressionSlips(source.read, out);
  MovedWithoutSign(typed, source.read, out);
  NotMultiplied(typed, source.read, out);
  IsolationSlips(typed, source.read.linear, source.text, out);
}

std::optional<Diagnosis> FirstMatch(const ReadResult& typed,
                                    const std::vector<Candidate>& candidates) {
  for (const Candidate& candidate : candidates) {
    // Any two lines 0 = c are multiples of each other: only the same number
    // counts there.
    const bool numbersOnly = typed.linear.a == 0 && typed.linear.b == 0;
    const bool match =
        numbersOnly ? candidate.line == typed.linear : Equivalent(candidate.line, typed.linear);
    if (!IsZero(candidate.line) && match) {
      return Diagnosis{candidate.kind, candidate.message};
    }
  }
  return std::nullopt;
}

// A computation that is false: perhaps a slip inside it.
Diagnosis ArithmeticDiagnosis(const ReadResult& typed) {
  std::vector<Candidate> candidates;
  ExpressionSlips(typed, &candidates);
  for (const Candidate& candidate : candidates) {
    if (candidate.line.c == 0) return Diagnosis{candidate.kind, candidate.message};
  }
  return Diagnosis{"calcul", "Ce calcul est faux\u00a0: " + Quote(Text(typed.left)) +
                                 " ne fait pas " + Text(typed.right) + ". Refaites-le pas à pas."};
}

Diagnosis CoupleDiagnosis(const ReadResult& typed, const Context& context) {
  const Solution& s = context.solution;
  for (const Written* given : {context.first, context.second}) {
    const Linear& l = given->read.linear;
    if (l.a * typed.x + l.b * typed.y == l.c) continue;
    if (s.kind == SolutionKind::One && typed.x == s.y && typed.y == s.x && s.x != s.y) {
      return Diagnosis{"couple-inverse",
                       "Vous avez inversé x et y\u00a0: dans un couple, la valeur de x vient en "
                       "premier."};
    }
    return Diagnosis{"couple", "Ce couple ne vérifie pas " + Quote(given->text) +
                                   "\u00a0: remplacez x et y pour le voir."};
  }
  // Both equations hold: a couple of a system with infinitely many.
  return Diagnosis{"couple-seul",
                   "Ce couple vérifie bien les deux équations, mais ce n'est pas le seul\u00a0: "
                   "cherchez tous les couples solutions."};
}

}  // namespace

std::string Quote(const std::string& text) {
  return "«\u00a0" + text + "\u00a0»";
}

bool IsIsolatedForm(const ReadResult& read, char* unknown) {
  if (read.kind != LineKind::Equation) return false;
  const auto check = [&](const Expression& alone, const Affine& other) {
    if (alone.op == Op::X && other.x == 0 && other.y != 0) {
      *unknown = 'x';
      return true;
    }
    if (alone.op == Op::Y && other.y == 0 && other.x != 0) {
      *unknown = 'y';
      return true;
    }
    return false;
  };
  return check(read.left, read.rightForm) || check(read.right, read.leftForm);
}

Diagnosis Diagnose(const ReadResult& typed, const Context& context) {
  if (typed.kind == LineKind::Couple) return CoupleDiagnosis(typed, context);
  // With no solution every false computation follows from the system: it is
  // still a false computation.
  if (typed.kind == LineKind::Arithmetic &&
      (context.solution.kind == SolutionKind::None ||
       !FollowsFrom(typed.linear, context.first->read.linear, context.second->read.linear))) {
    return ArithmeticDiagnosis(typed);
  }
  if (std::optional<Diagnosis> value = ValueSlips(typed, context)) return *value;

  std::vector<Candidate> candidates;
  const Written* previous = context.lines.empty() ? nullptr : context.lines.back();
  if (previous) OneLineSlips(typed, *previous, &candidates);
  if (std::optional<Diagnosis> found = FirstMatch(typed, candidates)) return *found;
  candidates.clear();
  SubstitutionSlips(context, &candidates);
  ComparisonSlips(context, &candidates);
  if (!SubstitutedLine(typed, context)) CombinationSlips(context, &candidates);
  for (const Written* given : {context.first, context.second}) {
    OneLineSlips(typed, *given, &candidates);
  }
  for (auto it = context.lines.rbegin(); it != context.lines.rend(); ++it) {
    if (*it != previous) OneLineSlips(typed, **it, &candidates);
  }
  if (std::optional<Diagnosis> found = FirstMatch(typed, candidates)) return *found;

  // Nothing known matches: say where the line does not come from.
  const std::string check = "\u00a0: vérifiez chaque terme et chaque signe.";
  if (previous) {
    return Diagnosis{"inconnue", "Cette ligne ne découle pas de " + Quote(previous->text) + check};
  }
  return Diagnosis{"inconnue", "Cette ligne ne découle pas des équations du système" + check};
}

}  // namespace notebook
