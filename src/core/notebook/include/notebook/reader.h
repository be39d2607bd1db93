// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Reads one line of a pupil's page, as it would be written on paper: an
// equation, a value, a computation with numbers only or a conclusion. The
// line is kept both as parsed trees (so that a wrong line can be compared
// with the buggy versions of a move, such as a bracket expanded with a sign
// slip) and reduced exactly to a x + b y = c. Anything that is not a line of
// the chapter is refused with a French reason, never by an exception.
#pragma once

#include "notebook/linear.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace notebook {

/// One node of a parsed side. Sums keep their terms in the written order and
/// negation stays a node of its own, so that "−(2y + 1)" and "−2y − 1" are
/// told apart even though they reduce to the same form.
struct Expression {
  enum class Op {
    Number,    ///< value, exactly as written (0,5 is 1/2)
    X,         ///< the unknown x
    Y,         ///< the unknown y
    Sum,       ///< children added; a subtracted term is a Negate child
    Negate,    ///< one child, with its sign changed
    Product,   ///< children multiplied (written or implicit product)
    Quotient,  ///< two children: numerator, denominator
  };
  Op op = Op::Number;
  Rational value;  ///< for Op::Number
  /// The number as typed ("0,5", "7"), for messages in the pupil's numbers.
  std::string written;
  std::vector<Expression> children;
};

/// An expression of the first degree: x·x + y·y + constant.
struct Affine {
  Rational x;
  Rational y;
  Rational constant;
};

enum class LineKind {
  Refused,     ///< not a line of the chapter: see `refusal`
  Equation,    ///< an equation in x and/or y
  Value,       ///< "x = 7/3": one unknown alone on one side, a number on the other
  Arithmetic,  ///< numbers only, such as "2 × (−3) − 4 × 5 = −26"
  Couple,      ///< "S = {(2 ; −1)}", "(2 ; −1)", "le couple (2 ; −1)"
  NoSolution,  ///< "pas de solution", "S = ∅"
  Infinite,    ///< "une infinité de solutions", with or without the set
};

struct ReadResult {
  LineKind kind = LineKind::Refused;
  /// The French reason of a refusal, one or two sentences; empty otherwise.
  std::string refusal;

  /// Equation, Value, Arithmetic: the two sides as parsed and as reduced.
  Expression left;
  Expression right;
  Affine leftForm;
  Affine rightForm;
  /// Equation, Value, Arithmetic: the line moved to a x + b y = c exactly
  /// (a = b = 0 for numbers only; the computation is true when c = 0).
  /// Infinite with a set: the common line the set describes.
  Linear linear;

  /// Value: 'x' or 'y', and the value in `number`.
  char unknown = 0;
  Rational number;

  /// Couple: the two coordinates, reduced and as parsed (to tell whether the
  /// pupil wrote them as irreducible fractions).
  Rational x;
  Rational y;
  Expression xWritten;
  Expression yWritten;

  /// Infinite: true when the set "S = {(x ; 2x − 3)}" was written.
  bool hasSet = false;

  bool ok() const { return kind != LineKind::Refused; }
};

/// A line longer than this is refused before it is read, so that no line can
/// hold the reader or the judge for long.
constexpr std::size_t kMaxLineBytes = 400;
/// Brackets deeper than this are refused: the reader recurses on them.
constexpr int kMaxDepth = 32;

/// Reads one line. Never throws; a refusal has kind Refused and a reason.
ReadResult ReadLine(std::string_view line);

/// Reads an equation in x and/or y (an equation, a value or numbers only) and
/// reduces it; nullopt with the French reason in `refusal` (when given)
/// otherwise, a conclusion included.
std::optional<Linear> ReadEquation(std::string_view line, std::string* refusal);

/// The reduced form of an expression, or nullopt when it is not of the first
/// degree (never for a tree ReadLine accepted).
std::optional<Affine> Reduce(const Expression& expression);

/// Writes a rational as a pupil does: "−3", "7/3", with U+2212 for minus.
std::string WriteNumber(const Rational& value);

/// A reason put after a colon ("Première équation : on ne peut pas…"): the
/// same sentence with a small first letter (É as é, as any Latin-1 capital).
std::string AfterColon(std::string reason);

/// Writes a x + b y = c as a pupil does: "3x − 2y = 7", "y = 4", "0 = −4".
std::string WriteLinear(const Linear& line);

/// Writes an expression back, for messages in the pupil's own numbers.
std::string WriteExpression(const Expression& expression);

/// Whether a side of the line holds a sum below its top ("2x + (5 − 2x)",
/// "3(x − 1)"): a bracket still to expand, as a substitution leaves it.
bool HasBracket(const ReadResult& read);

}  // namespace notebook
