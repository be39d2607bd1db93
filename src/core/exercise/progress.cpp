// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/progress.h"

#include <exception>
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

// « text », with the no-break spaces French puts inside the quotes, and cut
// short (40 characters) so that a long paste cannot fill the panel.
std::string Quoted(const std::string& text) {
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && ++characters > 40) {
      shown += "\u2026";
      break;
    }
    shown += text[i];
  }
  return "«\u00a0" + shown + "\u00a0»";
}

// An accepted verdict on the answer in its usual writing, saying so.
Verdict InTheirUsualWriting(Verdict verdict, std::vector<std::string> written,
                            std::vector<std::string> usual) {
  std::string list;
  for (std::size_t i = 0; i < usual.size(); ++i) {
    if (i > 0) list += i + 1 == usual.size() ? " et " : ", ";
    list += Quoted(usual[i]);
  }
  verdict.remark = "Juste. On l'écrit d'habitude\u00a0: " + list + ".";
  verdict.written = std::move(written);
  verdict.usual = std::move(usual);
  return verdict;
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
  Verdict verdict;
  verdict.outcome = Outcome::Refused;
  verdict.message = std::move(message);
  return verdict;
}

Verdict Progress::Accept(Row next, std::string message, bool opens) {
  row_ = next;
  if (opens) Open(next);
  Verdict verdict;
  verdict.outcome = Outcome::Accepted;
  verdict.message = std::move(message);
  return verdict;
}

Verdict Progress::SubmitMultipliers(const std::optional<std::string>& first,
                                    const std::optional<std::string>& second) {
  try {
    return CheckMultipliers(first, second);
  } catch (const ConversionError&) {
    if (judge_ == nullptr) throw;
    const std::exception_ptr refused = std::current_exception();
    // A multiplier is read by the platform's conversion, which refuses "2 "
    // or "−3": their usual writing is tried, and the conversion's own error
    // stands when it changes nothing or reads no integer either.
    std::optional<std::string> usual[2];
    const std::optional<std::string>* typed[2] = {&first, &second};
    std::vector<std::string> written, taken;
    for (int i = 0; i < 2; ++i) {
      written.emplace_back();
      if (!*typed[i]) continue;
      usual[i] = judge_->UsualNumber(**typed[i]);
      try {
        StrToInt(*usual[i]);
      } catch (const ConversionError&) {
        std::rethrow_exception(refused);
      }
      written.back() = *usual[i];
      if (*usual[i] != **typed[i]) taken.push_back(*usual[i]);
    }
    if (taken.empty()) std::rethrow_exception(refused);
    Verdict verdict = CheckMultipliers(usual[0], usual[1]);
    // Written as usual, the multipliers still cancel nothing: the box the
    // pupil would have had without the policy says why they are refused.
    if (!verdict.accepted()) std::rethrow_exception(refused);
    return InTheirUsualWriting(std::move(verdict), std::move(written), std::move(taken));
  }
}

Verdict Progress::CheckMultipliers(const std::optional<std::string>& first,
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
  Verdict verdict = CheckColumn(typed);
  if (!verdict.refused() || judge_ == nullptr) return verdict;
  return InUsualWriting({typed.x, typed.y, typed.rhs}, std::move(verdict));
}

Verdict Progress::Submit(const std::string& typed) {
  Verdict verdict = CheckOne(typed);
  if (!verdict.refused() || judge_ == nullptr) return verdict;
  return InUsualWriting({typed}, std::move(verdict));
}

Verdict Progress::Submit(Row row, const std::vector<std::string>& boxes) {
  if (row != row_ || boxes.size() != (row == Row::Column ? 3u : 1u)) return {};
  return row == Row::Column ? SubmitColumn({boxes[0], boxes[1], boxes[2]}) : Submit(boxes[0]);
}

Verdict Progress::Check(const std::vector<std::string>& boxes) {
  return row_ == Row::Column ? CheckColumn({boxes.at(0), boxes.at(1), boxes.at(2)})
                             : CheckOne(boxes.at(0));
}

Verdict Progress::InUsualWriting(const std::vector<std::string>& boxes, Verdict refused) {
  std::vector<std::string> usual;
  if (row_ == Row::Column) {
    const ColumnAnswer column = ExpectedColumn();
    usual = {column.x, column.y, column.rhs};
  } else {
    usual = {Expected(row_)};
  }
  if (usual.size() != boxes.size()) return refused;
  // The judge looks at the first box that differs: each box found right but
  // written otherwise takes its usual writing, and the next one is looked
  // at, until the whole answer is right or a box holds a real mistake.
  std::vector<std::string> answer = boxes;
  std::vector<std::string> taken;
  for (std::size_t pass = 0; pass <= answer.size(); ++pass) {
    const WritingCheck check = judge_->Check(exercise_, row_, equation_, answer);
    if (check.kind == WritingCheck::Kind::Right) break;
    if (check.kind == WritingCheck::Kind::Wrong || check.box >= answer.size() ||
        answer[check.box] == usual[check.box]) {
      return refused;
    }
    answer[check.box] = usual[check.box];
    taken.push_back(usual[check.box]);
  }
  if (taken.empty()) return refused;
  Verdict verdict = Check(answer);
  if (!verdict.accepted()) return refused;
  return InTheirUsualWriting(std::move(verdict), std::move(answer), std::move(taken));
}

Verdict Progress::CheckColumn(const ColumnAnswer& typed) {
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

Verdict Progress::CheckOne(const std::string& typed) {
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
