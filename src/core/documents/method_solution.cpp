// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "documents/method_solution.h"

#include "notebook/diagnosis.h"
#include "notebook/reader.h"

#include <cctype>
#include <optional>
#include <utility>

namespace documents {
namespace {

using notebook::Linear;
using notebook::Method;
using notebook::Rational;
using notebook::Solution;
using notebook::SolutionKind;
using notebook::WriteLinear;
using notebook::WriteNumber;

constexpr const char* kNbsp = "\u00a0";

// One term of a written sum: a coefficient and "x", "y" or "" for a number.
struct Term {
  Rational coefficient;
  char unknown = 0;
};

std::string Ordinal(int equation) {
  return equation == 0 ? "la première équation" : "la seconde équation";
}

std::string UnknownName(char unknown) {
  return std::string(1, unknown);
}

char Other(char unknown) {
  return unknown == 'x' ? 'y' : 'x';
}

const Rational& Coefficient(const Linear& line, char unknown) {
  return unknown == 'x' ? line.a : line.b;
}

// The magnitude of a factor before a bracket or an unknown: nothing for 1,
// a fraction in brackets so that "(2/3)x" is not read as 2/(3x).
std::string Magnitude(const Rational& magnitude) {
  if (magnitude == 1) return "";
  if (magnitude.get_den() == 1) return magnitude.get_str();
  return "(" + magnitude.get_str() + ")";
}

// A number as a factor of "×": negative numbers and fractions in brackets.
std::string Factor(const Rational& value) {
  if (value >= 0 && value.get_den() == 1) return value.get_str();
  return "(" + WriteNumber(value) + ")";
}

// A number before "×": a fraction in brackets, so that "(7/2) × 3" is not
// read as 7 divided by 2 × 3.
std::string Multiplier(const Rational& value) {
  if (value.get_den() == 1) return WriteNumber(value);
  return "(" + WriteNumber(value) + ")";
}

// Appends a signed piece to a sum being written: "−3y" first, " − 3y" after.
void Append(std::string* text, bool negative, const std::string& piece) {
  if (text->empty()) {
    *text = (negative ? "−" : "") + piece;
  } else {
    *text += (negative ? " − " : " + ") + piece;
  }
}

// "4x + 6x − 15": the terms in the order given, zero terms left out.
std::string WriteSum(const std::vector<Term>& terms) {
  std::string text;
  for (const Term& term : terms) {
    if (term.coefficient == 0) continue;
    const Rational magnitude = abs(term.coefficient);
    const std::string piece =
        term.unknown == 0 ? magnitude.get_str() : Magnitude(magnitude) + UnknownName(term.unknown);
    Append(&text, term.coefficient < 0, piece);
  }
  return text.empty() ? "0" : text;
}

Linear Scaled(const Linear& line, const Rational& k) {
  return Linear{k * line.a, k * line.b, k * line.c};
}

// The equation with whole coefficients: multiplied by the least common
// multiple of its denominators, so that no key starts from "(1/2)x".
Linear WholeCoefficients(const Linear& line) {
  mpz_class multiple = 1;
  for (const Rational* k : {&line.a, &line.b, &line.c}) {
    mpz_lcm(multiple.get_mpz_t(), multiple.get_mpz_t(), k->get_den_mpz_t());
  }
  return Scaled(line, Rational(multiple));
}

// The text without spaces and with one minus sign, to tell whether the given equation is already
// written as the key would write it.
std::string Compact(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    if (text.substr(i, 2) == kNbsp) {
      ++i;
      continue;
    }
    if (text[i] == '-') {
      out += "−";
    } else if (text[i] == '.') {
      out += ',';
    } else {
      out += text[i];
    }
  }
  return out;
}

// True when the text writes a decimal number ("1,5", "0.2").
bool HasDecimal(std::string_view text) {
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    const bool digits = std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                        std::isdigit(static_cast<unsigned char>(text[i + 1]));
    if (digits && (text[i] == ',' || text[i] == '.')) return true;
  }
  return false;
}

