// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The one CSV writer: each cell a spreadsheet would run, split or break
// across lines is written so that it shows as the text it is.
#include "documents/csv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Cell {
  const char* text;
  const char* written;
};

class CsvCellTest : public ::testing::TestWithParam<Cell> {};

TEST_P(CsvCellTest, WrittenAsTextOnOneLineAndReadBack) {
  const Cell& c = GetParam();
  const std::string written = documents::CsvCell(c.text);
  EXPECT_EQ(written, c.written);
  // What the program reads back is what it wrote, the apostrophe taken off
  // (quotes aside, which a CSV reader takes off).
  if (!written.empty() && written.front() != '"' &&
      std::string(c.text).find_first_of("\n\t") == std::string::npos) {
    EXPECT_EQ(documents::CsvUnguarded(written), c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CsvCellTest,
    ::testing::Values(
        // Each character that starts a formula.
        Cell{"=1+1", "'=1+1"}, Cell{"+33 6 12", "'+33 6 12"}, Cell{"+15", "'+15"},
        Cell{"-3x+5y=-21 ; 6x-7y=33", "\"'-3x+5y=-21 ; 6x-7y=33\""}, Cell{"-5y", "'-5y"},
        Cell{"@SUM(A1)", "'@SUM(A1)"},
        // A negative number is a number, not a formula.
        Cell{"-12", "-12"}, Cell{"-3,5", "\"-3,5\""},
        // Quotes, separators and commas put the cell in quotes.
        Cell{"dit \"oui\"", "\"dit \"\"oui\"\"\""}, Cell{"a;b", "\"a;b\""}, Cell{"2,5", "\"2,5\""},
        // No line break or tab inside a cell, not even one that would start a formula.
        Cell{"deux\nlignes\r\nici", "deux lignes  ici"}, Cell{"\t=1", " =1"},
        // Plain text and numbers as they are.
        Cell{"Inès Dupont", "Inès Dupont"}, Cell{"12", "12"}, Cell{"", ""}));

TEST(CsvWriter, ByteOrderMarkSemicolonsAndCrlf) {
  documents::CsvWriter csv;
  csv.Row({"élève", "système"});
  csv.Row({"=Zoé", "-x+y=1 ; x+y=3"});
  EXPECT_EQ(csv.Text(),
            "\xEF\xBB\xBF"
            "élève;système\r\n'=Zoé;\"'-x+y=1 ; x+y=3\"\r\n");
}

}  // namespace
