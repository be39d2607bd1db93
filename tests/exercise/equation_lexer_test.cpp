// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/equation_lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace exercise {
namespace {

const std::string kNbsp = "\xC2\xA0";

struct Plain {
  const char* typed;
  const char* text;
  bool spaces, onlyTrailing, typographicMinus, uppercase;
};

TEST(Lex, MakesWhatPeopleTypeForTheSameThingOne) {
  const std::vector<Plain> cases = {
      {"3x-2y=7", "3x-2y=7", false, false, false, false},
      {" 3 x\t- 2 y = 7", "3x-2y=7", true, false, false, false},
      {"-26 ", "-26", true, true, false, false},
      {"-26\xC2\xA0\xE2\x80\xAF\xE2\x80\x89", "-26", true, true, false, false},
      {"\xE2\x80\x89-26", "-26", true, false, false, false},  // a thin space first
      {"   ", "", true, false, false, false},
      {"x\xE2\x88\x92y=\xE2\x80\x93"
       "1",
       "x-y=-1", false, false, true, false},  // U+2212 and U+2013
      {"2\xC3\x97X=8\xC3\xB7Y", "2*x=8/y", false, false, false, true},
      {"3x+2z=é", "3x+2z=\xC3\xA9", false, false, false, false},  // kept for the reader to refuse
  };
  for (const Plain& c : cases) {
    const LexedText lexed = Lex(c.typed);
    EXPECT_EQ(lexed.text, c.text) << c.typed;
    EXPECT_EQ(lexed.spaces, c.spaces) << c.typed;
    EXPECT_EQ(lexed.onlyTrailing, c.onlyTrailing) << c.typed;
    EXPECT_EQ(lexed.typographicMinus, c.typographicMinus) << c.typed;
    EXPECT_EQ(lexed.uppercase, c.uppercase) << c.typed;
    EXPECT_EQ(lexed.source.size(), lexed.text.size()) << c.typed;
  }
}

TEST(Lex, QuotesTheCharacterAsTyped) {
  const std::string typed = " 3\xC3\x97x = \xC3\xA9";
  const LexedText lexed = Lex(typed);
  ASSERT_EQ(lexed.text, "3*x=\xC3\xA9");
  EXPECT_EQ(lexed.TypedCharacter(typed, 1), "\xC3\x97");
  EXPECT_EQ(lexed.TypedCharacter(typed, 4), "\xC3\xA9");
  EXPECT_EQ(lexed.TypedCharacter(typed, 0), "3");
  EXPECT_EQ(lexed.TypedCharacter(typed, 99), "");
}

struct Split {
  const char* typed;
  std::vector<std::string> quoted;  ///< every split number, groups joined by U+00A0
  bool misplaced;                   ///< one of them is not grouped as thousands
};

TEST(Lex, TellsThousandsFromDigitsSplitByMistake) {
  const std::vector<Split> cases = {
      {"23x+y=5", {}, false},
      {"2 x+3 y=5", {}, false},  // a space before a letter parts nothing
      {"2 3x+y=5", {"2" + kNbsp + "3"}, true},
      {"12x+15y=1 230", {"1" + kNbsp + "230"}, false},
      {"x+y=12 345 678", {"12" + kNbsp + "345" + kNbsp + "678"}, false},
      {"x+y=1\xE2\x80\xAF"
       "230",
       {"1" + kNbsp + "230"},
       false},  // the narrow no-break space French typography puts there
      {"x+y=1 23", {"1" + kNbsp + "23"}, true},
      {"x+y=1 2345", {"1" + kNbsp + "2345"}, true},
      {"x+y=1234 567", {"1234" + kNbsp + "567"}, true},
      {"x+y=1 230 45", {"1" + kNbsp + "230" + kNbsp + "45"}, true},
      {"1 000x+2 3y=0", {"1" + kNbsp + "000", "2" + kNbsp + "3"}, true},
      {"10  62", {"10" + kNbsp + "62"}, true},  // however many spaces
      {"2 -3", {}, false},
  };
  for (const Split& c : cases) {
    const LexedText lexed = Lex(c.typed);
    std::vector<std::string> quoted;
    for (const SplitNumber& n : lexed.splitNumbers) quoted.push_back(n.quoted);
    EXPECT_EQ(quoted, c.quoted) << c.typed;
    EXPECT_EQ(lexed.MisplacedSpace() != nullptr, c.misplaced) << c.typed;
  }
}

TEST(ReadDigits, ReadsUpToTheBoundWithoutOverflow) {
  struct Case {
    const char* text;
    std::size_t pos, end;
    std::int64_t value;
    bool tooLong, leadingZero;
  };
  const std::vector<Case> cases = {
      {"x", 0, 0, 0, false, false},
      {"-26y", 1, 3, 26, false, false},
      {"007x", 0, 3, 7, false, true},
      {"0", 0, 1, 0, false, false},
      {"999999999999999", 0, 15, 999999999999999, false, false},
      {"0000999999999999999", 0, 19, 999999999999999, false,
       true},  // zeros in front count for nothing
      {"1000000000000000", 0, 16, 0, true, false},
      {"99999999999999999999999999999999999999", 0, 38, 0, true, false},
  };
  for (const Case& c : cases) {
    const Digits d = ReadDigits(c.text, c.pos);
    EXPECT_EQ(d.end, c.end) << c.text;
    EXPECT_EQ(d.value, c.value) << c.text;
    EXPECT_EQ(d.tooLong, c.tooLong) << c.text;
    EXPECT_EQ(d.leadingZero, c.leadingZero) << c.text;
  }
}

}  // namespace
}  // namespace exercise
