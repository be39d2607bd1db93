// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "documents/method_solution.h"

#include "exercise/generator.h"
#include "exercise/levels.h"
#include "exercise/texts.h"
#include "notebook/generator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using documents::MethodSolution;
using documents::SolveInMethod;
using notebook::DrawnKind;
using notebook::Method;

std::vector<std::string> Lines(const MethodSolution& key) {
  std::vector<std::string> lines;
  for (const documents::KeyLine& line : key.lines) lines.push_back(line.line);
  return lines;
}

// Every line of the key goes onto the notebook's page: each one accepted,
// only the last one ending the exercise.
void ExpectNotebookAccepts(const std::string& first, const std::string& second, Method method) {
  SCOPED_TRACE(first + " / " + second + " / " + documents::MethodWord(method));
  std::string refusal;
  const auto key = SolveInMethod(first, second, method, &refusal);
  ASSERT_TRUE(key) << refusal;
  auto page = notebook::Page::FromText(first, second, &refusal);
  ASSERT_TRUE(page) << refusal;
  page->set_method(method);
  ASSERT_FALSE(key->lines.empty());
  for (std::size_t i = 0; i < key->lines.size(); ++i) {
    const documents::KeyLine& line = key->lines[i];
    EXPECT_FALSE(line.comment.empty());
    const notebook::Verdict verdict = page->Submit(line.line);
    const bool last = i + 1 == key->lines.size();
    ASSERT_EQ(verdict.kind, last ? notebook::VerdictKind::Finished : notebook::VerdictKind::Right)
        << "line " << i << " «" << line.line << "»: " << verdict.message;
    // A key written in one method never draws the remark that another was asked.
    EXPECT_NE(verdict.kind_id, "autre-methode") << line.line;
  }
}

class DrawnKeys : public ::testing::TestWithParam<std::tuple<DrawnKind, Method>> {};

