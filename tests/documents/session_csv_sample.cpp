// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Writes the record of a small session as CSV on standard output, for a CSV
// reader that is not the program's own (read_session_csv.py) to check.
#include <cstdint>
#include <cstdio>
#include <string>

#include "documents/session_record.h"
#include "systems.h"

int main() {
  using exercise::Refusal;
  using exercise::Row;
  using exercise::fixtures::MakeSystem;
  // 2026-03-29 01:00 UTC: Paris goes from +01:00 to +02:00.
  constexpr std::int64_t kChange = 1774746000000;
  exercise::SessionRecord record;
  // A system that starts with "-": a spreadsheet would compute it.
  record.Start(MakeSystem(-3, 5, -21, 6, -7, 33), exercise::Level::Two, kChange - 10 * 60'000);
  record.Refuse(Row::Column, "signe oublié");
  record.Refuse(Row::Column, "forme : espaces", Refusal::Writing);
  record.Refuse(Row::Division, "=1+1; \"cité\"\nsur deux lignes");
  record.Refuse(Row::Couple, "-forme : séparateur du couple", Refusal::Writing);
  record.Hint(Row::Column);
  record.Bravo(kChange + 10 * 60'000);
  record.Start(MakeSystem(2, 3, 13, 4, -5, -7), std::nullopt, kChange + 20 * 60'000);
  record.Refuse(Row::Multipliers, "@case vide", Refusal::Writing);
  const std::string csv =
      exercise::SessionCsv(record, [](std::int64_t ms) { return ms < kChange ? 60 : 120; });
  std::fwrite(csv.data(), 1, csv.size(), stdout);
  return 0;
}
