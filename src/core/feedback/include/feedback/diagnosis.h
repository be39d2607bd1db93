// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What is wrong in a refused answer, said in French to the pupil who typed
// it. The window's checks only say yes or no; a diagnosis names the
// misconception behind this particular answer (a sign lost, a term not
// multiplied, a right answer written in a refused form...) without handing
// over the whole expected answer, which is the third hint's job.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise.h"
#include "exercise/row.h"

namespace exercise {

enum class DiagnosisKind {
  // Any row.
  Correct,          ///< the answer is the expected one (nothing to explain)
  Empty,            ///< nothing typed, or only spaces
  Unrecognised,     ///< no known mistake: the method of the step is recalled
  ArithmeticError,  ///< the right method, a wrong result
  SignError,        ///< the right number with the wrong sign

  // A right answer written in a form the check refuses.
  FormSpaces,              ///< spaces inside or before the answer
  FormTrailingSpace,       ///< a space after the answer
  FormMissingPlus,         ///< "15" where "+15" is written
  FormZeroWithoutPlus,     ///< "0" where "+0" is written
  FormExtraPlus,           ///< "+9" where "9" is written
  FormDivisorParentheses,  ///< "340:-68" for "340:(-68)", or "6:(3)" for "6:3"
  FormDivisionSign,        ///< "/" or "÷" for ":"
  FormCoupleSeparator,     ///< "(2,-3)" for "(2;-3)"
  FormCoupleParentheses,   ///< "2;-3" for "(2;-3)"
  FormTermsOrder,          ///< "5y+3x=-9" for "3x+5y=-9"
  FormNotation,            ///< any other writing: "03", "X", "+-", "−", "3,0", "0x", "=33"...

  // The multipliers.
  ZeroMultiplier,      ///< an equation multiplied by 0
  NothingMultiplied,   ///< no equation multiplied, and nothing cancels as it is
  MultipliersSwapped,  ///< each equation multiplied by its own coefficient
  NoCancellation,      ///< the products of the aimed unknown are neither equal nor opposite

  // The rewritten equations.
  OriginalEquation,        ///< the equation typed again without multiplying
  OtherEquation,           ///< the other equation of the system
  RightSideNotMultiplied,  ///< every term multiplied but the right-hand side
  TermNotMultiplied,       ///< one term left as it was
  OtherMultiplier,         ///< multiplied by the other equation's multiplier
  WrongMultiplier,         ///< multiplied by a number nobody chose
  NotAnEquation,           ///< not an equation of x and y

  // Subtracting or adding.
  WrongOperation,  ///< the chosen operation cancels neither unknown

  // The column.
  SubtractedNegative,         ///< -(-5y) written -5y
  AddedInsteadOfSubtracting,  ///< the terms added though the choice was to subtract
  SubtractedInsteadOfAdding,  ///< the terms subtracted though the choice was to add
  WrongBoxes,                 ///< the three right numbers, typed in the wrong boxes

  // The divisions.
  DivisionSwapped,         ///< divisor and dividend exchanged
  ValueInsteadOfDivision,  ///< the value typed where the division is written
  WrongDivisor,            ///< the right dividend over another divisor
  WrongDividend,           ///< the right divisor under another dividend
  EquivalentDivision,      ///< another division of the same value ("3:1" for "33:11")
  NotADivision,            ///< not a division

  // The values.
  DivisionInsteadOfValue,  ///< the division typed again where its result is written
  OtherUnknownValue,       ///< the value of the other unknown
  NotANumber,              ///< not a number

  // The term that changes side and the sum.
  ValueNotMultiplied,  ///< the known value (or its coefficient) alone, not their product
  WrongTerm,           ///< the right-hand side or the other term moved instead
  SumIncomplete,       ///< one of the two numbers to add, not their sum
  StepSkipped,         ///< the value of the unknown typed where the sum is written

  // The couple.
  CoupleSwapped,       ///< (y;x)
  WrongValueInCouple,  ///< a value that is not the one found
  NotACouple,          ///< not a couple

  // A text that is not an integer (the platform's conversion error).
  ConversionEmpty,       ///< an empty box
  ConversionDecimal,     ///< "2,5" or "2.5"
  ConversionSpace,       ///< "1 2", "3 "
  ConversionFraction,    ///< "1/2"
  ConversionTooLarge,    ///< beyond the 32-bit range
  ConversionNotInteger,  ///< anything else: letters, a sign alone, "−3"

  // The calculator.
  InexactDivision,  ///< a division that does not come out exact
  DivisionByZero,   ///< ":" by 0
  NoOperator,       ///< "=" before any operation is chosen
};

/// A short, stable French name for the kind ("forme : espaces", "signe
/// perdu"...): what the record of a session counts refusals by.
const char* DiagnosisKindName(DiagnosisKind kind);

struct Diagnosis {
  DiagnosisKind kind = DiagnosisKind::Unrecognised;
  /// What the panel shows: one or two French sentences that quote the answer.
  std::string text;
  /// The numbers the sentence names, in the order it names them.
  std::vector<std::int64_t> numbers;
  /// The typed text it is about: 0, or in the column 0 (x), 1 (y), 2 (right-hand
  /// side), or for the multipliers 0 (first equation) and 1 (second).
  int field = 0;
  /// The text says that "Résultat final incorrect." names the second membre.
  bool saysFinalResult = false;
};

/// What the panel has already said in the exercise, so that a preamble is
/// said once rather than before every refusal. The window keeps one per
/// exercise (empty at its start), passes it to Diagnose and adds what each
/// diagnosis says: told.finalResult = told.finalResult || d.saysFinalResult.
struct Told {
  /// That the message "Résultat final incorrect." is about the second membre.
  bool finalResult = false;
};

/// What the window passes for the multiplier row: each edit's text and
/// whether its equation is multiplied (its check box ticked).
std::vector<std::string> MultiplierAnswer(bool firstMultiplied, const std::string& first,
                                          bool secondMultiplied, const std::string& second);

/// The diagnosis of an answer refused at `row`. `ex` is the exercise as the
/// refusal leaves it, `equationIndex` the item chosen for the substitution
/// (as the checks read it: 0 for the first equation, any other value for the
/// second), `typed` what the row holds:
/// - Multipliers: MultiplierAnswer(...) (four texts);
/// - Operation: the index of the ticked item, "0" (subtract) or "1" (add);
/// - Column: the three texts fe1, fe2, fe3;
/// - any other row: its one text.
/// Missing texts count as empty. `told` is what the panel said before in
/// this exercise. Never fails, never returns an empty text.
Diagnosis Diagnose(const Exercise& ex, Row row, int equationIndex,
                   const std::vector<std::string>& typed, const Told& told = {});

/// Why a text is not an integer, for the error report of a conversion.
Diagnosis DiagnoseConversion(const std::string& typed);

/// A remark on a calculation a op b: the remainder of a division that does
/// not come out exact, a division by zero, a missing operator; nothing when
/// the calculator's answer says it all.
std::optional<Diagnosis> CalculatorRemark(const std::string& op, std::int64_t a, std::int64_t b);

}  // namespace exercise
