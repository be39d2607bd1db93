// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "session/about.h"

namespace session {

QString VersionLine() {
  return QStringLiteral("Duvara " DUVARA_VERSION);
}

QString LicenceLine() {
  return QStringLiteral(
      "Logiciel libre, distribué sous la licence publique générale GNU "
      "(GPL), version 3 ou ultérieure.");
}

QString TeachesLine() {
  return QStringLiteral(
      "Duvara fait résoudre pas à pas un système de deux équations à deux "
      "inconnues par combinaison\u00a0: il vérifie chaque étape et explique "
      "chaque erreur.");
}

}  // namespace session
