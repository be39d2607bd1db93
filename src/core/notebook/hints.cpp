// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "notebook/hints.h"

#include <optional>
#include <vector>

namespace notebook {
namespace {

using Op = Expression::Op;

constexpr const char* kFinished = "L'exercice est terminé.";

// The next step: the line it would write and what level 2 says of it.
struct Step {
  std::string line;
  std::string help;
};

// An isolated form u = p v + q found on the page.
struct Isolated {
  const Written* line = nullptr;
  char unknown = 0;
  Affine expression;
};

std::string Coefficient(const Rational& k, const char* unknown) {
  const Rational magnitude = abs(k);
  std::string text = k < 0 ? "−" : "";
  if (magnitude != 1) {
    text += magnitude.get_den() == 1 ? magnitude.get_str() : "(" + magnitude.get_str() + ")";
  }
  return text + unknown;
}

// "−2x + 5", "(1/2)y − 3": an expression of the first degree as written.
std::string WriteAffine(const Affine& form) {
  std::string text;
  const auto add = [&text](const Rational& k, const char* unknown) {
    if (k == 0) return;
    if (text.empty()) {
      text = Coefficient(k, unknown);
    } else {
      text += k < 0 ? " − " : " + ";
      text += Coefficient(abs(k), unknown);
    }
  };
  add(form.x, "x");
  add(form.y, "y");
  if (form.constant != 0 || text.empty()) {
    if (text.empty()) return WriteNumber(form.constant);
    text += form.constant < 0 ? " − " : " + ";
    text += Rational(abs(form.constant)).get_str();
  }
  return text;
}

std::string Conclusion(const Rational& x, const Rational& y) {
  return "S = {(" + WriteNumber(x) + "\u00a0; " + WriteNumber(y) + ")}";
}

const Expression& ExpressionSide(const ReadResult& read) {
  return read.left.op == Op::X || read.left.op == Op::Y ? read.right : read.left;
}

std::vector<Isolated> IsolatedForms(const Page& page) {
  std::vector<Isolated> found;
  const auto consider = [&found](const Written& line) {
    char unknown = 0;
    if (!IsIsolatedForm(line.read, &unknown)) return;
    const std::optional<Affine> form = Reduce(ExpressionSide(line.read));
    if (form) found.push_back({&line, unknown, *form});
  };
  consider(page.first());
  consider(page.second());
  for (const Written& line : page.lines()) consider(line);
  return found;
}

const Linear& Given(const Page& page, int i) {
  return i == 0 ? page.first().read.linear : page.second().read.linear;
}

const std::string& GivenText(const Page& page, int i) {
  return i == 0 ? page.first().text : page.second().text;
}

// The given equation a line came from: the one it is a multiple of, or the
// first when it is a combination of both.
int SourceOf(const Page& page, const Linear& line) {
  if (Equivalent(line, Given(page, 1)) && !Equivalent(line, Given(page, 0))) return 1;
  return 0;
}

Rational Coef(const Linear& line, char unknown) {
  return unknown == 'x' ? line.a : line.b;
}

// Isolating `unknown` in a u + b v = c: u = c/a − (b/a) v.
Affine IsolatedExpression(const Linear& line, char unknown) {
  const Rational a = Coef(line, unknown);
  const Rational b = Coef(line, unknown == 'x' ? 'y' : 'x');
  Affine form{0, 0, line.c / a};
  if (unknown == 'x') {
    form.y = -b / a;
  } else {
    form.x = -b / a;
  }
  return form;
}

std::string UnknownText(char unknown) {
  return std::string(1, unknown);
}

Step Isolate(const Page& page, int equation, char unknown) {
  const Linear& line = Given(page, equation);
  const Rational a = Coef(line, unknown);
  Step step;
  step.line = UnknownText(unknown) + " = " + WriteAffine(IsolatedExpression(line, unknown));
  if (abs(a) == 1) {
    step.help = "Dans " + Quote(GivenText(page, equation)) + ", " + UnknownText(unknown) +
                " a pour coefficient " + WriteNumber(a) + "\u00a0: isolez-le.";
  } else {
    step.help = "Isolez " + UnknownText(unknown) + " dans " + Quote(GivenText(page, equation)) +
                "\u00a0: faites passer l'autre terme, puis divisez par " + WriteNumber(a) + ".";
  }
  return step;
}

// The (equation, unknown) easiest to isolate: a coefficient ±1 first.
std::pair<int, char> EasiestToIsolate(const Page& page, bool bothEquations) {
  std::pair<int, char> best{0, 'y'};
  std::optional<Rational> bestSize;
  for (int i = 0; i < 2; ++i) {
    for (char u : {'y', 'x'}) {
      const Linear& line = Given(page, i);
      const char v = u == 'x' ? 'y' : 'x';
      if (Coef(line, u) == 0 || Coef(line, v) == 0) continue;
      if (bothEquations && (Coef(Given(page, 1 - i), u) == 0 || Coef(Given(page, 1 - i), v) == 0)) {
        continue;
      }
      const Rational size = abs(Coef(line, u));
      if (!bestSize || (abs(size - 1) < abs(*bestSize - 1))) {
        bestSize = size;
        best = {i, u};
      }
    }
  }
  return best;
}

// The pupil's expression as it stands on the page, in brackets unless it
// needs none: alone ("4x − 4y"), or a bracket over a number after a factor
// ("3(1 − 2x)/3").
std::string Bracketed(const Expression& expression, bool factor) {
  const std::string text = WriteExpression(expression);
  const bool negative = text.rfind("−", 0) == 0;
  const bool alone = !factor && !negative && expression.op != Op::Sum;
  const bool overNumber = expression.op == Op::Quotient && text.rfind("(", 0) == 0;
  return alone || overNumber ? text : "(" + text + ")";
}

// a_u (E) + a_v v = c, terms in the order x then y, with E as written.
std::string Substituted(const Linear& line, char unknown, const Expression& expression) {
  const Rational au = Coef(line, unknown);
  const Rational av = Coef(line, unknown == 'x' ? 'y' : 'x');

  const auto term = [&](bool first, bool isU) -> std::string {
    const Rational k = isU ? au : av;
    if (k == 0) return "";
    std::string sign = k < 0 ? (first ? "−" : " − ") : (first ? "" : " + ");
    const Rational m = abs(k);
    std::string factor = m == 1 ? "" : (m.get_den() == 1 ? m.get_str() : "(" + m.get_str() + ")");
    if (isU) return sign + factor + Bracketed(expression, !factor.empty());
    return sign + factor + (unknown == 'x' ? "y" : "x");
  };
  const bool uFirst = unknown == 'x';
  std::string left = term(true, uFirst);
  left += term(left.empty(), !uFirst);
  return left + " = " + WriteNumber(line.c);
}

Step Combination(const Page& page) {
  const Linear& p = Given(page, 0);
  const Linear& q = Given(page, 1);
  // Eliminate the unknown whose multipliers are smaller.
  const auto multipliers = [&](char u) {
    Rational lambda = abs(Coef(q, u));
    Rational mu = abs(Coef(p, u));
    if (lambda.get_den() == 1 && mu.get_den() == 1 && lambda != 0 && mu != 0) {
      mpz_class g;
      mpz_gcd(g.get_mpz_t(), lambda.get_num_mpz_t(), mu.get_num_mpz_t());
      lambda /= Rational(g);
      mu /= Rational(g);
    }
    return std::make_pair(lambda, mu);
  };
  char eliminated = 'y';
  if (Coef(p, 'y') == 0 || Coef(q, 'y') == 0) eliminated = 'x';
  if (Coef(p, 'x') != 0 && Coef(q, 'x') != 0 && Coef(p, 'y') != 0 && Coef(q, 'y') != 0) {
    const auto mx = multipliers('x');
    const auto my = multipliers('y');
    if (abs(mx.first) + abs(mx.second) < abs(my.first) + abs(my.second)) eliminated = 'x';
  }
  const auto [lambda, mu] = multipliers(eliminated);
  const bool sameSign = (Coef(p, eliminated) > 0) == (Coef(q, eliminated) > 0);
  const Rational signedMu = sameSign ? Rational(-mu) : mu;
  const Linear combined{lambda * p.a + signedMu * q.a, lambda * p.b + signedMu * q.b,
                        lambda * p.c + signedMu * q.c};
  Step step;
  step.line = WriteLinear(combined);
  const std::string operation = sameSign ? "soustrayez-les" : "ajoutez-les";
  std::string multiplied;
  if (lambda != 1) multiplied = Quote(GivenText(page, 0)) + " par " + WriteNumber(lambda);
  if (mu != 1) {
    multiplied +=
        (multiplied.empty() ? "" : " et ") + Quote(GivenText(page, 1)) + " par " + WriteNumber(mu);
  }
  const std::string vanish = "\u00a0: les termes en " + UnknownText(eliminated) + " disparaissent.";
  if (multiplied.empty()) {
    step.help = std::string(sameSign ? "Soustrayez" : "Ajoutez") +
                " les deux équations membre à membre" + vanish;
  } else {
    step.help = "Multipliez " + multiplied + ", puis " + operation + vanish;
  }
  return step;
}

Step SubstitutionStep(const Page& page, const std::vector<Isolated>& isolated) {
  if (isolated.empty()) {
    const auto [equation, unknown] = EasiestToIsolate(page, false);
    return Isolate(page, equation, unknown);
  }
  const Isolated& form = isolated.back();
  // Into the equation it did not come from.
  const int other = 1 - SourceOf(page, form.line->read.linear);
  Step step;
  step.line = Substituted(Given(page, other), form.unknown, ExpressionSide(form.line->read));
  step.help = "Remplacez " + UnknownText(form.unknown) + " par " +
              Quote(WriteExpression(ExpressionSide(form.line->read))) + " dans " +
              Quote(GivenText(page, other)) + ".";
  return step;
}

Step ComparisonStep(const Page& page, const std::vector<Isolated>& isolated) {
  const bool one = page.solution().kind == SolutionKind::One;
  // Two forms of the same unknown, from two different equations when the
  // system has one solution (else the forms may well be the same).
  for (std::size_t i = 0; i < isolated.size(); ++i) {
    for (std::size_t j = i + 1; j < isolated.size(); ++j) {
      if (isolated[i].unknown != isolated[j].unknown) continue;
      if (one && Equivalent(isolated[i].line->read.linear, isolated[j].line->read.linear)) continue;
      Step step;
      step.line = WriteAffine(isolated[i].expression) + " = " + WriteAffine(isolated[j].expression);
      step.help = "Vous avez deux expressions de " + UnknownText(isolated[i].unknown) +
                  "\u00a0: écrivez qu'elles sont égales.";
      return step;
    }
  }
  if (isolated.empty()) {
    const auto [equation, unknown] = EasiestToIsolate(page, true);
    return Isolate(page, equation, unknown);
  }
  const Isolated& form = isolated.back();
  const int other = 1 - SourceOf(page, form.line->read.linear);
  Step step = Isolate(page, other, form.unknown);
  step.help =
      "Isolez aussi " + UnknownText(form.unknown) + " dans " + Quote(GivenText(page, other)) + ".";
  return step;
}

bool CanIsolate(const Page& page, bool bothEquations) {
  for (int i = 0; i < 2; ++i) {
    const Linear& line = Given(page, i);
    if (line.a != 0 && line.b != 0) {
      if (!bothEquations) return true;
      const Linear& other = Given(page, 1 - i);
      if (other.a != 0 && other.b != 0) return true;
    }
  }
  return false;
}

Step Plan(const Page& page) {
  const Solution& solution = page.solution();
  std::optional<Rational> x;
  std::optional<Rational> y;
  const Written* oneUnknown = nullptr;
  bool contradiction = false;
  bool identity = false;
  const auto scan = [&](const Written& line) {
    const ReadResult& read = line.read;
    const Linear& l = read.linear;
    if (read.kind == LineKind::Value) (read.unknown == 'x' ? x : y) = read.number;
    if (l.a == 0 && l.b == 0) (l.c == 0 ? identity : contradiction) = true;
    if ((l.a == 0) != (l.b == 0)) oneUnknown = &line;
  };
  scan(page.first());
  scan(page.second());
  for (const Written& line : page.lines()) scan(line);

  if (solution.kind == SolutionKind::None && contradiction) {
    return {"pas de solution", "Vous avez obtenu une égalité impossible\u00a0: concluez."};
  }
  if (solution.kind == SolutionKind::Infinite && identity) {
    return {"une infinité de solutions",
            "Vous avez obtenu une égalité toujours vraie\u00a0: concluez."};
  }
  if (solution.kind == SolutionKind::One) {
    if (x && y) {
      return {Conclusion(*x, *y), "Vous connaissez x et y\u00a0: écrivez le couple solution."};
    }
    if (x || y) {
      const char known = x ? 'x' : 'y';
      const char other = x ? 'y' : 'x';
      const Rational& value = x ? *x : *y;
      return {UnknownText(other) + " = " + WriteNumber(other == 'x' ? solution.x : solution.y),
              "Remplacez " + UnknownText(known) + " par " + WriteNumber(value) +
                  " dans une des équations pour trouver " + UnknownText(other) + "."};
    }
    if (oneUnknown) {
      const Linear& l = oneUnknown->read.linear;
      const char u = l.a != 0 ? 'x' : 'y';
      const Rational a = u == 'x' ? l.a : l.b;
      std::string help = "De " + Quote(oneUnknown->text) + ", tirez " + UnknownText(u) +
                         "\u00a0: réduisez, puis divisez par " + WriteNumber(a) + ".";
      if (a == 1) {
        help = "De " + Quote(oneUnknown->text) + ", tirez " + UnknownText(u) + ".";
      }
      return {UnknownText(u) + " = " + WriteNumber(u == 'x' ? solution.x : solution.y), help};
    }
  }
  const std::vector<Isolated> isolated = IsolatedForms(page);
  switch (PlannedMethod(page)) {
    case Method::Substitution:
      if (CanIsolate(page, false)) return SubstitutionStep(page, isolated);
      break;
    case Method::Comparaison:
      if (CanIsolate(page, true)) return ComparisonStep(page, isolated);
      break;
    case Method::Combinaison:
    case Method::Libre:
      break;
  }
  return Combination(page);
}

const char* MethodText(Method method) {
  switch (method) {
    case Method::Substitution:
      return "Méthode par substitution\u00a0: isolez une inconnue dans une équation, puis "
             "remplacez-la dans l'autre.";
    case Method::Comparaison:
      return "Méthode par comparaison\u00a0: isolez la même inconnue dans les deux équations, puis "
             "écrivez que les deux expressions sont égales.";
    case Method::Combinaison:
    case Method::Libre:
      break;
  }
  return "Méthode par combinaison\u00a0: multipliez les équations pour que les termes d'une "
         "inconnue soient égaux ou opposés, puis soustrayez-les ou ajoutez-les.";
}

}  // namespace

Method PlannedMethod(const Page& page) {
  if (page.method() != Method::Libre) return page.method();
  const std::vector<Isolated> isolated = IsolatedForms(page);
  // What the pupil's lines show.
  bool multiplied = false;
  for (const Written& line : page.lines()) {
    const Linear& l = line.read.linear;
    char unknown = 0;
    if (IsIsolatedForm(line.read, &unknown)) continue;
    for (int i = 0; i < 2; ++i) {
      if (Equivalent(l, Given(page, i)) && l != Given(page, i) && l.a != 0 && l.b != 0) {
        multiplied = true;
      }
    }
  }
  for (std::size_t i = 0; i < isolated.size(); ++i) {
    for (std::size_t j = i + 1; j < isolated.size(); ++j) {
      if (isolated[i].unknown == isolated[j].unknown &&
          !Equivalent(isolated[i].line->read.linear, isolated[j].line->read.linear)) {
        return Method::Comparaison;
      }
    }
  }
  if (!isolated.empty()) return Method::Substitution;
  if (multiplied) return Method::Combinaison;
  // Before any line: a coefficient ±1 makes substitution easy.
  for (int i = 0; i < 2; ++i) {
    const Linear& l = Given(page, i);
    if (l.a == 0 || l.b == 0) continue;
    if (abs(l.a) == 1 || abs(l.b) == 1) return Method::Substitution;
  }
  return Method::Combinaison;
}

std::string NextLine(const Page& page) {
  if (page.finished()) return {};
  return Plan(page).line;
}

std::string Hint(const Page& page, int level) {
  if (page.finished()) return kFinished;
  if (level <= 1) return MethodText(PlannedMethod(page));
  const Step step = Plan(page);
  if (level == 2) return step.help;
  return "Vous pouvez écrire\u00a0: " + Quote(step.line) + ".";
}

}  // namespace notebook
