// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "support/pupil.h"

#include <cstdlib>
#include <numeric>

#include "exercise/steps.h"
#include "exercise/texts.h"

namespace bench {

// Works out a faultless pupil's answers without typing anything. Solved picks the multipliers and
// sets the flags on a copy of the system; AnswersFor starts from that copy and has the exercise
// library write each expected text from it, so both always describe the same path.
exercise::Exercise Solved(const exercise::Exercise& system) {
  exercise::Exercise ex = system;
  // k1·a1 = k2·a2 with the smallest multipliers: x goes when subtracting.
  const int g = std::gcd(std::abs(int{ex.a1}), std::abs(int{ex.a2}));
  // For x coefficients 4 and 6, g is 2 and the multipliers are 3 and 2: both become 12. Signs
  // carry over: -4 and 6 give 3 and -2, both -12.
  ex.k1 = ex.a2 / g;
  ex.k2 = ex.a1 / g;
  ex.adding = false;
  ex.yRemains = true;
  return ex;
}

Answers AnswersFor(const exercise::Exercise& system) {
  using exercise::DecimalText;
  const exercise::Exercise ex = Solved(system);
  Answers answers;
  answers.k1 = ex.k1;
  answers.k2 = ex.k2;
  answers.first = exercise::RewrittenText(ex, 1);
  answers.second = exercise::RewrittenText(ex, 2);
  const exercise::Equation combined = exercise::Combined(ex);
  answers.a = DecimalText(combined.a);
  answers.b = exercise::SignedText(combined.b);
  answers.c = DecimalText(combined.c);
  const std::int64_t remaining = exercise::RemainingCoefficient(ex);
  // A remaining coefficient of 1 or -1 needs no division row.
  answers.divisionRow = remaining != 1 && remaining != -1;
  answers.division = exercise::QuotientText(remaining, combined.c);
  answers.value = exercise::FirstValueText(ex);
  const exercise::Substitution s = exercise::SubstitutionOf(ex, 0);
  const std::int64_t sum = exercise::SubstitutedSum(ex, 0);
  answers.transpose = exercise::TransposeAnswer(ex, 0);
  answers.sum = DecimalText(sum);
  answers.secondDivision = exercise::QuotientText(s.U, sum);
  answers.secondValue = DecimalText(s.W);
  answers.couple = exercise::CoupleText(ex);
  return answers;
}

}  // namespace bench
