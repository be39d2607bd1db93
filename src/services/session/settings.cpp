// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "session/settings.h"

#include <QSettings>

namespace session {

namespace {

// The keys of the settings file, kept as earlier versions wrote them.
const QString kLevelKey = QStringLiteral("niveau");
const QString kAdaptedKey = QStringLiteral("niveauAdapte");
const QString kWritingKey = QStringLiteral("ecrituresEquivalentes");
const QString kAskPupilKey = QStringLiteral("demanderEleve");
const QString kSecondeKey = QStringLiteral("niveauSeconde");

QSettings File() {
  return QSettings(QStringLiteral("Duvara"), QStringLiteral("Duvara"));
}

}  // namespace

Settings::Settings(QObject* parent) : QObject(parent) {
  const QSettings file = File();
  level_ = exercise::LevelFromNumber(
               file.value(kLevelKey, exercise::LevelNumber(exercise::kDefaultLevel)).toInt())
               .value_or(exercise::kDefaultLevel);
  adapted_ = file.value(kAdaptedKey, false).toBool();
  writing_ = file.value(kWritingKey, false).toBool() ? Writing::Equivalent : Writing::Exact;
  askPupil_ = file.value(kAskPupilKey, false).toBool();
  seconde_ = !adapted_ && file.value(kSecondeKey, false).toBool();
}

void Settings::SetLevel(exercise::Level level, bool remember) {
  level_ = level;
  adapted_ = false;
  seconde_ = false;
  if (remember) {
    QSettings file = File();
    file.setValue(kLevelKey, exercise::LevelNumber(level));
    file.setValue(kAdaptedKey, false);
    file.setValue(kSecondeKey, false);
  }
  emit changed();
}

void Settings::SetAdapted(bool adapted) {
  adapted_ = adapted;
  QSettings file = File();
  file.setValue(kAdaptedKey, adapted);
  if (adapted) {
    seconde_ = false;
    file.setValue(kSecondeKey, false);
  }
  emit changed();
}

void Settings::SetSeconde() {
  seconde_ = true;
  adapted_ = false;
  QSettings file = File();
  file.setValue(kSecondeKey, true);
  file.setValue(kAdaptedKey, false);
  emit changed();
}

void Settings::SetWriting(Writing writing) {
  writing_ = writing;
  File().setValue(kWritingKey, writing == Writing::Equivalent);
  emit changed();
}

void Settings::SetAskPupil(bool ask) {
  askPupil_ = ask;
  File().setValue(kAskPupilKey, ask);
  emit changed();
}

}  // namespace session
