// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The third hint gives an answer the pupil still types: typed into the
// progress model, exactly as the window passes it, it must be accepted at
// every row, for drawn systems of every level and for typed systems with
// coefficients 1 or -1, whichever operation and equation the pupil takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exercise/generator.h"
#include "exercise/levels.h"
#include "exercise/progress.h"
#include "exercise/system_reader.h"
#include "feedback/hints.h"
#include "french.h"

namespace exercise {
namespace {

using french::Fr;

// What follows `prefix` in `text`, or nothing when `text` does not start so.
std::optional<std::string> After(const std::string& text, const std::string& prefix) {
  if (text.rfind(prefix, 0) != 0) return std::nullopt;
  return text.substr(prefix.size());
}

// The number written right after `words` in `text`.
std::optional<std::string> NumberAfter(const std::string& text, const std::string& words) {
  const std::size_t at = text.find(words);
  if (at == std::string::npos) return std::nullopt;
  std::size_t end = at + words.size();
  if (end < text.size() && text[end] == '-') ++end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return text.substr(at + words.size(), end - at - words.size());
}

// One way through an exercise: the multipliers of the hint, or the second
// one's opposite (which turns adding into subtracting and back); the
// equation of the hint, or the other one.
struct Way {
  bool otherOperation = false;
  bool otherEquation = false;
};

// Types the third hint's answer at every row until "Bravo !". Returns what
// went wrong, or an empty text.
std::string FollowTheThirdHints(Progress& progress, const Way& way) {
  const std::string expected = Fr("La réponse attendue est~: ");
  const std::string possible = Fr("Une réponse possible~: ");
  for (int step = 0; step < 20; ++step) {
    const Row row = progress.row();
    const std::string hint = Hint(progress.exercise(), row, progress.equation(), 3);
    const std::string where = std::string(RowName(row)) + " : " + hint;
    Verdict verdict;
    switch (row) {
      case Row::Multipliers: {
        const std::optional<std::string> answer = After(hint, possible);
        if (!answer) return where;
        std::optional<std::string> first;
        std::optional<std::string> second;
        if (answer->find("ne multipliez aucune") == std::string::npos) {
          first = NumberAfter(*answer, "la première équation par ");
          second = NumberAfter(*answer, "la seconde équation par ");
          if (!second) second = NumberAfter(*answer, "et la seconde par ");
          if (!first && !second) return where;
        }
        if (way.otherOperation) {
          second = second ? (second->front() == '-' ? second->substr(1) : "-" + *second)
                          : std::optional<std::string>("-1");
        }
        verdict = progress.SubmitMultipliers(first, second);
        break;
      }
      case Row::Operation: {
        const std::optional<std::string> answer = After(hint, expected);
        if (!answer) return where;
        const bool adding = answer->find("J'additionne") != std::string::npos;
        if (!adding && answer->find("Je soustrais") == std::string::npos) return where;
        verdict = progress.ChooseOperation(adding);
        break;
      }
      case Row::Column: {
        const std::optional<std::string> answer = After(hint, expected);
        if (!answer) return where;
        const std::size_t x = answer->find(" pour le coefficient de x, ");
        const std::size_t y = answer->find(" pour celui de y et ");
        const std::size_t rhs = answer->find(" pour le second membre.");
        if (x == std::string::npos || y == std::string::npos || rhs == std::string::npos) {
          return where;
        }
        const std::size_t yStart = x + std::string(" pour le coefficient de x, ").size();
        const std::size_t rhsStart = y + std::string(" pour celui de y et ").size();
        verdict = progress.SubmitColumn({answer->substr(0, x), answer->substr(yStart, y - yStart),
                                         answer->substr(rhsStart, rhs - rhsStart)});
        break;
      }
      case Row::Equation: {
        const std::optional<std::string> answer = After(hint, expected);
        if (!answer) return where;
        const int index = answer->find("dans la première équation") != std::string::npos ? 0 : 1;
        verdict = progress.ChooseEquation(index);
        if (verdict.accepted() && way.otherEquation) verdict = progress.ChooseEquation(1 - index);
        break;
      }
      case Row::None:
        return where;
      default: {
        // The answer stands in quotes, the sentence's full stop after them.
        const std::optional<std::string> quoted = After(hint, expected + Fr("«~"));
        const std::string close = Fr("~».");
        if (!quoted || quoted->size() < close.size() ||
            quoted->compare(quoted->size() - close.size(), close.size(), close) != 0) {
          return where;
        }
        verdict = progress.Submit(quoted->substr(0, quoted->size() - close.size()));
        if (row == Row::Couple) {
          return verdict.accepted() && verdict.message == "Bravo !" ? "" : where;
        }
        break;
      }
    }
    if (!verdict.accepted()) return where + " — refusé : " + verdict.message;
  }
  return "l'exercice ne finit pas";
}

void CheckEveryWay(const Exercise& system, const std::string& what) {
  for (const bool otherOperation : {false, true}) {
    for (const bool otherEquation : {false, true}) {
      Progress progress;
      progress.Start(system);
      const std::string fault = FollowTheThirdHints(progress, {otherOperation, otherEquation});
      ASSERT_EQ(fault, "") << what << (otherOperation ? ", autre opération" : "")
                           << (otherEquation ? ", autre équation" : "");
    }
  }
}

TEST(ThirdHint, IsAcceptedAtEveryRowOfDrawnSystems) {
  ClockRandom random;
  random.Seed(15);
  for (const Level level : {Level::One, Level::Two, Level::Three}) {
    for (int draw = 0; draw < 500; ++draw) {
      Progress drawn;
      drawn.Start(random, level);
      const Exercise& ex = drawn.exercise();
      CheckEveryWay(ex, "niveau " + std::to_string(LevelNumber(level)) + " : " +
                            std::to_string(ex.a1) + "x+" + std::to_string(ex.b1) +
                            "y=" + std::to_string(ex.c1) + " ; " + std::to_string(ex.a2) + "x+" +
                            std::to_string(ex.b2) + "y=" + std::to_string(ex.c2));
    }
  }
}

// "x", "-x", "3y": a term as a teacher types it.
std::string Typed(int coefficient, char unknown) {
  if (coefficient == 1) return std::string(1, unknown);
  if (coefficient == -1) return std::string("-") + unknown;
  return std::to_string(coefficient) + unknown;
}

std::string TypedEquation(int a, int b, int c) {
  return Typed(a, 'x') + (b > 0 ? "+" : "") + Typed(b, 'y') + "=" + std::to_string(c);
}

// Systems typed in the window with a coefficient 1 or -1 somewhere, where
// the solve or the substitution may divide by 1 or go straight to a value.
TEST(ThirdHint, IsAcceptedAtEveryRowOfTypedSystemsWithUnitCoefficients) {
  const int coefficients[] = {-3, -2, -1, 1, 2, 5};
  int systems = 0;
  for (const int a1 : coefficients) {
    for (const int b1 : coefficients) {
      for (const int a2 : coefficients) {
        for (const int b2 : coefficients) {
          const bool unit = a1 * a1 == 1 || b1 * b1 == 1 || a2 * a2 == 1 || b2 * b2 == 1;
          if (!unit || a1 * b2 == a2 * b1) continue;
          for (const auto& [x, y] : {std::pair{2, -3}, std::pair{-1, 4}, std::pair{5, 1}}) {
            const std::string first = TypedEquation(a1, b1, a1 * x + b1 * y);
            const std::string second = TypedEquation(a2, b2, a2 * x + b2 * y);
            const SystemReading read = ReadSystem(first, second);
            ASSERT_TRUE(read.exercise.has_value()) << first << " / " << second << read.refusal;
            CheckEveryWay(*read.exercise, first + " / " + second);
            ++systems;
          }
        }
      }
    }
  }
  EXPECT_GT(systems, 1000);
}

}  // namespace
}  // namespace exercise
