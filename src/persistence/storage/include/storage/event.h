// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The event as the pupils' file and the class database keep it: the history's
// own record, so that what is stored and what the views are computed from
// cannot drift apart.
#pragma once

#include "history/event.h"

namespace storage {

using history::Event;
using history::EventKind;
using history::EventKindName;
using history::kAnswerTextMax;
using history::kDrawnForPupil;
using history::kDrawnReading;
using history::kDrawnSeconde;
using history::kDrawnSecondeForPupil;
using history::Verdict;
using history::VerdictName;

}  // namespace storage
