// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A pupil's events as a spreadsheet: what a school hands over when a family
// asks for the data kept about a pupil.
#pragma once

#include <QString>
#include <vector>

#include "storage/event.h"

namespace storage {

/// UTF-8 with a byte order mark (so that a spreadsheet reads the accents),
/// ";" between fields (the French spreadsheets' own), a header line, one line
/// per event in order. No cell can be taken for a formula: a text starting
/// with "=", "+", "-", "@" or a tab that is not a plain number gets a "'"
/// before it.
QByteArray EventsCsv(const std::vector<Event>& events);

/// One cell, quoted when it must be, defused when it could be a formula.
QString CsvCell(const QString& text);

}  // namespace storage
