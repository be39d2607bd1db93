// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "jeu/program_settings.h"

#include <QAction>

namespace jeu {

// Gives the window's parts one settings store and one way to build actions, the parent owning each
// action made.
QSettings ProgramSettings() {
  return QSettings(QStringLiteral("Duvara"), QStringLiteral("Duvara"));
}

QAction* MakeAction(QObject* parent, const char* name, const QString& text,
                    const QKeySequence& keys) {
  auto* action = new QAction(text, parent);
  action->setObjectName(QLatin1String(name));
  // An empty sequence leaves the action without any shortcut.
  if (!keys.isEmpty()) action->setShortcut(keys);
  return action;
}

}  // namespace jeu
