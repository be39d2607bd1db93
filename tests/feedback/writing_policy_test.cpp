// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The writing policy is the model's: the progress, handed the judge of
// equivalent writings, accepts a right answer written otherwise in its usual
// writing and says so; without it every box takes its one writing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exercise/conversion.h"
#include "exercise/progress.h"
#include "feedback/writing.h"
#include "systems.h"

namespace exercise {
namespace {

// 3x+5y=-9, 6x-7y=33 (2; -3): the first equation by 2, subtracted, y kept,
// put into the first equation.
const Exercise kWorked = fixtures::MakeSystem(3, 5, -9, 6, -7, 33, 2, -3);

// Brings a new exercise to `row` with the answers as they are expected.
void Reach(Progress& progress, Row row) {
  progress.Start(kWorked);
  if (row == Row::Multipliers) return;
  ASSERT_TRUE(progress.SubmitMultipliers(std::string("2"), std::nullopt).accepted());
  while (progress.row() != row) {
    const Row at = progress.row();
    Verdict verdict;
    if (at == Row::Operation) {
      verdict = progress.ChooseOperation(false);
    } else if (at == Row::Column) {
      verdict = progress.SubmitColumn(progress.ExpectedColumn());
    } else if (at == Row::Equation) {
      verdict = progress.ChooseEquation(0);
    } else {
      verdict = progress.Submit(progress.Expected(at));
    }
    ASSERT_TRUE(verdict.accepted()) << RowName(at);
  }
}

struct Case {
  const char* name;
  bool equivalent;
  Row row;
  std::vector<std::string> typed;
  bool accepted;
  std::vector<std::string> written;  // empty: nothing rewritten
  std::string remark;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.name;
}

class WritingPolicy : public testing::TestWithParam<Case> {};

TEST_P(WritingPolicy, DecidesTheVerdictAndTheUsualWriting) {
  const Case& c = GetParam();
  const EquivalentWritings judge;
  Progress progress;
  if (c.equivalent) progress.SetWritingJudge(&judge);
  Reach(progress, c.row);
  const Verdict verdict = progress.Submit(c.row, c.typed);
  EXPECT_EQ(verdict.accepted(), c.accepted);
  EXPECT_EQ(progress.row() == c.row, !c.accepted || c.row == Row::Couple);
  EXPECT_EQ(verdict.written, c.written);
  EXPECT_EQ(verdict.remark, c.remark);
  // The refusal stands as the described check gives it.
  if (!c.accepted) {
    EXPECT_FALSE(verdict.message.empty());
  }
}

const std::string kUsually = "Juste. On l'écrit d'habitude\u00a0: ";

INSTANTIATE_TEST_SUITE_P(
    Rows, WritingPolicy,
    testing::Values(
        Case{"exact_as_written", false, Row::FirstEquation, {"6x+10y=-18"}, true, {}, ""},
        Case{"exact_terms_swapped", false, Row::FirstEquation, {"10y+6x=-18"}, false, {}, ""},
        Case{"equivalent_terms_swapped",
             true,
             Row::FirstEquation,
             {"10y+6x=-18"},
             true,
             {"6x+10y=-18"},
             kUsually + "«\u00a06x+10y=-18\u00a0»."},
        Case{"equivalent_a_mistake", true, Row::FirstEquation, {"6x+10y=18"}, false, {}, ""},
        Case{"exact_plus_missing", false, Row::Column, {"0", "17", "-51"}, false, {}, ""},
        Case{"equivalent_plus_missing",
             true,
             Row::Column,
             {"0", "17", "-51"},
             true,
             {"0", "+17", "-51"},
             kUsually + "«\u00a0+17\u00a0»."},
        Case{"equivalent_two_boxes",
             true,
             Row::Column,
             {"0", "17 ", "-51 "},
             true,
             {"0", "+17", "-51"},
             kUsually + "«\u00a0+17\u00a0» et «\u00a0-51\u00a0»."},
        Case{"equivalent_a_mistake_after_a_writing",
             true,
             Row::Column,
             {"0", "17", "51"},
             false,
             {},
             ""},
        Case{"exact_couple_spaced", false, Row::Couple, {"(2 ; -3)"}, false, {}, ""},
        Case{"equivalent_couple_spaced",
             true,
             Row::Couple,
             {"(2 ; -3)"},
             true,
             {"(2;-3)"},
             kUsually + "«\u00a0(2;-3)\u00a0»."}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(WritingPolicy, AMultiplierInItsUsualWritingOnlyUnderTheJudge) {
  const EquivalentWritings judge;
  Progress progress;
  progress.Start(kWorked);
  EXPECT_THROW(progress.SubmitMultipliers(std::string("2 "), std::nullopt), ConversionError);
  progress.SetWritingJudge(&judge);
  progress.Start(kWorked);
  const Verdict verdict = progress.SubmitMultipliers(std::string("2 "), std::nullopt);
  EXPECT_TRUE(verdict.accepted());
  EXPECT_EQ(verdict.written, (std::vector<std::string>{"2", ""}));
  EXPECT_EQ(verdict.remark, kUsually + "«\u00a02\u00a0».");
  // Not an integer however written, or cancelling nothing even so: the
  // described refusal stands.
  progress.Start(kWorked);
  EXPECT_THROW(progress.SubmitMultipliers(std::string("deux"), std::nullopt), ConversionError);
  progress.Start(kWorked);
  EXPECT_THROW(progress.SubmitMultipliers(std::string("3 "), std::nullopt), ConversionError);
  EXPECT_EQ(progress.row(), Row::Multipliers);
}

}  // namespace
}  // namespace exercise
