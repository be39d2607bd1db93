// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The one way the program writes a spreadsheet file, for every table it
// hands a teacher or a family: UTF-8 with a byte-order mark (without it, a
// spreadsheet may read the accents as another encoding), ";" between cells
// (the French decimal comma takes ","), lines ending with CRLF, no line
// break inside a cell, and no cell a spreadsheet would run as a formula.
#pragma once

#include <string>
#include <vector>

namespace documents {

inline constexpr char kCsvSeparator = ';';
inline constexpr const char kCsvBom[] = "\xEF\xBB\xBF";

/// One cell as written. Line breaks and tabs become spaces; a cell starting
/// with "=", "+", "-" or "@" gets an apostrophe before it, which a
/// spreadsheet takes as "this is text" (a negative number such as "-12" or
/// "-3,5" is left as it is: it is no formula); a cell holding ";", "," or a
/// quote is put in quotes, its quotes doubled.
std::string CsvCell(std::string text);

/// The cell as it was before CsvCell's apostrophe, for reading a file back.
std::string CsvUnguarded(const std::string& cell);

/// A whole file: the byte-order mark, then one line per row.
class CsvWriter {
 public:
  void Row(const std::vector<std::string>& cells);
  const std::string& Text() const { return text_; }

 private:
  std::string text_ = kCsvBom;
};

}  // namespace documents
