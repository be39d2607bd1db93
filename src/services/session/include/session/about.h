// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What the program says about itself, in "À propos de Duvara" and in
// `duvara --version`: one source for both.
#pragma once

#include <QString>

namespace session {

/// "Duvara 1.0.0", the version the build was made from.
QString VersionLine();
/// The licence the program is distributed under.
QString LicenceLine();
/// One sentence on what the program teaches.
QString TeachesLine();

}  // namespace session
