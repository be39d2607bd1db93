// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "documents/csv.h"

namespace documents {

namespace {

bool StartsLikeFormula(const std::string& cell) {
  return !cell.empty() && std::string("=+-@").find(cell[0]) != std::string::npos;
}

// "-12", "-3,5", "-0.25": a negative number, which a spreadsheet reads as one.
bool NegativeNumber(const std::string& cell) {
  if (cell.size() < 2 || cell[0] != '-') return false;
  bool digits = false;
  bool point = false;
  for (std::size_t i = 1; i < cell.size(); ++i) {
    const char c = cell[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == ',' || c == '.') && !point && digits && i + 1 < cell.size()) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

bool Guarded(const std::string& cell) {
  return StartsLikeFormula(cell) && !NegativeNumber(cell);
}

}  // namespace

std::string CsvCell(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  if (Guarded(text)) text.insert(0, 1, '\'');
  if (text.find_first_of(";,\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string CsvUnguarded(const std::string& cell) {
  if (cell.size() >= 2 && cell[0] == '\'' && Guarded(cell.substr(1))) return cell.substr(1);
  return cell;
}

void CsvWriter::Row(const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) text_ += kCsvSeparator;
    text_ += CsvCell(cells[i]);
  }
  text_ += "\r\n";
}

}  // namespace documents
