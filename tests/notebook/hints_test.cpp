// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "notebook/hints.h"
#include "notebook/generator.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace notebook {
namespace {

// Following the third level line after line is always accepted and reaches
// the conclusion, whatever the system and the method asked.
TEST(Hints, TheProposedLinesAlwaysLeadToTheConclusion) {
  std::mt19937 random(2027);
  std::map<DrawnKind, int> kinds;
  constexpr int kSystems = 3000;
  for (int n = 0; n < kSystems; ++n) {
    const DrawnSystem drawn = DrawSecondeSystem(random);
    ++kinds[drawn.kind];
    std::string refusal;
    std::optional<Page> page = Page::FromText(drawn.first, drawn.second, &refusal);
    ASSERT_TRUE(page.has_value()) << drawn.first << " ; " << drawn.second << " : " << refusal;
    ASSERT_TRUE(Equivalent(page->first().read.linear, drawn.firstLine)) << drawn.first;
    ASSERT_TRUE(Equivalent(page->second().read.linear, drawn.secondLine)) << drawn.second;
    const Method method = static_cast<Method>(n % 4);
    page->set_method(method);
    for (int step = 0; step < 12 && !page->finished(); ++step) {
      const std::string line = NextLine(*page);
      const Verdict verdict = page->Submit(line);
      ASSERT_TRUE(verdict.accepted()) << drawn.first << " ; " << drawn.second << " («" << line
                                      << "», " << MethodName(method) << ") : " << verdict.message;
      EXPECT_EQ(verdict.message.find("méthode demandée"), std::string::npos)
          << line << " (" << MethodName(method) << ")";
    }
    ASSERT_TRUE(page->finished()) << drawn.first << " ; " << drawn.second << " ("
                                  << MethodName(method) << ")";
  }
  // About one system in six has no solution or infinitely many.
  const int special = kinds[DrawnKind::NoSolution] + kinds[DrawnKind::InfinitelyMany];
  EXPECT_GT(special, kSystems / 9);
  EXPECT_LT(special, kSystems / 4);
  for (DrawnKind kind : {DrawnKind::IntegerSolution, DrawnKind::FractionalSolution,
                         DrawnKind::TextbookForm, DrawnKind::UnitCoefficient}) {
    EXPECT_GT(kinds[kind], kSystems / 8);
  }
}

// Over many draws each kind comes about as often as meant, and a solution
// with x = 0 only now and then.
TEST(SecondeDraws, SpreadOverTheKindsWithFewZeros) {
  std::mt19937 random(5);
  std::map<DrawnKind, int> kinds;
  std::map<DrawnKind, int> zeros;
  constexpr int kSystems = 6000;
  for (int n = 0; n < kSystems; ++n) {
    const DrawnSystem drawn = DrawSecondeSystem(random);
    ++kinds[drawn.kind];
    const Solution s = Solve(drawn.firstLine, drawn.secondLine);
    if (s.kind == SolutionKind::One && s.x == 0) ++zeros[drawn.kind];
  }
  // In twelfths: one each with no solution and with infinitely many, the
  // ten others dealt in turn over the four kinds with one.
  const std::map<DrawnKind, int> twelfths = {
      {DrawnKind::NoSolution, 1},      {DrawnKind::InfinitelyMany, 1},
      {DrawnKind::IntegerSolution, 3}, {DrawnKind::FractionalSolution, 3},
      {DrawnKind::TextbookForm, 2},    {DrawnKind::UnitCoefficient, 2}};
  for (const auto& [kind, share] : twelfths) {
    const int meant = kSystems * share / 12;
    EXPECT_NEAR(kinds[kind], meant, meant / 6) << static_cast<int>(kind);
  }
  for (DrawnKind kind : {DrawnKind::IntegerSolution, DrawnKind::UnitCoefficient}) {
    EXPECT_LT(zeros[kind], kinds[kind] / 6) << static_cast<int>(kind);
    EXPECT_GT(zeros[kind], 0) << static_cast<int>(kind);
  }
}

// Each proposed line typed with a slip (a sign turned, a digit changed) is
// refused with at most two sentences in French typography, and never with
// the solution in it.
TEST(Hints, ALineTypedWithASlipIsRefusedWithoutGivingTheAnswer) {
  std::mt19937 random(31);
  int refused = 0;
  for (int n = 0; n < 600; ++n) {
    const DrawnSystem drawn = DrawSecondeSystem(random);
    std::optional<Page> page = Page::FromText(drawn.first, drawn.second, nullptr);
    ASSERT_TRUE(page.has_value());
    const Solution& s = page->solution();
    const std::string answer = "(" + WriteNumber(s.x) + "\u00a0; " + WriteNumber(s.y) + ")";
    while (!page->finished()) {
      const std::string line = NextLine(*page);
      std::vector<std::string> slips = {line + " + 1"};
      const std::size_t equals = line.find(" = ");
      if (equals != std::string::npos && line.rfind("S = ", 0) != 0) {
        slips.push_back("−(" + line.substr(0, equals) + ")" + line.substr(equals));
      }
      for (const std::string& slipped : slips) {
        const Verdict verdict = page->Judge(slipped);
        if (verdict.accepted()) continue;
        ++refused;
        const std::string& m = verdict.message;
        ASSERT_FALSE(m.empty()) << slipped;
        int sentences = 0;
        for (std::size_t i = 0; i < m.size(); ++i) {
          if (m[i] == '.' && (i + 1 == m.size() || m[i + 1] == ' ')) ++sentences;
        }
        EXPECT_LE(sentences, 2) << slipped << " : " << m;
        for (const char* plain : {" :", " ;", " !", " ?", "« ", " »"}) {
          EXPECT_EQ(m.find(plain), std::string::npos) << slipped << " : " << m;
        }
        if (s.kind == SolutionKind::One) {
          EXPECT_EQ(m.find(answer), std::string::npos) << m;
        }
      }
      ASSERT_TRUE(page->Submit(line).accepted()) << line;
    }
  }
  EXPECT_GT(refused, 1000);
}

TEST(Hints, FractionalSolutionsAreIrreducibleWithSmallDenominators) {
  std::mt19937 random(7);
  for (int n = 0; n < 200; ++n) {
    const DrawnSystem drawn = DrawSystemOfKind(DrawnKind::FractionalSolution, random);
    const Solution s = Solve(drawn.firstLine, drawn.secondLine);
    ASSERT_EQ(s.kind, SolutionKind::One);
    EXPECT_TRUE(s.x.get_den() != 1 || s.y.get_den() != 1);
    EXPECT_LE(s.x.get_den(), 6);
    EXPECT_LE(s.y.get_den(), 6);
  }
}

struct Levels {
  const char* first;
  const char* second;
  Method method;
  const char* one;
  const char* two;
  const char* three;
};

void PrintTo(const Levels& levels, std::ostream* out) {
  *out << levels.first << " ; " << levels.second;
}

class HintsBeforeTheFirstLine : public testing::TestWithParam<Levels> {};

TEST_P(HintsBeforeTheFirstLine, SuitTheSystemOrTheMethodAsked) {
  const Levels& levels = GetParam();
  std::optional<Page> page = Page::FromText(levels.first, levels.second, nullptr);
  ASSERT_TRUE(page.has_value());
  page->set_method(levels.method);
  EXPECT_EQ(Hint(*page, 1), levels.one);
  EXPECT_EQ(Hint(*page, 2), levels.two);
  EXPECT_EQ(Hint(*page, 3), levels.three);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, HintsBeforeTheFirstLine,
    testing::Values(
        Levels{"2x + y = 5", "3x − 2y = 4", Method::Libre,
               "Méthode par substitution\u00a0: isolez une inconnue dans une équation, puis "
               "remplacez-la dans l'autre.",
               "Dans «\u00a02x + y = 5\u00a0», y a pour coefficient 1\u00a0: isolez-le.",
               "Vous pouvez écrire\u00a0: «\u00a0y = −2x + 5\u00a0»."},
        Levels{"3x + 5y = −9", "6x − 7y = 33", Method::Libre,
               "Méthode par combinaison\u00a0: multipliez les équations pour que les termes d'une "
               "inconnue soient égaux ou opposés, puis soustrayez-les ou ajoutez-les.",
               "Multipliez «\u00a03x + 5y = −9\u00a0» par 2, puis soustrayez-les\u00a0: les termes "
               "en x disparaissent.",
               "Vous pouvez écrire\u00a0: «\u00a017y = −51\u00a0»."},
        Levels{"y = 2x − 3", "y = −x + 6", Method::Comparaison,
               "Méthode par comparaison\u00a0: isolez la même inconnue dans les deux équations, "
               "puis écrivez que les deux expressions sont égales.",
               "Vous avez deux expressions de y\u00a0: écrivez qu'elles sont égales.",
               "Vous pouvez écrire\u00a0: «\u00a02x − 3 = −x + 6\u00a0»."},
        Levels{"2x + y = 5", "3x − 2y = 4", Method::Combinaison,
               "Méthode par combinaison\u00a0: multipliez les équations pour que les termes d'une "
               "inconnue soient égaux ou opposés, puis soustrayez-les ou ajoutez-les.",
               "Multipliez «\u00a02x + y = 5\u00a0» par 2, puis ajoutez-les\u00a0: les termes en y "
               "disparaissent.",
               "Vous pouvez écrire\u00a0: «\u00a07x = 14\u00a0»."}));

TEST(Hints, FollowTheMethodThePupilsLinesShow) {
  std::optional<Page> page = Page::FromText("3x + 5y = −9", "6x − 7y = 33", nullptr);
  ASSERT_TRUE(page.has_value());
  ASSERT_TRUE(page->Submit("x = −3 − (5/3)y").accepted());
  EXPECT_EQ(PlannedMethod(*page), Method::Substitution);
  EXPECT_EQ(Hint(*page, 2),
            "Remplacez x par «\u00a0−3 − (5/3)y\u00a0» dans «\u00a06x − 7y = 33\u00a0».");
  EXPECT_EQ(NextLine(*page), "6(−3 − (5/3)y) − 7y = 33");
  // The expression is proposed as the pupil wrote it, not rewritten.
  std::optional<Page> own = Page::FromText("2x + 3y = 1", "4x − 3y = 5", nullptr);
  ASSERT_TRUE(own->Submit("y = (1 − 2x)/3").accepted());
  EXPECT_EQ(Hint(*own, 2),
            "Remplacez y par «\u00a0(1 − 2x)/3\u00a0» dans «\u00a04x − 3y = 5\u00a0».");
  EXPECT_EQ(Hint(*own, 3), "Vous pouvez écrire\u00a0: «\u00a04x − 3(1 − 2x)/3 = 5\u00a0».");
  std::optional<Page> combined = Page::FromText("2x + y = 5", "3x − 2y = 4", nullptr);
  ASSERT_TRUE(combined->Submit("4x + 2y = 10").accepted());
  EXPECT_EQ(PlannedMethod(*combined), Method::Combinaison);
}

}  // namespace
}  // namespace notebook
