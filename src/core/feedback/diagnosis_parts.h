// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The families of diagnoses, one file each, and the pieces they share. Only
// the diagnosis files include this header; the rest of the program sees
// diagnosis.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise.h"
#include "feedback/diagnosis.h"
#include "feedback/reading.h"

namespace exercise::diagnosing {

using Kind = DiagnosisKind;

Diagnosis Make(Kind kind, std::string text, std::vector<std::int64_t> numbers = {}, int field = 0);

/// The i-th text of an answer, or an empty one past its end.
std::string TypedAt(const std::vector<std::string>& typed, std::size_t i);
/// Nothing but spaces, or nothing at all.
bool Blank(const std::string& text);
/// The words a box that holds nothing gets, before what to write in it.
std::string EmptyBox(const std::string& text);
std::string Capitalised(std::string text);
bool MultiplyFits(std::int64_t a, std::int64_t b, std::int64_t& product);
/// Digits, with one sign at most in front.
bool IsPlainInteger(const std::string& text);

// --- A right value in a refused form -------------------------------------------

/// One reason the writing is refused, with the kind it gives when it comes first.
struct Reason {
  Kind kind;
  std::string words;
  /// What to do instead of "écrivez « … »" when this is the only reason
  /// (spaces at the ends of the box, which a quote does not show).
  std::string instead = {};
};

/// What a right answer is called and how its reasons refer to it.
struct Answer {
  const char* noun;        // "réponse", "équation", "division", "couple"
  bool masculine;          // "il s'écrit" or "elle s'écrit"
  std::string signedWhat;  // what carries its sign in this box ("le coefficient de y"), or empty
};

/// Where the spaces of a typed text stand.
struct SpacesPlace {
  int leading = 0, trailing = 0;  ///< how many spaces begin and end it
  bool inside = false;            ///< a space between two other characters
  std::string trimmed;            ///< the text without the spaces at its ends
};
SpacesPlace SpacesOf(const std::string& typed);
/// "effacez l'espace au début de la case", ...: spaces a quote cannot show.
std::string EraseEndSpaces(const SpacesPlace& place);

/// The reasons the writing of `typed`, read as `n`, is refused.
void AddNotationReasons(const std::string& typed, const reading::Notation& n, const Answer& answer,
                        std::vector<Reason>& reasons);
/// "Votre réponse « 0 » est refusée pour son écriture seulement : ... . Écrivez
/// « +0 »." Every reason
/// found is given, the most telling first; the kind is that of the first.
Diagnosis RightButForm(const std::string& typed, const std::string& expected,
                       std::vector<Reason> reasons, std::vector<std::int64_t> numbers,
                       const Answer& answer, int field = 0, const std::string& intro = "");
/// A right number in a refused writing.
Diagnosis NumberForm(const std::string& typed, const std::string& expected,
                     const reading::Number& number, const Answer& answer, int field = 0,
                     const std::string& intro = "");
/// A sentence added to a wrong answer that also has spaces, so that the next
/// try is not refused for its form.
std::string SpacesNote(const reading::Notation& notation);

/// A whole number written in French words ("deux", "moins trois"), from 0 to 20.
std::optional<std::int64_t> NumberWord(const std::string& typed);
/// "« deux » est écrit en lettres ; écrivez-le ici en chiffres, « 2 »."
std::string InDigits(const std::string& typed, std::int64_t value);

/// The rule for adding two relative numbers, said with these two (a sign
/// error in a sum or difference: the rule of signs is for products).
std::string AddingRule(std::int64_t left, std::int64_t right);
/// "Reprenez left ± right : ...": a difference made an addition of the
/// opposite, then AddingRule.
/// `named` follows the calculation (", la première ligne moins la seconde").
std::string AdditionAdvice(std::int64_t left, bool subtracting, std::int64_t right,
                           const std::string& named = "");

// --- The families ----------------------------------------------------------------

Diagnosis MultipliersDiagnosis(const Exercise& ex, const std::vector<std::string>& typed);
Diagnosis RewriteDiagnosis(const Exercise& ex, int which, const std::string& typed);
Diagnosis OperationDiagnosis(const Exercise& ex, const std::vector<std::string>& typed);

Diagnosis ColumnDiagnosis(const Exercise& ex, const std::vector<std::string>& typed,
                          const Told& told);

/// A division row and the value row under it.
struct DivisionStep {
  std::int64_t divisor = 0;
  std::int64_t dividend = 0;
  std::int64_t value = 0;
  const char* letter = "x";
  std::string equation;  // "11y=33": where the division comes from
};
DivisionStep FirstDivision(const Exercise& ex);
DivisionStep SecondDivision(const Exercise& ex, int index);
Diagnosis DivisionDiagnosis(const DivisionStep& step, const std::string& typed);
/// `otherKnown`: whether the other unknown's value is already found.
Diagnosis ValueDiagnosis(const DivisionStep& step, std::int64_t otherValue, bool otherKnown,
                         const std::string& typed);

Diagnosis TransposeDiagnosis(const Exercise& ex, int index, const std::string& typed);
Diagnosis SumDiagnosis(const Exercise& ex, int index, const std::string& typed);
Diagnosis CoupleDiagnosis(const Exercise& ex, const std::string& typed);

}  // namespace exercise::diagnosing
