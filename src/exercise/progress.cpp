#include "exercise/progress.h"

#include <utility>

#include "exercise/conversion.h"
#include "exercise/messages.h"
#include "exercise/steps.h"
#include "exercise/texts.h"

namespace exercise {

namespace msg = messages;

namespace {

constexpr int kButton5Left = 344;
constexpr int kButton6Left = 312;
constexpr int kConclusionLeft = 712;

// Compares the enumerators' numeric values, so the order in which Row declares its steps is part
// of the logic.
bool Within(Row row, Row first, Row last) {
  return static_cast<int>(row) >= static_cast<int>(first) &&
         static_cast<int>(row) <= static_cast<int>(last);
}

}  // namespace

Place Button5Place(Row row) {
  return {kButton5Left, Within(row, Row::Value, Row::Couple) ? 344 : 296};
}

Place Button6Place(Row row) {
  switch (row) {
    case Row::Sum:
      return {kButton6Left, 568};
    case Row::SecondDivision:
      return {kButton6Left, 608};
    case Row::SecondValue:
      return {kButton6Left, 648};
    case Row::Couple:
      return {kConclusionLeft, 456};
    default:
      return {kButton6Left, 528};
  }
}

// The system is drawn straight into exercise_, which is then passed to the other overload; copying
// each field onto itself there changes nothing, and the rest of the state is reset.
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
}

Verdict Progress::Refuse(std::string message) const {
  return {Outcome::Refused, std::move(message)};
}

Verdict Progress::Accept(Row next, std::string message) {
  row_ = next;
  return {Outcome::Accepted, std::move(message)};
}

// A missing text means the equation is not multiplied, which counts as a factor of 1. StrToInt
// throws on a malformed text, and the row then stays at Multipliers.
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
  // Cancels reads k1 and k2 from exercise_, so both must be stored before this test. One workable
  // operation is enough.
  if (!Cancels(false) && !Cancels(true)) return Refuse(msg::kNoCancellation);
  multipliesFirst_ = first.has_value();
  multipliesSecond_ = second.has_value();
  return Accept(Row::FirstEquation);
}

Verdict Progress::ChooseOperation(bool adding) {
  if (!Within(row_, Row::Operation, Row::Couple)) return {};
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
  combinedText_ = CombinedText(exercise_, combined.a, combined.b, combined.c);
  const std::int64_t remaining = RemainingCoefficient(exercise_);
  return Accept(remaining == 1 || remaining == -1 ? Row::Value : Row::Division);
}

// Choosing again from a later row goes back to Transpose, since the substitution depends on the
// equation chosen. Any index but 0 selects the second.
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
      if (!EquationMatches(typed, eq.a, eq.b, eq.c)) return Refuse(msg::kRewriteWrong);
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
      return Accept(Row::SecondDivision);
    case Row::SecondDivision:
      if (typed != expected) return Refuse(msg::kSecondDivisionWrong);
      return Accept(Row::SecondValue);
    case Row::SecondValue:
      if (typed != expected) return Refuse(msg::kValueWrong);
      return Accept(Row::Couple);
    case Row::Couple:
      // The exercise is won; the row stays open and the check can be repeated.
      if (typed != expected) return Refuse(msg::kCoupleWrong);
      return Accept(Row::Couple, msg::kBravo);
    default:
      return {};
  }
}

// Computed afresh from the exercise on each call. The rows from Transpose to SecondValue also
// depend on equation_, so ChooseEquation must have run for them to be meaningful. A row without a
// single text answer gives an empty string.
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

// The y coefficient goes through SignedText while the other two use DecimalText, so SubmitColumn
// expects a different form for y.
ColumnAnswer Progress::ExpectedColumn() const {
  const Equation combined = Combined(exercise_);
  return {DecimalText(combined.a), SignedText(combined.b), DecimalText(combined.c)};
}

bool Progress::Cancels(bool adding) const {
  return adding ? CanAdd(exercise_) : CanSubtract(exercise_);
}

}  // namespace exercise
