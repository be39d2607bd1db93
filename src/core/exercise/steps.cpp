// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/steps.h"

#include "exercise/texts.h"

namespace exercise {

namespace {

Equation Times(std::int64_t k, const Equation& eq) {
  return {k * eq.a, k * eq.b, k * eq.c};
}

// The y term of a line of the column: "+" only before a positive product, so
// that a zero product reads "0y".
std::string YTerm(std::int64_t b) {
  return (b > 0 ? "+" : "") + TermText(b, 'y');
}

}  // namespace

bool CanSubtract(const Exercise& ex) {
  const Equation first = Rewritten(ex, 1);
  const Equation second = Rewritten(ex, 2);
  return first.a == second.a || first.b == second.b;
}

bool CanAdd(const Exercise& ex) {
  const Equation first = Rewritten(ex, 1);
  const Equation second = Rewritten(ex, 2);
  return first.a + second.a == 0 || first.b + second.b == 0;
}

Equation Rewritten(const Exercise& ex, int which) {
  if (which == 1) return Times(ex.k1, EquationOf(ex, 0));
  return Times(ex.k2, EquationOf(ex, 1));
}

std::string RewrittenText(const Exercise& ex, int which) {
  const Equation eq = Rewritten(ex, which);
  return EquationText(eq.a, eq.b, eq.c);
}

std::string QuestionCaption(const std::string& word) {
  return "Quelle sera la " + word + " équation ?";
}

ColumnTexts ColumnOf(const Exercise& ex) {
  const Equation first = Rewritten(ex, 1);
  const Equation second = Rewritten(ex, 2);
  ColumnTexts column;
  column.sign = ex.adding ? "+ (" : "- (";
  column.x1 = TermText(first.a, 'x');
  column.y1 = YTerm(first.b);
  column.rhs1 = "=" + DecimalText(first.c);
  column.x2 = TermText(second.a, 'x');
  column.y2 = YTerm(second.b);
  column.rhs2 = "=" + DecimalText(second.c);
  return column;
}

Equation Combined(const Exercise& ex) {
  const Equation first = Rewritten(ex, 1);
  const Equation second = Rewritten(ex, 2);
  const std::int64_t s = ex.adding ? 1 : -1;
  return {first.a + s * second.a, first.b + s * second.b, first.c + s * second.c};
}

std::int64_t RemainingCoefficient(const Exercise& ex) {
  const Equation combined = Combined(ex);
  return ex.yRemains ? combined.b : combined.a;
}

std::string UnknownLabel(const Exercise& ex) {
  return ex.yRemains ? " y" : " x";
}

std::string FirstValueText(const Exercise& ex) {
  return DecimalText(ex.yRemains ? ex.ysol : ex.xsol);
}

Substitution SubstitutionOf(const Exercise& ex, int index) {
  Substitution s;
  s.equation = EquationOf(ex, index);
  if (ex.yRemains) {
    s.K = s.equation.b;
    s.V = ex.ysol;
    s.U = s.equation.a;
    s.W = ex.xsol;
  } else {
    s.K = s.equation.a;
    s.V = ex.xsol;
    s.U = s.equation.b;
    s.W = ex.ysol;
  }
  return s;
}

std::string SubstitutionItem(const std::string& label, int index) {
  // The label begins with a space (" x"), which the item does not double.
  const std::string letter = !label.empty() && label.front() == ' ' ? label.substr(1) : label;
  return "Je remplace " + letter + " par sa valeur dans la " +
         (index == 0 ? "première" : "seconde") + " équation.";
}

std::string SubstitutedHead(const Exercise& ex, int index) {
  const Equation eq = EquationOf(ex, index);
  // The sought unknown keeps its term ("x" for 1); the known one is a factor
  // before the multiplication sign, so its coefficient is always written.
  if (!ex.yRemains) return DecimalText(eq.a);
  return TermText(eq.a, 'x') + (eq.b > 0 ? "+" : "") + DecimalText(eq.b);
}

std::string SubstitutedText(const Exercise& ex, int index) {
  const Equation eq = EquationOf(ex, index);
  // A negative known value goes in parentheses so that the multiplication
  // sign drawn in the gap never stands right before a minus sign.
  const auto factor = [](std::int64_t value) {
    return value < 0 ? "(" + DecimalText(value) + ")" : DecimalText(value);
  };
  std::string text = SubstitutedHead(ex, index) + "   ";
  if (ex.yRemains) {
    text += factor(ex.ysol) + "=" + DecimalText(eq.c);
  } else {
    text += factor(ex.xsol) + (eq.b > 0 ? "+" : "") + TermText(eq.b, 'y') + "=" + DecimalText(eq.c);
  }
  return text;
}

std::string TransposeAnswer(const Exercise& ex, int index) {
  const Substitution s = SubstitutionOf(ex, index);
  const std::int64_t known = s.K * s.V;
  const std::int64_t term = -known;
  return known <= 0 ? "+" + DecimalText(term) : DecimalText(term);
}

std::string TransposeMessage(const Exercise& ex, int index) {
  return "Le nombre à ajouter ou à soustraire à " + DecimalText(EquationOf(ex, index).c) +
         " n'est pas correct. N'oubliez pas le signe.";
}

std::int64_t SubstitutedSum(const Exercise& ex, int index) {
  const Substitution s = SubstitutionOf(ex, index);
  return s.equation.c - s.K * s.V;
}

std::string SoughtLabel(const Exercise& ex) {
  return ex.yRemains ? " x=" : " y=";
}

std::string CoupleText(const Exercise& ex) {
  return "(" + DecimalText(ex.xsol) + ";" + DecimalText(ex.ysol) + ")";
}

}  // namespace exercise
