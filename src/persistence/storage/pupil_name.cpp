// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "storage/pupil_name.h"

#include <pwd.h>
#include <unistd.h>

#include <QByteArray>

namespace storage {

NameCheck CheckName(const QString& typed) {
  NameCheck check;
  const QString name = typed.simplified();
  // simplified() turns tabs and line feeds into spaces, so control characters
  // are looked for in what was typed.
  for (const QChar ch : typed) {
    if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format) {
      check.problem = QStringLiteral(
          "Le nom contient un caractère invisible (tabulation, retour à la ligne…)\u00a0: "
          "tapez-le à nouveau.");
      return check;
    }
  }
  if (name.isEmpty()) {
    check.problem = QStringLiteral("Le nom est vide\u00a0: tapez le nom de l'élève.");
    return check;
  }
  if (name.size() > kMaxNameLength) {
    check.problem =
        QStringLiteral("Le nom est trop long\u00a0: %1 caractères au plus.").arg(kMaxNameLength);
    return check;
  }
  check.name = name;
  return check;
}

QString PupilKey(const QString& name) {
  // Decomposed, an accented letter is its base letter and a combining mark.
  const QString decomposed = name.simplified().normalized(QString::NormalizationForm_KD);
  QString key;
  key.reserve(decomposed.size());
  for (const QChar ch : decomposed) {
    if (ch.category() == QChar::Mark_NonSpacing || ch.category() == QChar::Mark_SpacingCombining ||
        ch.category() == QChar::Mark_Enclosing) {
      continue;
    }
    key.append(ch);
  }
  // Letters that do not decompose: œ, æ, ß, ø keep their usual spellings.
  key = key.toCaseFolded();
  key.replace(QChar(0x0153), QStringLiteral("oe"));
  key.replace(QChar(0x00E6), QStringLiteral("ae"));
  key.replace(QChar(0x00F8), QStringLiteral("o"));
  key.replace(QStringLiteral("ß"), QStringLiteral("ss"));
  return key;
}

QString LoggedInName() {
  const passwd* entry = getpwuid(getuid());
  if (entry != nullptr) {
    // GECOS: "Full Name,Room,Work phone,Home phone,Other".
    const QString gecos = QString::fromLocal8Bit(entry->pw_gecos ? entry->pw_gecos : "");
    const NameCheck full = CheckName(gecos.section(QLatin1Char(','), 0, 0));
    if (full.ok()) return full.name;
    const NameCheck login = CheckName(QString::fromLocal8Bit(entry->pw_name ? entry->pw_name : ""));
    if (login.ok()) return login.name;
  }
  const NameCheck user = CheckName(qEnvironmentVariable("USER"));
  return user.ok() ? user.name : QStringLiteral("Élève");
}

}  // namespace storage
