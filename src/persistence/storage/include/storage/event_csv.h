// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A pupil's events as a spreadsheet: what a school hands over when a family
// asks for the data kept about a pupil.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "storage/event.h"

namespace storage {

/// Through the program's one CSV writer (documents::CsvWriter): a header
/// line, then one line per event in order, every value in French, each time
/// in this machine's local time with its offset, and what the pupil typed.
QByteArray EventsCsv(const std::vector<Event>& events);

/// One cell as the CSV writer writes it (documents::CsvCell).
QString CsvCell(const QString& text);

/// An event's time, "2026-12-16T19:51:51.123Z", as this machine's local time
/// with its offset, "2026-12-16 20:51:51 +01:00"; a text that is no such
/// time is left as it is.
std::string CsvLocalTime(const std::string& at);

}  // namespace storage
