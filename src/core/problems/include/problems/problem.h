// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A word problem as the pupil meets it: a French statement cut into
// sentences, two unknown quantities, and the two relations the statement
// states between them. Each relation is kept as the sum of terms the sentence
// says, with the number each term prints and the quantity it belongs to, so
// that the usual mistakes (a relation read backwards, a percentage taken as a
// whole number, cents added to euros…) can be rebuilt for any problem and
// recognised in a pupil's equation without knowing which problem it is.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "notebook/linear.h"

namespace problems {

using notebook::Rational;

/// What a quantity measures; the answer converts between the units of one
/// dimension (120 centimes are 1,20 €) and names a value of another one.
enum class Dimension {
  Count,     ///< people or objects: a whole number, named by its noun
  Money,     ///< euros
  Age,       ///< years
  Length,    ///< metres and their multiples
  Duration,  ///< hours and minutes
  Speed,     ///< kilometres per hour
  Mass,      ///< kilograms and grams
  Volume,    ///< litres
  Digit,     ///< a digit of a number: a whole number from 0 to 9, no unit
};

enum class Unit {
  None,  ///< a count (its noun is its unit) or a digit
  Euro,
  Year,
  Centimetre,
  Metre,
  Kilometre,
  Minute,
  Hour,
  KilometrePerHour,
  Kilogram,
  Litre,
};

Dimension DimensionOf(Unit unit);
/// The unit as printed after a number: "€", "ans", "cm", "km/h"… (empty for None).
const char* UnitSymbol(Unit unit);

/// An unknown of the problem.
struct Quantity {
  std::string name;  ///< in a sentence: "le prix d'un croissant"
  Unit unit = Unit::None;
  Dimension dimension = Dimension::Count;
  std::string singular;  ///< a count's noun: "poule" (empty otherwise)
  std::string plural;    ///< "poules"
  /// Words that point to this quantity in a pupil's answer, in lower case
  /// ("croissant", "pièces de 2 €"): a value is the quantity's when the part
  /// of the sentence it stands in names it.
  std::vector<std::string> keywords;
};

/// The name shown in the choice of unknowns: "le prix d'un croissant (€)".
std::string Label(const Quantity& quantity);

/// Terms that carry a number likely to be misread.
enum class Mark {
  Plain,
  Percent,    ///< `printed` is the percentage as a whole number: 15 for 0,15
  OtherUnit,  ///< `printed` is the number in the sentence's unit: 30 (centimes) for 0,30 €
};

inline constexpr int kConstant = -1;

/// One term of a side of a relation: coefficient × quantity, or a constant.
struct Term {
  Rational coefficient;
  int quantity = kConstant;  ///< 0 or 1 (the problem's quantities), or kConstant
  Mark mark = Mark::Plain;
  Rational printed;     ///< the number as the sentence prints it
  bool stated = false;  ///< the number is written in digits in the sentence
};

enum class RelationKind {
  Total,       ///< every quantity term on the left, added; a known total on the right
  Comparison,  ///< one quantity compared with the other: "six fois plus", "5 ans de plus"
  Other,
};

struct Relation {
  std::vector<Term> left;
  std::vector<Term> right;
  RelationKind kind = RelationKind::Other;
  int sentence = 0;  ///< index in Problem::sentences of the sentence it translates
  /// For a comparison, the quantity the sentence makes the larger one.
  int larger = 0;
};

/// Which quantity the pupil called x and which y.
struct Choice {
  int x = 0;
  int y = 1;
};

/// The relation as a x + b y = c, x and y standing for the quantities of `choice`.
notebook::Linear ToLinear(const Relation& relation, Choice choice);

enum class Topic {
  Tickets,
  Coins,
  HeadsAndLegs,
  Ages,
  Rectangles,
  Mixtures,
  Speeds,
  Digits,
  Tariffs,
  Sharing,
};

struct Problem {
  std::string key;  ///< the template's stable name
  Topic topic = Topic::Tickets;
  std::vector<std::string> sentences;  ///< the statement, sentence by sentence
  std::string question;
  std::array<Quantity, 2> quantities;
  std::array<Relation, 2> relations;
  notebook::SolutionKind kind = notebook::SolutionKind::One;
  std::array<Rational, 2> values;  ///< the quantities' values when kind is One
  /// The model answer for one solution, "{0}" and "{1}" standing for the
  /// quantities' values with their units: "Un croissant coûte {0} et …".
  std::string answer;
  /// Said after the values (which tariff is cheaper), or alone when the
  /// system has no solution or infinitely many.
  std::string conclusion;
};

/// The statement as shown: its sentences, then the question.
std::string Statement(const Problem& problem);
/// The answer sentence a pupil could write: "Un croissant coûte 1,20 € et …".
std::string ModelAnswer(const Problem& problem);
/// A value with its unit as the statement writes it: "1,20 €", "12 poules", "7".
std::string ValueText(const Quantity& quantity, const Rational& value);

}  // namespace problems