// p/q as a French decimal when it has one of at most three places, which a
// statement with decimals would print: "7/50" is "0,14".
std::optional<std::string> ShortDecimal(const std::string& top, const std::string& bottom) {
  mpz_class denominator(bottom);
  for (const unsigned prime : {2u, 5u}) {
    while (mpz_divisible_ui_p(denominator.get_mpz_t(), prime)) denominator /= prime;
  }
  if (denominator != 1) return std::nullopt;
  Rational value{mpz_class(top), mpz_class(bottom)};
  value.canonicalize();
  for (int places = 1; places <= 3; ++places) {
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(places));
    const Rational scaled = value * Rational(scale);
    if (scaled.get_den() != 1) continue;
    std::string digits = scaled.get_num().get_str();
    if (digits.size() <= static_cast<std::size_t>(places)) {
      digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - static_cast<std::size_t>(places), ",");
    return digits;
  }
  return std::nullopt;
}

// Every fraction of the text with a short decimal writing, written so:
// "(7/50)y" as "0,14y", "(−3/2)" as "(−1,5)", "9/50" as "0,18".
std::string WithDecimals(const std::string& text) {
  std::string out;
  std::size_t i = 0;
  const auto digitsAt = [&text](std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    return end;
  };
  while (i < text.size()) {
    const bool starts = std::isdigit(static_cast<unsigned char>(text[i])) &&
                        (i == 0 || !std::isdigit(static_cast<unsigned char>(text[i - 1])));
    if (starts) {
      const std::size_t topEnd = digitsAt(i);
      if (topEnd < text.size() && text[topEnd] == '/') {
        const std::size_t bottomEnd = digitsAt(topEnd + 1);
        if (bottomEnd > topEnd + 1) {
          const std::optional<std::string> decimal = ShortDecimal(
              text.substr(i, topEnd - i), text.substr(topEnd + 1, bottomEnd - topEnd - 1));
          if (decimal) {
            // A bracket that held a fraction only is no longer needed.
            const bool bracketed = !out.empty() && out.back() == '(' && bottomEnd < text.size() &&
                                   text[bottomEnd] == ')';
            if (bracketed) out.pop_back();
            out += *decimal;
            i = bracketed ? bottomEnd + 1 : bottomEnd;
            continue;
          }
        }
      }
      out += text.substr(i, topEnd - i);
      i = topEnd;
      continue;
    }
    out += text[i++];
  }
  return out;
}

class Writer {
 public:
  // Combination clears the denominators first; substitution keeps each
  // equation as given, since multiplying one is already a combination.
  Writer(std::string firstText, std::string secondText, Linear first, Linear second, bool whole)
      : texts_{std::move(firstText), std::move(secondText)}, given_{first, second} {
    solution_ = notebook::Solve(first, second);
    for (int i = 0; i < 2; ++i) whole_[i] = whole ? WholeCoefficients(given_[i]) : given_[i];
    decimals_ = HasDecimal(texts_[0]) || HasDecimal(texts_[1]);
  }

  MethodSolution Substitution();
  MethodSolution Combination();

 private:
  // The unknown the given equation is written as isolated ("y = 2x − 3"),
  // or 0.
  char IsolatedAsGiven(int equation) const {
    char unknown = 0;
    const notebook::ReadResult read = notebook::ReadLine(texts_[equation]);
    return notebook::IsIsolatedForm(read, &unknown) ? unknown : 0;
  }
  notebook::Expression GivenExpression(int equation) const {
    const notebook::ReadResult read = notebook::ReadLine(texts_[equation]);
    const bool left =
        read.left.op == notebook::Expression::Op::X || read.left.op == notebook::Expression::Op::Y;
    return left ? read.right : read.left;
  }
  void Add(std::string comment, std::string line) {
    // A statement with decimals keeps them in its key.
    if (decimals_) {
      comment = WithDecimals(comment);
      line = WithDecimals(line);
    }
    lines_.push_back(KeyLine{std::move(comment), std::move(line)});
  }
  // Writes the given equations as a x + b y = c with whole coefficients
  // when they were written otherwise (brackets, fractions, both sides).
  void ReduceGiven(int only = -1);
  // From an equation in one unknown k u = c, its value.
  void SolveOne(const Linear& line, char unknown, const std::string& how);
  // Replaces `unknown` by its value in the equation and solves for the other.
  void BackSubstitute(int equation, char unknown, const Rational& value);
  // After the unknowns vanished: 0 = c, impossible or always true; the
  // conclusion follows.
  void Degenerate(const Rational& constant, const std::string& how);
  void Conclude();
  MethodSolution Finish(Method method) {
    MethodSolution key;
    key.method = method;
    key.solution = solution_;
    key.lines = std::move(lines_);
    return key;
  }

  std::string texts_[2];
  Linear given_[2];
  Linear whole_[2];
  Solution solution_;
  std::vector<KeyLine> lines_;
  bool decimals_ = false;
};

