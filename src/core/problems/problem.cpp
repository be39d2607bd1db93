// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "problems/problem.h"

#include "problems/french.h"

namespace problems {

Dimension DimensionOf(Unit unit) {
  switch (unit) {
    case Unit::None:
      return Dimension::Count;
    case Unit::Euro:
      return Dimension::Money;
    case Unit::Year:
      return Dimension::Age;
    case Unit::Centimetre:
    case Unit::Metre:
    case Unit::Kilometre:
      return Dimension::Length;
    case Unit::Minute:
    case Unit::Hour:
      return Dimension::Duration;
    case Unit::KilometrePerHour:
      return Dimension::Speed;
    case Unit::Kilogram:
      return Dimension::Mass;
    case Unit::Litre:
      return Dimension::Volume;
  }
  return Dimension::Count;
}

const char* UnitSymbol(Unit unit) {
  switch (unit) {
    case Unit::None:
      return "";
    case Unit::Euro:
      return "€";
    case Unit::Year:
      return "ans";
    case Unit::Centimetre:
      return "cm";
    case Unit::Metre:
      return "m";
    case Unit::Kilometre:
      return "km";
    case Unit::Minute:
      return "min";
    case Unit::Hour:
      return "h";
    case Unit::KilometrePerHour:
      return "km/h";
    case Unit::Kilogram:
      return "kg";
    case Unit::Litre:
      return "L";
  }
  return "";
}

std::string Label(const Quantity& quantity) {
  if (quantity.unit == Unit::None) return quantity.name;
  return quantity.name + " (" + UnitSymbol(quantity.unit) + ")";
}

notebook::Linear ToLinear(const Relation& relation, Choice choice) {
  notebook::Linear line;
  const auto add = [&](const Term& term, int sign) {
    if (term.quantity == kConstant) {
      line.c -= sign * term.coefficient;
    } else if (term.quantity == choice.x) {
      line.a += sign * term.coefficient;
    } else if (term.quantity == choice.y) {
      line.b += sign * term.coefficient;
    }
  };
  for (const Term& term : relation.left) add(term, 1);
  for (const Term& term : relation.right) add(term, -1);
  return line;
}

std::string Statement(const Problem& problem) {
  std::string text;
  for (const std::string& sentence : problem.sentences) text += sentence + " ";
  return text + problem.question;
}

std::string ValueText(const Quantity& quantity, const Rational& value) {
  switch (quantity.dimension) {
    case Dimension::Money:
      return Money(value);
    case Dimension::Count:
      return Decimal(value) + " " + (value > 1 ? quantity.plural : quantity.singular);
    case Dimension::Digit:
      return Decimal(value);
    case Dimension::Age:
      return Decimal(value) + kNbsp + (value >= 2 ? "ans" : "an");
    default:
      return Decimal(value) + kNbsp + UnitSymbol(quantity.unit);
  }
}

std::string ModelAnswer(const Problem& problem) {
  if (problem.kind != notebook::SolutionKind::One) return problem.conclusion;
  std::string text = problem.answer;
  for (int i = 0; i < 2; ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) {
      text.replace(at, mark.size(), ValueText(problem.quantities[i], problem.values[i]));
    }
  }
  return problem.conclusion.empty() ? text : text + " " + problem.conclusion;
}

}  // namespace problems
