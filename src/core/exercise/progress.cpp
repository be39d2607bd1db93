// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/progress.h"

#include <utility>

#include "exercise/conversion.h"
#include "exercise/messages.h"
#include "exercise/steps.h"
#include "exercise/texts.h"

namespace exercise {

namespace msg = messages;

namespace {

bool Within(Row row, Row first, Row last) {
  return static_cast<int>(row) >= static_cast<int>(first) &&
         static_cast<int>(row) <= static_cast<int>(last);
}

bool IsUnit(std::int64_t value) {
  return value == 1 || value == -1;
}

// The control that takes the focus when a row opens: its edit, or the first
// item of its choice (nothing ticked yet); none for the multipliers, whose
// boxes the pupil ticks first.
Row FocusOf(Row row) {
  switch (row) {
    case Row::None:
    case Row::Multipliers:
      return Row::None;
    default:
      return row;
  }
}

}  // namespace

void Progress::Start(RandomSource& random, Level level) {
  GenerateSystem(exercise_, random, level);
  Start(exercise_);
}

void Progress::Start(const Exercise& system) {
  ReplaceSystem(exercise_, system);
  row_ = Row::Multipliers;
  multipliesFirst_ = false;
  multipliesSecond_ = false;
  equation_ = -1;
  combinedText_.clear();
  ticked_[0] = ticked_[1] = false;
  operationTicked_ = -1;
  Open(Row::Multipliers);
}

void Progress::Open(Row row) {
  focus_ = FocusOf(row);
  ++opening_;
}

void Progress::Tick(int which, bool ticked) {
  ticked_[which == 1 ? 0 : 1] = ticked;
}

Verdict Progress::Refuse(std::string message) const {
  return {Outcome::Refused, std::move(message)};
}

Verdict Progress::Accept(Row next, std::string message, bool opens) {
  row_ = next;
  if (opens) Open(next);
  return {Outcome::Accepted, std::move(message)};
}

Verdict Progress::SubmitMultipliers(const std::optional<std::string>& first,
                                    const std::optional<std::string>& second) {
  if (row_ != Row::Multipliers) return {};
  // Each multiplier is stored as soon as it is read, so a conversion error
  // on the second leaves the first one stored, as the error report implies.
  exercise_.k1 = first ? StrToInt(*first) : 1;
  exercise_.k2 = second ? StrToInt(*second) : 1;
  // Multiplying by 0 wipes an equation out: the combination would "work" on
  // 0x0y=0 and teach nothing, so it is refused outright.
  if (exercise_.k1 == 0 || exercise_.k2 == 0) return Refuse(msg::kZeroMultiplier);
  if (!Cancels(false) && !Cancels(true)) return Refuse(msg::kNoCancellation);
  multipliesFirst_ = first.has_value();
  multipliesSecond_ = second.has_value();
  return Accept(Row::FirstEquation);
}

Verdict Progress::ChooseOperation(bool adding) {
  if (!Within(row_, Row::Operation, Row::Couple)) return {};
  // The item stays ticked, refused or not, as the pupil left it.
  operationTicked_ = adding ? 1 : 0;
  if (!Cancels(adding)) return Refuse(adding ? msg::kAddRefused : msg::kSubtractRefused);
  exercise_.adding = adding;
  // Everything worked out after the column came from the other operation.
  equation_ = -1;
  combinedText_.clear();
  return Accept(Row::Column);
}

Verdict Progress::SubmitColumn(const ColumnAnswer& typed) {
  if (row_ != Row::Column) return {};
  const ColumnAnswer expected = ExpectedColumn();
  if (typed.x != expected.x) return Refuse(msg::kXCoefficientWrong);
  if (typed.y != expected.y) return Refuse(msg::kYCoefficientWrong);
  if (typed.rhs != expected.rhs) return Refuse(msg::kRightSideWrong);
  const Equation combined = Combined(exercise_);
  // The unknown that remains is decided here, once, for every later step.
  exercise_.yRemains = RemainsY(combined.a);
  combinedText_ = CombinedText(combined.a, combined.b, combined.c);
  return Accept(SkipsDivision() ? Row::Value : Row::Division);
}

Verdict Progress::ChooseEquation(int index) {
  if (!Within(row_, Row::Equation, Row::Couple)) return {};
  equation_ = index == 0 ? 0 : 1;
  return Accept(Row::Transpose);
}

Verdict Progress::Submit(const std::string& typed) {
  const std::string expected = Expected(row_);
  switch (row_) {
    case Row::FirstEquation:
    case Row::SecondEquation: {
      const Equation eq = Rewritten(exercise_, row_ == Row::FirstEquation ? 1 : 2);
      if (!EquationMatches(typed, eq.a, eq.b, eq.c)) {
        // The question is asked again, its edit emptied.
        Open(row_);
        return Refuse(msg::kRewriteWrong);
      }
      return Accept(row_ == Row::FirstEquation ? Row::SecondEquation : Row::Operation);
    }
    case Row::Division:
      if (typed != expected) return Refuse(msg::kDivisionWrong);
      return Accept(Row::Value);
    case Row::Value:
      if (typed != expected) return Refuse(msg::kValueWrong);
      return Accept(Row::Equation);
    case Row::Transpose:
      if (typed != expected) return Refuse(TransposeMessage(exercise_, equation_));
      return Accept(Row::Sum);
    case Row::Sum:
      if (typed != expected) return Refuse(msg::kSumWrong);
      // With a coefficient 1 the sum row already reads "x=3": the value is
      // found, and asking it again would make the pupil write it twice. As
      // for the solve step, no pupil is asked to divide by 1 or -1.
      if (SkipsSecondValue()) return Accept(Row::Couple);
      return Accept(SkipsSecondDivision() ? Row::SecondValue : Row::SecondDivision);
    case Row::SecondDivision:
      if (typed != expected) return Refuse(msg::kSecondDivisionWrong);
      return Accept(Row::SecondValue);
    case Row::SecondValue:
      if (typed != expected) return Refuse(msg::kValueWrong);
      return Accept(Row::Couple);
    case Row::Couple:
      // The exercise is won; the row stays open and the check can be repeated.
      if (typed != expected) return Refuse(msg::kCoupleWrong);
      return Accept(Row::Couple, msg::kBravo, false);
    default:
      return {};
  }
}

std::string Progress::Expected(Row row) const {
  switch (row) {
    case Row::FirstEquation:
      return RewrittenText(exercise_, 1);
    case Row::SecondEquation:
      return RewrittenText(exercise_, 2);
    case Row::Division:
      return QuotientText(RemainingCoefficient(exercise_), Combined(exercise_).c);
    case Row::Value:
      return FirstValueText(exercise_);
    case Row::Transpose:
      return TransposeAnswer(exercise_, equation_);
    case Row::Sum:
      return DecimalText(SubstitutedSum(exercise_, equation_));
    case Row::SecondDivision:
      return QuotientText(SubstitutionOf(exercise_, equation_).U,
                          SubstitutedSum(exercise_, equation_));
    case Row::SecondValue:
      return DecimalText(SubstitutionOf(exercise_, equation_).W);
    case Row::Couple:
      return CoupleText(exercise_);
    default:
      return {};
  }
}

bool Progress::SkipsDivision() const {
  return IsUnit(RemainingCoefficient(exercise_));
}

bool Progress::SkipsSecondDivision() const {
  return IsUnit(SubstitutionOf(exercise_, equation_).U);
}

bool Progress::SkipsSecondValue() const {
  return SubstitutionOf(exercise_, equation_).U == 1;
}

Screen Progress::screen() const {
  Screen s;
  const Row r = row_;
  s.open = r;
  s.focus = focus_;
  s.opening = opening_;
  if (r == Row::None) return s;
  const auto from = [r](Row first) { return Within(r, first, Row::Couple); };
  const Exercise& ex = exercise_;

  s.system = true;
  s.equation1 = EquationText(ex.a1, ex.b1, ex.c1);
  s.equation2 = EquationText(ex.a2, ex.b2, ex.c2);
  const bool multiplies[2] = {multipliesFirst_, multipliesSecond_};
  for (int i = 0; i < 2; ++i) {
    s.box[i] = r == Row::Multipliers || multiplies[i];
    s.ticked[i] = ticked_[i];
    s.dot[i] = r != Row::Multipliers && multiplies[i];
  }
  s.continueButton = r == Row::Multipliers;

  s.question = r == Row::FirstEquation || r == Row::SecondEquation;
  s.questionText = QuestionCaption(r == Row::FirstEquation    ? "première"
                                   : r == Row::SecondEquation ? "seconde"
                                                              : "");
  s.rewritten = from(Row::Operation);
  if (s.rewritten) {
    s.rewritten1 = RewrittenText(ex, 1);
    s.rewritten2 = RewrittenText(ex, 2);
  }
  s.operationTicked = operationTicked_;

  s.column = r == Row::Column;
  if (s.column) s.columnTexts = ColumnOf(ex);
  s.combined = from(Row::Division);
  if (!s.combined) return s;
  s.combinedText = combinedText_;
  s.division = !SkipsDivision();
  s.value = from(Row::Value);
  s.unknownLabel = UnknownLabel(ex);
  s.solveButton = r == Row::Division || r == Row::Value;
  s.solveButtonRow = from(Row::Value) ? Row::Value : Row::Division;

  s.substitution = from(Row::Equation);
  if (!s.substitution) return s;
  for (int i = 0; i < 2; ++i) s.substitutionItems[i] = SubstitutionItem(s.unknownLabel, i);
  s.equationTicked = equation_;
  s.transpose = from(Row::Transpose);
  if (!s.transpose) return s;
  s.substitutedHead = SubstitutedHead(ex, equation_);
  s.substitutedText = SubstitutedText(ex, equation_);
  s.unknownEquation = UnknownEquationText(ex, equation_);
  s.sumLabel = UnknownTermText(ex, equation_);
  s.soughtLabel = SoughtLabel(ex);
  s.sum = from(Row::Sum);
  s.secondDivision = from(Row::SecondDivision) && !SkipsSecondDivision();
  s.secondValue = from(Row::SecondValue) && !SkipsSecondValue();
  s.conclusion = r == Row::Couple;
  s.substitutionButton = true;
  s.substitutionButtonRow = r;
  return s;
}

ColumnAnswer Progress::ExpectedColumn() const {
  const Equation combined = Combined(exercise_);
  return {DecimalText(combined.a), SignedText(combined.b), DecimalText(combined.c)};
}

bool Progress::Cancels(bool adding) const {
  return adding ? CanAdd(exercise_) : CanSubtract(exercise_);
}

}  // namespace exercise