void Writer::ReduceGiven(int only) {
  for (int i = 0; i < 2; ++i) {
    if (only >= 0 && i != only) continue;
    const std::string reduced = WriteLinear(whole_[i]);
    if (Compact(decimals_ ? WithDecimals(reduced) : reduced) == Compact(texts_[i])) continue;
    Add(whole_[i] == given_[i] ? "On écrit " + Ordinal(i) + " sous la forme ax + by = c."
                               : "On écrit " + Ordinal(i) +
                                     " sous la forme ax + by = c, avec des coefficients entiers.",
        reduced);
  }
}

void Writer::SolveOne(const Linear& line, char unknown, const std::string& how) {
  const Rational k = Coefficient(line, unknown);
  const Rational value = line.c / k;
  if (k != 1) {
    Add("On divise les deux membres par " + WriteNumber(k) + how + ".",
        UnknownName(unknown) + " = " + WriteNumber(value));
  }
}

void Writer::BackSubstitute(int equation, char unknown, const Rational& value) {
  const Linear& line = whole_[equation];
  const char other = Other(unknown);
  const Rational ku = Coefficient(line, unknown);
  const Rational kv = Coefficient(line, other);
  // "2x + 3 × (1/13) = 5", the terms kept in the order x then y.
  std::string left;
  for (char u : {'x', 'y'}) {
    const Rational k = Coefficient(line, u);
    if (k == 0) continue;
    if (u == unknown && abs(k) == 1) {
      // 1 × (−3) is written −3, and −1 × 4 as −4.
      Append(&left, k * value < 0, WriteNumber(Rational(abs(value))));
      continue;
    }
    const std::string piece = u == unknown ? Rational(abs(k)).get_str() + " × " + Factor(value)
                                           : Magnitude(abs(k)) + UnknownName(u);
    Append(&left, k < 0, piece);
  }
  Add("On remplace " + UnknownName(unknown) + " par " + WriteNumber(value) + " dans " +
          Ordinal(equation) + ".",
      left + " = " + WriteNumber(line.c));
  const Linear moved{unknown == 'x' ? Rational(0) : kv, unknown == 'x' ? kv : Rational(0),
                     line.c - ku * value};
  Add(ku * value == 0
          ? std::string("On calcule.")
          : "On calcule, puis on fait passer " + WriteNumber(ku * value) + " dans l'autre membre.",
      WriteLinear(moved));
  SolveOne(moved, other, "");
}

void Writer::Degenerate(const Rational& constant, const std::string& how) {
  const Linear& p = whole_[0];
  const Linear& q = whole_[1];
  const Rational ratio = p.a != 0 ? q.a / p.a : q.b / p.b;
  const std::string proportional =
      "Les coefficients de x et de y de la seconde équation sont ceux de la première" +
      (ratio == 1 ? std::string() : " multipliés par " + WriteNumber(ratio));
  // The equality kept on one line of the printed key.
  const std::string equality = "0" + std::string(kNbsp) + "=" + kNbsp + WriteNumber(constant);
  if (constant != 0) {
    Add(how + equality + kNbsp + ": impossible, le système n'a pas de solution. " + proportional +
            ", mais pas le second membre" + kNbsp +
            ": les deux droites sont parallèles et distinctes.",
        "0 = " + WriteNumber(constant));
  } else {
    Add(how + equality + " est toujours vraie. " + proportional + ", et le second membre aussi" +
            kNbsp + ": les deux équations décrivent la même droite.",
        "0 = 0");
  }
  Conclude();
}

void Writer::Conclude() {
  switch (solution_.kind) {
    case SolutionKind::One:
      Add("On conclut.",
          "S = {(" + WriteNumber(solution_.x) + kNbsp + "; " + WriteNumber(solution_.y) + ")}");
      return;
    case SolutionKind::None:
      Add("On conclut.", "Le système n'a pas de solution, S = ∅");
      return;
    case SolutionKind::Infinite:
      break;
  }
  // The common line as a set: y in terms of x, or x alone when y is free.
  const Linear& p = whole_[0];
  std::string set;
  if (p.b != 0) {
    set = "(x" + std::string(kNbsp) + "; " + WriteSum({{-p.a / p.b, 'x'}, {p.c / p.b, 0}}) + ")";
  } else {
    set = "(" + WriteNumber(p.c / p.a) + kNbsp + "; y)";
  }
  Add("On conclut" + std::string(kNbsp) +
          ": les couples solutions sont ceux des points de cette "
          "droite.",
      "Une infinité de solutions" + std::string(kNbsp) + ": S = {" + set + "}");
}

