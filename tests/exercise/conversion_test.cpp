// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace exercise {
namespace {

struct Valid {
  const char* text;
  std::int32_t value;
};

TEST(StrToInt, ReadsDecimalAndHexadecimalIntegers) {
  const std::vector<Valid> cases = {
      {"0", 0},
      {"3", 3},
      {" 3", 3},
      {"   42", 42},
      {"+3", 3},
      {"-3", -3},
      {" -5", -5},
      {"-0", 0},
      {"007", 7},
      {"-0000000000002147483648", -2147483647 - 1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$A", 10},
      {"$a", 10},
      {"x1F", 31},
      {"X1f", 31},
      {"0x10", 16},
      {"0X10", 16},
      {"  $ff", 255},
      {"$7FFFFFFF", 2147483647},
      {"$000000007FFFFFFF", 2147483647},
      {"0x0", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToInt(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(StrToInt, RefusesAnythingElseNamingTheWholeText) {
  const std::vector<std::string> cases = {
      "",
      " ",
      "   ",
      "3 ",
      "3\t",
      "\t3",
      "1e3",
      "1.0",
      "3,0",
      "abc",
      "12abc",
      "$",
      "0x",
      "x",
      "+",
      "-",
      "--5",
      "+-5",
      "- 5",
      "+ 5",
      "-$A",
      "+$A",
      "-0x10",
      "$G",
      "0x1G",
      "$ A",
      "0 x10",
      "00x10",
      "2147483648",
      "-2147483649",
      "4294967296",
      "99999999999999999999",
      "$80000000",
      "$FFFFFFFF",
      "0x100000000",
      "\xC2\xA0"
      "3",
      "3\n",
      "٣",
      "１",
  };
  for (const auto& text : cases) {
    try {
      const std::int32_t value = StrToInt(text);
      ADD_FAILURE() << '"' << text << "\" gave " << value;
    } catch (const PlatformError& error) {
      EXPECT_NE(dynamic_cast<const ConversionError*>(&error), nullptr);
      EXPECT_EQ(error.what(), "'" + text + "' is not a valid integer value");
    }
  }
}

TEST(StrToInt, NulInTheTextDoesNotCutTheMessageShort) {
  // what() is a C string: the NUL is shown as U+FFFD so that the message
  // keeps its end.
  for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
           {std::string("3\0", 2), "'3\uFFFD' is not a valid integer value"},
           {std::string("\0"
                        "3",
                        2),
            "'\uFFFD3' is not a valid integer value"},
           {std::string(2, '\0'), "'\uFFFD\uFFFD' is not a valid integer value"}}) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "a text with a NUL was accepted";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

TEST(StrToInt, LongTextsAreReadInFull) {
  // Many leading zeros still make a small number; many digits never wrap
  // around to one that fits.
  EXPECT_EQ(StrToInt(std::string(10000, '0') + "17"), 17);
  EXPECT_EQ(StrToInt(std::string(5000, ' ') + "-" + std::string(5000, '0') + "1"), -1);
  EXPECT_EQ(StrToInt("$" + std::string(10000, '0') + "1"), 1);
  EXPECT_THROW(StrToInt(std::string(10000, '9')), ConversionError);
  EXPECT_THROW(StrToInt("1" + std::string(9999, '0')), ConversionError);
  EXPECT_THROW(StrToInt("4294967297"), ConversionError);  // 2^32 + 1 must not read as 1
  EXPECT_THROW(StrToInt("$100000001"), ConversionError);
  EXPECT_THROW(StrToInt(std::string(10000, ' ')), ConversionError);
  EXPECT_THROW(StrToInt(std::string(9999, '1') + "x"), ConversionError);
}

}  // namespace
}  // namespace exercise
