// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Hostile lines through the reader and the judge: random bytes, random
// tokens, lines of 10 000 characters, huge numbers, deep brackets and
// right lines with one character changed. None may crash, hang or throw;
// every refusal and every verdict says something. Also run in the sanitizer
// build.
#include "notebook/generator.h"
#include "notebook/hints.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace notebook {
namespace {

const char* const kPieces[] = {
    "0",
    "1",
    "2",
    "7",
    "9",
    ",5",
    ".25",
    "x",
    "y",
    "X",
    "+",
    "-",
    "−",
    "–",
    "×",
    "*",
    "/",
    ":",
    "÷",
    "(",
    ")",
    "[",
    "]",
    "=",
    "=",
    ",",
    ";",
    "{",
    "}",
    "S",
    "∅",
    "²",
    "^",
    " ",
    " ",
    "\u00a0",
    "é",
    "\xff",
    "\xe2\x88",
    "le couple ",
    "pas de solution",
    "une infinité de solutions",
    "donc ",
    "⇔",
    "S = {(",
    " ; ",
    ")}",
    "0 = 0",
    "abc",
};

std::string RandomBytes(std::mt19937& random, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    text += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
  }
  return text;
}

std::string RandomTokens(std::mt19937& random, int count) {
  std::string text;
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  for (int i = 0; i < count; ++i) text += kPieces[piece(random)];
  return text;
}

std::string Hostile(std::mt19937& random, int n, const std::vector<std::string>& right) {
  const auto between = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  switch (n % 8) {
    case 0:
      return RandomBytes(random, between(0, 60));
    case 1:
    case 2:
      return RandomTokens(random, between(0, 30));
    case 3: {  // one character of a right line changed, removed or doubled
      std::string line = right[static_cast<std::size_t>(between(0, int(right.size()) - 1))];
      if (line.empty()) return line;
      const std::size_t at = static_cast<std::size_t>(between(0, int(line.size()) - 1));
      switch (between(0, 2)) {
        case 0:
          line[at] = "0123456789xy+-=()"[between(0, 16)];
          break;
        case 1:
          line.erase(at, 1);
          break;
        default:
          line.insert(at, 1, line[at]);
          break;
      }
      return line;
    }
    case 4: {  // huge numbers, within and beyond the length allowed
      std::string line = std::string(static_cast<std::size_t>(between(1, 39)), '9');
      for (int i = between(0, 9); i > 0; --i) line += " × " + std::string(39, '7');
      return between(0, 1)
                 ? line + "x = " + std::string(static_cast<std::size_t>(between(1, 60)), '8')
                 : line + " = 1/" + line;
    }
    case 5: {  // deep brackets, balanced or not
      const int depth = between(1, 200);
      std::string line = std::string(static_cast<std::size_t>(depth), '(') + "x";
      line += std::string(static_cast<std::size_t>(depth - between(0, 1)), ')');
      return line + " = " + std::string(static_cast<std::size_t>(between(0, 40)), '-') + "1";
    }
    case 6:
      return RandomTokens(random, between(0, 10)) + std::string(10000, "x1(+"[n % 4]);
    default:
      return right[static_cast<std::size_t>(between(0, int(right.size()) - 1))];
  }
}

TEST(Robustness, HostileLinesNeverCrashHangOrThrow) {
  std::mt19937 random(99);
  // Pages of every kind, and the lines that solve them, to mutate.
  std::vector<Page> pages;
  std::vector<std::string> right;
  for (DrawnKind kind :
       {DrawnKind::IntegerSolution, DrawnKind::FractionalSolution, DrawnKind::TextbookForm,
        DrawnKind::NoSolution, DrawnKind::InfinitelyMany}) {
    const DrawnSystem drawn = DrawSystemOfKind(kind, random);
    std::optional<Page> page = Page::FromText(drawn.first, drawn.second, nullptr);
    ASSERT_TRUE(page.has_value());
    pages.push_back(*page);
    for (Page solving = *page; !solving.finished() && right.size() < 200;) {
      right.push_back(NextLine(solving));
      solving.Submit(right.back());
    }
  }
  constexpr int kLines = 100000;
  for (int n = 0; n < kLines; ++n) {
    const std::string line = Hostile(random, n, right);
    const ReadResult read = ReadLine(line);
    ASSERT_TRUE(read.ok() || !read.refusal.empty()) << line;
    std::string refusal;
    ReadEquation(line, &refusal);
    Page& page = pages[static_cast<std::size_t>(n) % pages.size()];
    const Verdict verdict = page.Submit(line);
    ASSERT_FALSE(verdict.message.empty()) << line;
    // Keep the pages short and open, as a pupil's page is.
    if (page.finished() || page.lines().size() > 30) {
      std::optional<Page> fresh = Page::FromText(page.first().text, page.second().text, nullptr);
      page = *fresh;
    }
  }
}

}  // namespace
}  // namespace notebook