TEST_P(DrawnKeys, EveryLineIsAcceptedUntilTheConclusion) {
  const auto [kind, method] = GetParam();
  std::mt19937 random(20270102u + static_cast<unsigned>(kind) * 7u);
  for (int i = 0; i < 600 && !HasFatalFailure(); ++i) {
    const notebook::DrawnSystem system = notebook::DrawSystemOfKind(kind, random);
    ExpectNotebookAccepts(system.first, system.second, method);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, DrawnKeys,
    ::testing::Combine(::testing::Values(DrawnKind::IntegerSolution, DrawnKind::FractionalSolution,
                                         DrawnKind::TextbookForm, DrawnKind::UnitCoefficient,
                                         DrawnKind::NoSolution, DrawnKind::InfinitelyMany),
                       ::testing::Values(Method::Substitution, Method::Combinaison)));

// The guided levels' systems, as a sheet writes them ("3x-2y=7"), when the
// teacher asks for their key in one method.
TEST(MethodSolution, TheGuidedLevelsSystemsAsTheSheetWritesThem) {
  exercise::ClockRandom random;
  random.Seed(11);
  for (const exercise::Level level :
       {exercise::Level::One, exercise::Level::Two, exercise::Level::Three}) {
    for (int i = 0; i < 100 && !::testing::Test::HasFatalFailure(); ++i) {
      exercise::Exercise ex;
      exercise::GenerateSystem(ex, random, level);
      const std::string first = exercise::EquationText(ex.a1, ex.b1, ex.c1);
      const std::string second = exercise::EquationText(ex.a2, ex.b2, ex.c2);
      for (Method method : {Method::Substitution, Method::Combinaison}) {
        ExpectNotebookAccepts(first, second, method);
        // Already written as a x + b y = c, with a hyphen for minus: not
        // written again in the key.
        const auto key = SolveInMethod(first, second, method, nullptr);
        ASSERT_TRUE(key);
        EXPECT_NE(key->lines.front().comment.rfind("On écrit", 0), 0u) << first;
      }
    }
  }
}

// Systems a teacher types, with the awkward cases: an equation in one
// unknown, an isolated form, fractions and brackets, a coefficient −1.
TEST(MethodSolution, TypedSystemsOfEveryShape) {
  const std::vector<std::pair<std::string, std::string>> systems = {
      {"3y = 2", "x + y = 1"},
      {"x = 4", "y = −1"},
      {"y = 2x − 3", "3x + 2y = 1"},
      {"x/2 + y = 3", "0,5x − y = 1"},
      {"3(x − 1) + y = 4", "2x = 3y + 1"},
      {"−x + 2y = 5", "3x − 6y = 1"},
      {"−x + 2y = 5", "3x − 6y = −15"},
      {"2x + 3y = 0", "4x − y = 0"},
  };
  for (const auto& [first, second] : systems) {
    for (Method method : {Method::Substitution, Method::Combinaison}) {
      ExpectNotebookAccepts(first, second, method);
    }
  }
}

// The whole key of a textbook case in each method, as a pupil writes it.
TEST(MethodSolution, WritesThePupilsLines) {
  const auto substitution =
      SolveInMethod("2x + y = 5", "4x − 3y = 7", Method::Substitution, nullptr);
  ASSERT_TRUE(substitution);
  EXPECT_EQ(Lines(*substitution),
            (std::vector<std::string>{"y = −2x + 5", "4x − 3(−2x + 5) = 7", "4x + 6x − 15 = 7",
                                      "10x = 22", "x = 11/5", "y = −2 × (11/5) + 5", "y = 3/5",
                                      "S = {(11/5\u00a0; 3/5)}"}));
  const auto combination =
      SolveInMethod("2x + 3y = 5", "3x − 2y = 7", Method::Combinaison, nullptr);
  ASSERT_TRUE(combination);
  EXPECT_EQ(Lines(*combination),
            (std::vector<std::string>{"4x + 6y = 10", "9x − 6y = 21", "13x = 31", "x = 31/13",
                                      "2 × (31/13) + 3y = 5", "3y = 3/13", "y = 1/13",
                                      "S = {(31/13\u00a0; 1/13)}"}));
}

// Keys as a pupil writes them: no product by 1 or −1 written out, an
// equation given as y = … replaced as written, and the statement's decimals
// kept as decimals.
TEST(MethodSolution, WritesNoProductByOneAndKeepsTheStatementsForms) {
  const struct {
    const char* first;
    const char* second;
    Method method;
    std::vector<std::string> lines;
  } cases[] = {
      {"x + y = −1",
       "x − y = 11",
       Method::Substitution,
       {"y = −x − 1", "x − (−x − 1) = 11", "x + x + 1 = 11", "2x = 10", "x = 5", "y = −5 − 1",
        "y = −6", "S = {(5\u00a0; −6)}"}},
      {"−x + 2y = 4",
       "3x − 2y = 4",
       Method::Combinaison,
       {"2x = 8", "x = 4", "−4 + 2y = 4", "2y = 8", "y = 4", "S = {(4\u00a0; 4)}"}},
      {"y = 10 + 1,5x",
       "y = 2x + 6",
       Method::Substitution,
       {"−2x + y = 6", "−2x + (10 + 1,5x) = 6", "−2x + 1,5x + 10 = 6", "−0,5x = −4", "x = 8",
        "y = 1,5 × 8 + 10", "y = 22", "S = {(8\u00a0; 22)}"}},
  };
  for (const auto& c : cases) {
    const auto key = SolveInMethod(c.first, c.second, c.method, nullptr);
    ASSERT_TRUE(key) << c.first;
    EXPECT_EQ(Lines(*key), c.lines) << c.first;
    ExpectNotebookAccepts(c.first, c.second, c.method);
  }
  const auto decimals =
      SolveInMethod("0,14x + 0,2y = 3", "x + y = 20", Method::Substitution, nullptr);
  ASSERT_TRUE(decimals);
  // Already written as a x + b y = c: not written again.
  EXPECT_EQ(decimals->lines[1].line, "0,14x + 0,2(−x + 20) = 3");
  EXPECT_EQ(decimals->lines[4].comment, "On divise les deux membres par −0,06.");
  const auto parallel = SolveInMethod("x − 2y = 3", "x − 2y = 10", Method::Combinaison, nullptr);
  ASSERT_TRUE(parallel);
  EXPECT_NE(
      parallel->lines.front().comment.find("sont ceux de la première, mais pas le second membre"),
      std::string::npos)
      << parallel->lines.front().comment;
}

// Without a solution or with infinitely many, the key says so and why.
TEST(MethodSolution, SaysWhyThereIsNoSolutionOrInfinitelyMany) {
  for (const auto& [method, impossible] : std::vector<std::pair<Method, std::string>>{
           {Method::Substitution, "0 = 4"}, {Method::Combinaison, "0 = −4"}}) {
    const auto none = SolveInMethod("x − 2y = 3", "2x − 4y = 10", method, nullptr);
    ASSERT_TRUE(none);
    ASSERT_GE(none->lines.size(), 2u);
    const documents::KeyLine& contradiction = none->lines[none->lines.size() - 2];
    EXPECT_EQ(contradiction.line, impossible);
    std::string kept = impossible;
    kept.replace(1, 3, "\u00a0=\u00a0");
    EXPECT_NE(
        contradiction.comment.find(kept + "\u00a0: impossible, le système n'a pas de solution"),
        std::string::npos)
        << contradiction.comment;
    EXPECT_NE(contradiction.comment.find("parallèles"), std::string::npos);
    EXPECT_NE(none->lines.back().line.find("pas de solution"), std::string::npos);

    const auto many = SolveInMethod("2x − y = 3", "−4x + 2y = −6", method, nullptr);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->lines[many->lines.size() - 2].line, "0 = 0");
    EXPECT_NE(many->lines[many->lines.size() - 2].comment.find("même droite"), std::string::npos);
    EXPECT_EQ(many->lines.back().line, "Une infinité de solutions\u00a0: S = {(x\u00a0; 2x − 3)}");
  }
}

TEST(MethodSolution, RefusesWhatIsNotASystemOfTheChapter) {
  for (const auto& [first, second] : std::vector<std::pair<std::string, std::string>>{
           {"x² + y = 1", "x + y = 2"}, {"x + y = 2", "3 = 3"}, {"bonjour", ""}}) {
    std::string refusal;
    EXPECT_FALSE(SolveInMethod(first, second, Method::Substitution, &refusal)) << first;
    EXPECT_FALSE(refusal.empty()) << first;
  }
}

}  // namespace
