// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Numbers as a French text writes them and reads them back ("1,20 €",
// "3 200", "12,5"), and a reader of a text's typography. The statements are
// made from templates, so their typography is checked on the drawn text, not
// on the sources, where the numbers are still missing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "notebook/linear.h"

namespace problems {

inline constexpr const char kNbsp[] = "\u00a0";
/// Between groups of three digits: narrow, and never a line break.
inline constexpr const char kThinNbsp[] = "\u202f";

/// An exact decimal with a decimal comma: "12", "1,2", "-0,05", "12 000".
/// A number with no finite decimal writing is given as a fraction "1/3".
std::string Decimal(const notebook::Rational& value);
/// True when the number has a finite decimal writing (1,25 but not 1/3).
bool IsFiniteDecimal(const notebook::Rational& value);
/// An amount in euros: "12 €", "1,20 €" (two decimals once there are cents).
std::string Money(const notebook::Rational& value);

/// A number found in a text, and where it lies.
struct FoundNumber {
  notebook::Rational value;
  std::size_t begin = 0;
  std::size_t end = 0;  ///< one past its last byte
};

/// The text with its ASCII capitals made small (accented letters kept):
/// enough to find the statement's words in what a pupil or a teacher typed.
std::string AsciiLower(std::string text);

/// A quantity's name as it stands inside a sentence, where it needs its
/// determiner: "nombre d'élèves" becomes "le nombre d'élèves", "masse" "la
/// masse", "âge" "l'âge"; a name that has one is kept, and a name whose noun
/// is not known stands in quotes after "la quantité".
std::string WithArticle(const std::string& name);

/// The sentence without its final full stop, to be quoted inside a sentence
/// that has its own.
std::string WithoutFullStop(std::string sentence);

/// Every number written in digits in the text, with a decimal comma or point
/// and groups of three digits held by a space of any kind ("3 200"). A minus
/// sign just before the digits makes it negative.
std::vector<FoundNumber> ReadNumbers(std::string_view text);

/// What a careful French proofreader would mend in the text, one French
/// sentence each: a plain or missing space before : ; ! ? or inside « »,
/// a number torn from its "€", a decimal point, a double space, a missing
/// elision ("de Anna"), a sentence that does not end with its stop.
std::vector<std::string> TypographyFaults(std::string_view text);

}  // namespace problems
