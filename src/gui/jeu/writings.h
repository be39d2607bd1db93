// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window's words for the teacher's choice between exact and equivalent
// writings (the session judges the answers): with equivalent writings, the
// panel shows the usual writing of a right answer written otherwise, and the
// error reports of the platform read in French.
#pragma once

#include <QString>
#include <initializer_list>

#include "exercise/conversion.h"
#include "session/settings.h"

class QLineEdit;

namespace jeu {

/// The name of the menu's checkable command.
inline constexpr const char kEquivalentWritingsAction[] = "actionEcrituresEquivalentes";

/// The error box's text for an error raised while reading numbers: the
/// platform's own words under the exact writing; with equivalent writings
/// French ("« 2,5 » n'est pas un nombre entier.", "Division par zéro :
/// impossible."), naming the first of `read` (in the order they were read,
/// nullptr for one not read) that is not an integer.
QString ErrorReportFor(session::Writing writing, const exercise::PlatformError& error,
                       std::initializer_list<const QLineEdit*> read);

}  // namespace jeu
