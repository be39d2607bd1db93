// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Hostile text in every box a pupil or a teacher types into: pieces of
// numbers, units, the statements' words, stray bytes of UTF-8. Nothing may
// throw or hang, and every refusal says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem_fixture.h"
#include "problems/answer.h"
#include "problems/bank.h"
#include "problems/french.h"
#include "problems/teacher.h"

namespace problems {
namespace {

std::string Noise(Random& random) {
  static const std::vector<std::string> pieces = {"1",        "2,",
                                                  "0",        ",5",
                                                  ".",        " ",
                                                  "\u00a0",   "\u202f",
                                                  "-",        "€",
                                                  "%",        "h",
                                                  "min",      "km/h",
                                                  "de",       " et ",
                                                  ";",        ":",
                                                  "«",        "»",
                                                  "(",        ")",
                                                  "x",        "y",
                                                  "=",        "+",
                                                  "é",        "\xc3",
                                                  "\xa9",     "\xe2\x82",
                                                  "poules",   "croissant",
                                                  "pain",     "ans",
                                                  "centimes", "pas de solution",
                                                  "infinité", "999999999999999999999",
                                                  "?"};
  std::string text;
  const int length = random.Between(0, 30);
  for (int i = 0; i < length; ++i) {
    text +=
        pieces[static_cast<std::size_t>(random.Between(0, static_cast<int>(pieces.size()) - 1))];
  }
  return text;
}

TEST(Robustness, HostileAnswersAreJudgedWithAReason) {
  const std::vector<Problem> problems = {
      testing_support::Named("viennoiseries"), testing_support::Named("ferme"),
      testing_support::Named("cahiers"), testing_support::Named("course-marche")};
  Random random(2027);
  for (int i = 0; i < 20000; ++i) {
    const std::string sentence = Noise(random);
    for (const Problem& problem : problems) {
      const AnswerVerdict verdict = JudgeAnswer(problem, sentence);
      EXPECT_TRUE(verdict.right || !verdict.message.empty()) << sentence;
    }
    EXPECT_NO_THROW(TypographyFaults(sentence));
    EXPECT_NO_THROW(ReadNumbers(sentence));
  }
}

TEST(Robustness, HostileTeacherProblemsAreRefusedWithAReason) {
  Random random(1789);
  for (int i = 0; i < 5000; ++i) {
    const TeacherInput input = {Noise(random), Noise(random), Noise(random),
                                Noise(random), Noise(random), Noise(random)};
    const TeacherProblem made = MakeTeacherProblem(input);
    EXPECT_TRUE(made.problem.has_value() || !made.refusal.empty());
    EXPECT_EQ(made.problem.has_value(), made.field == TeacherField::None);
  }
}

}  // namespace
}  // namespace problems
