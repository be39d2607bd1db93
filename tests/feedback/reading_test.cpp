// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What the lenient readers make of spaces inside numbers: a thousands
// separator is read, any other space between two digits leaves the text
// unread, so that "10 62" is never taken for a right 1062 in another writing.
#include "feedback/reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace exercise::reading {
namespace {

TEST(Reading, SpacesBetweenDigitsAreReadOnlyAsThousands) {
  struct Case {
    const char* typed;                  ///< each with a space of some kind
    std::optional<std::int64_t> value;  ///< what ReadNumber reads, if anything
  };
  const std::vector<Case> cases = {
      {"1 062", 1062},
      {"-1\xC2\xA0"
       "062",
       -1062},
      {"+12 345", 12345},
      {"\xE2\x80\x89-26", -26},  // a thin space, as any other space
      {" 10", 10},
      {"10 62", std::nullopt},
      {"1 2", std::nullopt},
      {"1 0620", std::nullopt},
      {"2 3y", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Number> number = ReadNumber(c.typed);
    EXPECT_EQ(number.has_value(), c.value.has_value()) << c.typed;
    if (number && c.value) {
      EXPECT_EQ(number->value, *c.value) << c.typed;
      EXPECT_TRUE(number->notation.spaces) << c.typed;
    }
  }
}

TEST(Reading, EveryReaderRefusesDigitsSplitByMistake) {
  EXPECT_EQ(ReadEquation("3x-2y=1 062")->c, 1062);
  EXPECT_FALSE(ReadEquation("3x-2 0y=5"));
  EXPECT_EQ(ReadDivision("-1 062:(-3)")->dividend, -1062);
  EXPECT_FALSE(ReadDivision("10 62:3"));
  EXPECT_EQ(ReadCouple("(2 ; -3)")->y, -3);
  EXPECT_FALSE(ReadCouple("(2 3 ; 1)"));
}

}  // namespace
}  // namespace exercise::reading