MethodSolution Writer::Substitution() {
  // The unknown to isolate: a coefficient ±1 first, then the smallest; the
  // equation it is isolated from should hold the other unknown too, since
  // else there is nothing to substitute.
  int from = 0;
  char unknown = 'y';
  std::optional<Rational> best;
  for (int i = 0; i < 2; ++i) {
    for (char u : {'y', 'x'}) {
      const Rational k = abs(Coefficient(whole_[i], u));
      if (k == 0) continue;
      Rational cost = k == 1 ? Rational(0) : k;
      if (Coefficient(whole_[1 - i], u) == 0) cost += 1000;
      // An equation given as u = … is used as it is written.
      if (IsolatedAsGiven(i) == u) cost -= 1;
      if (!best || cost < *best) {
        best = cost;
        from = i;
        unknown = u;
      }
    }
  }
  const int into = 1 - from;
  const char other = Other(unknown);
  const Linear& source = whole_[from];
  const Rational ku = Coefficient(source, unknown);
  const Rational kv = Coefficient(source, other);
  // unknown = p·other + q
  const Rational p = -kv / ku;
  const Rational q = source.c / ku;
  // "y = 10 + 1,5x" as given is already the isolated form: its expression
  // is replaced as the statement writes it.
  const bool given = IsolatedAsGiven(from) == unknown;
  const std::string expression =
      given ? notebook::WriteExpression(GivenExpression(from)) : WriteSum({{p, other}, {q, 0}});
  const std::string isolated = UnknownName(unknown) + " = " + expression;
  if (!given && Compact(texts_[from]) != Compact(isolated)) {
    ReduceGiven(from);
    if (abs(ku) == 1) {
      Add("Dans " + Ordinal(from) + ", " + UnknownName(unknown) + " a pour coefficient " +
              WriteNumber(ku) + kNbsp + ": on l'isole.",
          isolated);
    } else {
      Add("On isole " + UnknownName(unknown) + " dans " + Ordinal(from) + kNbsp +
              ": on fait passer l'autre terme dans le second membre…",
          WriteSum({{ku, unknown}}) + " = " + WriteSum({{-kv, other}, {source.c, 0}}));
      Add("… puis on divise par " + WriteNumber(ku) + ".", isolated);
    }
  }
  ReduceGiven(into);
  const Linear& target = whole_[into];
  const Rational tu = Coefficient(target, unknown);
  const Rational tv = Coefficient(target, other);
  if (tu != 0) {
    // "4x − 3(−2x + 5) = 7": the terms kept in the order x then y.
    std::string substituted;
    std::vector<Term> expanded;
    for (char u : {'x', 'y'}) {
      const Rational k = Coefficient(target, u);
      if (k == 0) continue;
      if (u == unknown) {
        Append(&substituted, k < 0, Magnitude(abs(k)) + "(" + expression + ")");
        expanded.push_back({k * p, other});
        expanded.push_back({k * q, 0});
      } else {
        Append(&substituted, k < 0, Magnitude(abs(k)) + UnknownName(u));
        expanded.push_back({k, other});
      }
    }
    Add("On remplace " + UnknownName(unknown) + " par " + expression + " dans " + Ordinal(into) +
            ".",
        substituted + " = " + WriteNumber(target.c));
    Add("On développe.", WriteSum(expanded) + " = " + WriteNumber(target.c));
  }
  const Rational k = tv + tu * p;
  const Rational constant = target.c - tu * q;
  const std::string moved =
      tu * q == 0 ? "" : ", puis on fait passer " + WriteNumber(tu * q) + " dans l'autre membre";
  if (k == 0) {
    Degenerate(constant, "On réduit" + moved + ". ");
    return Finish(Method::Substitution);
  }
  const Linear reduced{other == 'x' ? k : Rational(0), other == 'y' ? k : Rational(0), constant};
  if (tu != 0) Add("On réduit" + moved + ".", WriteLinear(reduced));
  SolveOne(reduced, other, "");
  const Rational value = constant / k;
  if (p != 0) {
    Add("On remplace " + UnknownName(other) + " par " + WriteNumber(value) + " dans " +
            UnknownName(unknown) + " = " + expression + ".",
        UnknownName(unknown) + " = " +
            (abs(p) == 1 ? WriteNumber(Rational(p * value))
                         : Multiplier(p) + " × " + Factor(value)) +
            (q == 0 ? "" : (q < 0 ? " − " : " + ") + Rational(abs(q)).get_str()));
    Add("On calcule.", UnknownName(unknown) + " = " + WriteNumber(p * value + q));
  }
  Conclude();
  return Finish(Method::Substitution);
}

