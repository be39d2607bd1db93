// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/row.h"

#include <cstring>

namespace exercise {

const char* RowName(Row row) {
  switch (row) {
    case Row::None:
      return "aucune étape";
    case Row::Multipliers:
      return "multiplicateurs";
    case Row::FirstEquation:
      return "première équation multipliée";
    case Row::SecondEquation:
      return "seconde équation multipliée";
    case Row::Operation:
      return "soustraire ou additionner";
    case Row::Column:
      return "calcul en colonne";
    case Row::Division:
      return "division";
    case Row::Value:
      return "valeur de l'inconnue";
    case Row::Equation:
      return "équation où remplacer";
    case Row::Transpose:
      return "terme qui change de membre";
    case Row::Sum:
      return "somme";
    case Row::SecondDivision:
      return "seconde division";
    case Row::SecondValue:
      return "valeur de l'autre inconnue";
    case Row::Couple:
      return "couple solution";
  }
  return "";
}

const char* RowKey(Row row) {
  switch (row) {
    case Row::None:
      return "none";
    case Row::Multipliers:
      return "multipliers";
    case Row::FirstEquation:
      return "first_equation";
    case Row::SecondEquation:
      return "second_equation";
    case Row::Operation:
      return "operation";
    case Row::Column:
      return "column";
    case Row::Division:
      return "division";
    case Row::Value:
      return "value";
    case Row::Equation:
      return "equation";
    case Row::Transpose:
      return "transpose";
    case Row::Sum:
      return "sum";
    case Row::SecondDivision:
      return "second_division";
    case Row::SecondValue:
      return "second_value";
    case Row::Couple:
      return "couple";
  }
  return "none";
}

Row RowFromKey(const char* key) {
  for (int i = 0; i < kRowCount; ++i) {
    const auto row = static_cast<Row>(i);
    if (std::strcmp(RowKey(row), key) == 0) return row;
  }
  return Row::None;
}

}  // namespace exercise
