// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Every template of the bank, drawn under many seeds: the system has the
// kind of solution the template promises, the answer is one a pupil can
// believe, the statement prints the system's numbers and only them, and the
// texts keep French typography. The model answer and the relations, as a
// pupil would write them, are accepted by the judges.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "problems/answer.h"
#include "problems/bank.h"
#include "problems/french.h"
#include "problems/modelling.h"

namespace problems {
namespace {

using notebook::Rational;
using notebook::SolutionKind;

constexpr int kDraws = 10000;

bool Whole(const Rational& value) {
  return value.get_den() == 1;
}

/// Why the value is not sensible for the quantity, or empty.
std::string Senseless(const Quantity& quantity, const Rational& value) {
  switch (quantity.dimension) {
    case Dimension::Count:
      return Whole(value) && value >= 1 ? "" : "un nombre entier d'au moins 1";
    case Dimension::Digit:
      return Whole(value) && value >= 0 && value <= 9 ? "" : "un chiffre";
    case Dimension::Money:
      return value > 0 && Whole(Rational(value * 100)) ? "" : "un prix positif, en centimes";
    case Dimension::Age:
      return Whole(value) && value >= 1 && value <= 100 ? "" : "un âge entier";
    default:
      return value > 0 ? "" : "une mesure positive";
  }
}

std::multiset<Rational> StatementNumbers(const Problem& problem) {
  std::multiset<Rational> numbers;
  for (const FoundNumber& found : ReadNumbers(Statement(problem))) numbers.insert(found.value);
  return numbers;
}

class BankTemplate : public testing::TestWithParam<Template> {};

TEST_P(BankTemplate, EveryDrawIsSound) {
  const Template& drawn = GetParam();
  std::set<std::string> statements;
  for (std::uint64_t seed = 0; seed < kDraws; ++seed) {
    const Problem problem = Draw(drawn, seed);
    SCOPED_TRACE(Statement(problem));
    const notebook::Solution solution =
        notebook::Solve(ToLinear(problem.relations[0], {}), ToLinear(problem.relations[1], {}));
    ASSERT_EQ(solution.kind, drawn.kind);
    if (drawn.kind == SolutionKind::One) {
      ASSERT_EQ(solution.x, problem.values[0]);
      ASSERT_EQ(solution.y, problem.values[1]);
      for (int q = 0; q < 2; ++q) {
        ASSERT_EQ(Senseless(problem.quantities[q], problem.values[q]), "")
            << problem.quantities[q].name << " = " << problem.values[q].get_str();
      }
    }
    // The messages put the names inside their sentences: each has its
    // determiner already.
    for (const Quantity& quantity : problem.quantities) {
      ASSERT_EQ(WithArticle(quantity.name), quantity.name);
    }

    // The statement's numbers are the system's, and every number the
    // relations take from the statement is printed in it.
    std::set<Rational> terms;
    std::set<Rational> stated;
    for (const Relation& relation : problem.relations) {
      ASSERT_GE(relation.sentence, 0);
      ASSERT_LT(relation.sentence, static_cast<int>(problem.sentences.size()));
      for (const auto* side : {&relation.left, &relation.right}) {
        for (const Term& term : *side) {
          terms.insert(abs(term.printed));
          if (term.stated) stated.insert(abs(term.printed));
        }
      }
    }
    const std::multiset<Rational> printed = StatementNumbers(problem);
    for (const Rational& number : printed) {
      ASSERT_TRUE(terms.count(number)) << number.get_str() << " n'est pas un nombre du système";
    }
    for (const Rational& number : stated) {
      ASSERT_TRUE(printed.count(number)) << number.get_str() << " manque dans l'énoncé";
    }

    const std::string text = Statement(problem) + " " + ModelAnswer(problem);
    const std::vector<std::string> faults = TypographyFaults(text);
    ASSERT_TRUE(faults.empty()) << faults.front();

    // A pupil who writes the relations and the model answer is right.
    for (const Choice choice : {Choice{0, 1}, Choice{1, 0}}) {
      for (int i = 0; i < 2; ++i) {
        std::array<bool, 2> written = {i == 1, false};
        const ModellingVerdict verdict =
            JudgeEquation(problem, choice, ToLinear(problem.relations[i], choice), written);
        ASSERT_TRUE(verdict.right) << verdict.message;
      }
    }
    const AnswerVerdict answer = JudgeAnswer(problem, ModelAnswer(problem));
    ASSERT_TRUE(answer.right) << ModelAnswer(problem) << " : " << answer.message;
    statements.insert(Statement(problem));
  }
  // Some templates have few answers (a tens digit twice the units digit).
  EXPECT_GE(statements.size(), 4u) << "the numbers are hardly drawn";
}

std::string KeyName(const testing::TestParamInfo<Template>& info) {
  std::string name = info.param.key;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Bank, BankTemplate, testing::ValuesIn(Bank()), KeyName);

TEST(Bank, CoversEveryTopicWithEnoughProblemsAndEveryKind) {
  const std::vector<Template>& bank = Bank();
  EXPECT_GE(bank.size(), 40u);
  std::set<std::string> keys;
  std::set<Topic> topics;
  std::set<SolutionKind> kinds;
  for (const Template& each : bank) {
    EXPECT_TRUE(keys.insert(each.key).second) << each.key;
    topics.insert(each.topic);
    kinds.insert(each.kind);
  }
  EXPECT_EQ(topics.size(), 10u);
  EXPECT_EQ(kinds.size(), 3u);
}

TEST(Bank, ASeedNamesTheSameProblemOnEveryMachine) {
  // splitmix64 from seed 42, as its published reference computes it.
  Random random(42);
  std::vector<int> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(random.Between(0, 99));
  EXPECT_EQ(draws, (std::vector<int>{13, 91, 58, 64, 50, 62}));
  EXPECT_EQ(Statement(Draw(Bank().front(), 42)),
            "Au cinéma, une famille de 3 adultes et 4 enfants paie 67\u00a0€ en tout. Une autre "
            "famille, de 5 adultes et 4 enfants, paie 89\u00a0€. Quel est le prix d'une place pour "
            "un adulte, et pour un enfant\u00a0?");
}

TEST(Bank, ASeedNamesOneProblem) {
  for (const Template& each : Bank()) {
    EXPECT_EQ(Statement(Draw(each, 42)), Statement(Draw(each, 42))) << each.key;
  }
}

}  // namespace
}  // namespace problems
