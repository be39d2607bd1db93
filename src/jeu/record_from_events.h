// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// "Bilan de la séance" from the pupils' file: a pupil's events turned back
// into the record the window keeps while it runs, for one day or for all
// the pupil's sessions.
#pragma once

#include <QDate>
#include <optional>
#include <vector>

#include "documents/session_record.h"
#include "storage/event.h"

namespace jeu {

/// The record of the exercises started on `day` (every day when none), each
/// with its refusals (mistakes and writings), hints and "Bravo !". Events are
/// grouped by exercise, so two windows of one pupil do not mix theirs. An
/// event whose system or time cannot be read is left out.
exercise::SessionRecord RecordFromEvents(const std::vector<storage::Event>& events,
                                         std::optional<QDate> day);

}  // namespace jeu
