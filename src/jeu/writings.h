// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The teacher's choice between exact and equivalent writings: off, every box
// wants its answer written exactly as the exercise writes it; on, a right
// answer written otherwise is accepted and the panel shows the usual writing,
// and the error reports of the platform read in French.
#pragma once

#include <QString>
#include <initializer_list>
#include <string>
#include <vector>

#include "exercise/conversion.h"

class QLineEdit;
class QWidget;

namespace jeu {

/// The name of the menu's checkable command, and of its remembered setting.
inline constexpr const char kEquivalentWritingsAction[] = "actionEcrituresEquivalentes";
inline constexpr const char kEquivalentWritingsKey[] = "ecrituresEquivalentes";

/// Whether the window's command is ticked (false for a window without it).
bool EquivalentWritingsAccepted(const QWidget& form);

/// The error box's text for an error raised while reading numbers: the
/// platform's own words when equivalent writings are not accepted; otherwise
/// French ("« 2,5 » n'est pas un nombre entier.", "Division par zéro :
/// impossible."), naming the first of `read` (in the order they were read,
/// nullptr for one not read) that is not an integer.
QString ErrorReportFor(const QWidget& form, const exercise::PlatformError& error,
                       std::initializer_list<const QLineEdit*> read);

/// "Juste. On l'écrit d'habitude : « +8 »." for the usual writings of the
/// boxes the pupil wrote otherwise.
QString RightButWrittenOtherwise(const std::vector<std::string>& usual);

}  // namespace jeu
