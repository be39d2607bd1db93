// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What "Mes progrès" says of the problems, read from the pupil's events.
#pragma once

#include <QString>
#include <vector>

#include "storage/event.h"

namespace records {

/// "Mes progrès" for problems, in French: a line of the problems finished
/// and begun, then a line for each of their three skills with the attempts
/// right the first time. Empty when the pupil has met no problem yet.
QString ProblemProgress(const std::vector<storage::Event>& eventsInOrder);

}  // namespace records
