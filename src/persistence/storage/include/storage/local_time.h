// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The time every event of a pupil's exercise is stamped with.
#pragma once

#include <cstdint>
#include <string>

namespace storage {

/// Now, in milliseconds since the epoch.
std::int64_t NowMs();

/// `ms` since the epoch as this machine's local time with its offset, ISO 8601
/// to the millisecond: "2026-12-16T20:51:51.123+01:00", or "…Z" where local
/// time is UTC. It is the form Qt writes and reads as Qt::ISODateWithMs; an
/// event is stamped at every answer, and writing it here costs a tenth of
/// building a QDateTime in the local zone for it.
std::string LocalTimeText(std::int64_t ms);

}  // namespace storage
