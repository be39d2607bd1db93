// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/calculator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "exercise/conversion.h"

namespace exercise {
namespace {

// Checks Calculate, which applies one of four operators, given as text, to two 64-bit integers.
// The tests separate its three outcomes: an exact value, no value for an unknown operator or a
// result that does not fit, and an exception for a division by zero. The limits are all held in 64
// bits, so that expected results just outside 32 bits can be written directly.
constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

struct Case {
  // Compared as text, so operators need not be a single character.
  const char* op;
  std::int64_t a, b;
  std::int64_t result;
};

TEST(Calculate, ComputesExactlyWithTheFirstOperandOnTheLeft) {
  const std::vector<Case> cases = {
      {"+", 12, 5, 17},
      {"-", 12, 5, 7},
      {"x", 12, 5, 60},
      {":", 12, 5, 2},
      {"-", 5, 12, -7},
      {":", 5, 12, 0},
      // Division truncates toward zero whatever the signs.
      {":", -12, 5, -2},
      {":", 12, -5, -2},
      {":", 7, 2, 3},
      {":", -7, 2, -3},
      {":", 7, -2, -3},
      {":", -7, -2, 3},
      // Nothing wraps to 16 or 32 bits.
      {"x", 200, 200, 40000},
      {"+", 70000, 1, 70001},
      {"+", 32767, 1, 32768},
      {":", kMin32, -1, 2147483648},
      {"-", kMin32, 1, -2147483649},
      {"x", kMax32, kMax32, 4611686014132420609},
      {"x", kMin32, kMin32, 4611686018427387904},
      {"-", kMin32, kMax32, -4294967295},
  };
  for (const auto& c : cases) {
    const auto result = Calculate(c.op, c.a, c.b);
    // Asserted because the next line dereferences the result.
    ASSERT_TRUE(result.has_value()) << c.a << " " << c.op << " " << c.b;
    EXPECT_EQ(*result, c.result) << c.a << " " << c.op << " " << c.b;
  }
}

TEST(Calculate, GivesNoValueWithoutOneOfTheFourOperators) {
  // The match is exact: spaces are not trimmed, and a capital "X" is not the multiplication sign.
  for (const std::string op : {"*", "", "/", "X", "+ ", " +", "::", "÷"}) {
    EXPECT_FALSE(Calculate(op, 12, 5).has_value()) << '"' << op << '"';
  }
  // No operator is checked before the divisor: nothing to divide, no error.
  EXPECT_FALSE(Calculate("*", 5, 0).has_value());
}

TEST(Calculate, DivisionByZeroIsReported) {
  for (const std::int64_t a : {std::int64_t{5}, std::int64_t{0}, kMin32}) {
    try {
      Calculate(":", a, 0);
      // Reached only if nothing was thrown. Catching the base type and then testing the dynamic
      // type checks both that callers can catch PlatformError and that the error is a
      // DivisionByZero.
      ADD_FAILURE() << a << " : 0 gave a value";
    } catch (const PlatformError& error) {
      EXPECT_NE(dynamic_cast<const DivisionByZero*>(&error), nullptr);
      EXPECT_STREQ(error.what(), "Division by zero");
    }
  }
}

TEST(Calculate, AResultBeyondSixtyFourBitsHasNoValue) {
  // Unreachable from 32-bit operands, but never undefined behaviour.
  EXPECT_FALSE(Calculate("+", kMax64, 1).has_value());
  EXPECT_FALSE(Calculate("-", kMin64, 1).has_value());
  EXPECT_FALSE(Calculate("x", kMin64, -1).has_value());
  // The quotient would be one more than kMax64. Negating kMax64 does fit, as the last line shows.
  EXPECT_FALSE(Calculate(":", kMin64, -1).has_value());
  EXPECT_EQ(Calculate(":", kMin64, 1), kMin64);
  EXPECT_EQ(Calculate(":", kMax64, -1), -kMax64);
}

}  // namespace
}  // namespace exercise
