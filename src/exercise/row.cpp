#include "exercise/row.h"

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
      return "terme qui change de côté";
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

}  // namespace exercise