MethodSolution Writer::Combination() {
  ReduceGiven();
  const Linear& p = whole_[0];
  const Linear& q = whole_[1];
  // The unknown to eliminate: present in both equations, with the smaller
  // multipliers; y on a tie, as pupils are usually shown.
  std::optional<char> eliminated;
  Rational lambda;
  Rational mu;
  for (char u : {'y', 'x'}) {
    const Rational pu = abs(Coefficient(p, u));
    const Rational qu = abs(Coefficient(q, u));
    if (pu == 0 || qu == 0) continue;
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), pu.get_num_mpz_t(), qu.get_num_mpz_t());
    const Rational l = qu / Rational(g);
    const Rational m = pu / Rational(g);
    if (!eliminated || l + m < lambda + mu) {
      eliminated = u;
      lambda = l;
      mu = m;
    }
  }
  if (!eliminated) {
    // Each equation holds one unknown only: each gives its value.
    for (int i = 0; i < 2; ++i) {
      const Linear& line = whole_[i];
      SolveOne(line, line.a != 0 ? 'x' : 'y', " dans " + Ordinal(i));
    }
    Conclude();
    return Finish(Method::Combinaison);
  }
  const char u = *eliminated;
  const bool same = (Coefficient(p, u) > 0) == (Coefficient(q, u) > 0);
  for (int i = 0; i < 2; ++i) {
    const Rational& factor = i == 0 ? lambda : mu;
    if (factor == 1) continue;
    Add("On multiplie " + Ordinal(i) + " par " + WriteNumber(factor) + ".",
        WriteLinear(Scaled(whole_[i], factor)));
  }
  const Rational signedMu = same ? Rational(-mu) : mu;
  const Linear combined{lambda * p.a + signedMu * q.a, lambda * p.b + signedMu * q.b,
                        lambda * p.c + signedMu * q.c};
  const std::string operation =
      same ? "On soustrait membre à membre" : "On additionne membre à membre";
  const std::string vanish = "les termes en " + UnknownName(u) + " disparaissent";
  if (combined.a == 0 && combined.b == 0) {
    Degenerate(combined.c, operation + kNbsp + ": " + vanish + ", et aussi ceux en " +
                               UnknownName(Other(u)) + ". ");
    return Finish(Method::Combinaison);
  }
  Add(operation + kNbsp + ": " + vanish + ".", WriteLinear(combined));
  const char remaining = Other(u);
  SolveOne(combined, remaining, "");
  const Rational value = combined.c / Coefficient(combined, remaining);
  // Back into the first equation: it holds the eliminated unknown.
  BackSubstitute(0, remaining, value);
  Conclude();
  return Finish(Method::Combinaison);
}

}  // namespace

const char* MethodWord(Method method) {
  return method == Method::Combinaison ? "combinaison" : "substitution";
}

std::optional<MethodSolution> SolveInMethod(std::string_view first, std::string_view second,
                                            Method method, std::string* refusal) {
  std::string reason;
  const std::optional<Linear> p = notebook::ReadEquation(first, &reason);
  std::optional<Linear> q;
  if (p) q = notebook::ReadEquation(second, &reason);
  if (!p || !q || (p->a == 0 && p->b == 0) || (q->a == 0 && q->b == 0)) {
    if (refusal) {
      *refusal = reason.empty() ? "Chaque équation du système doit contenir x ou y, comme "
                                  "2x + 3y = 5."
                                : reason;
    }
    return std::nullopt;
  }
  if (refusal) refusal->clear();
  if (method != Method::Substitution && method != Method::Combinaison) {
    bool unit = false;
    for (const Linear& line : {*p, *q}) {
      unit = unit || (line.a != 0 && line.b != 0 && (abs(line.a) == 1 || abs(line.b) == 1));
    }
    method = unit ? Method::Substitution : Method::Combinaison;
  }
  Writer writer(notebook::TrimmedLine(first), notebook::TrimmedLine(second), *p, *q,
                method == Method::Combinaison);
  return method == Method::Substitution ? writer.Substitution() : writer.Combination();
}

}  // namespace documents
