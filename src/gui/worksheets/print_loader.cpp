// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Opens the print module when a teacher first prints: the pupil's window
// starts without Qt's Print Support.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "worksheets/print_module.h"

namespace worksheets {

namespace {

using Entry = int (*)(const PrintRequest*);

Entry entry = nullptr;

// Where the module may be: installed beside the program's libraries, or
// where this build put it.
QStringList Candidates() {
  QStringList candidates;
  const QString here = QCoreApplication::applicationDirPath();
  candidates << QDir(here).filePath(QStringLiteral(DUVARA_PRINT_MODULE_INSTALLED));
  candidates << QStringLiteral(DUVARA_PRINT_MODULE_BUILT);
  return candidates;
}

Entry Open(QString* why) {
  if (entry != nullptr) return entry;
  QString last;
  for (const QString& path : Candidates()) {
    if (!QFileInfo::exists(path)) continue;
    // Once loaded the module stays until the program ends (destroying a
    // QLibrary does not unload it), so the entry point stays valid.
    QLibrary library(path);
    entry = reinterpret_cast<Entry>(library.resolve("DuvaraPrintDocument"));
    if (entry != nullptr) return entry;
    last = library.errorString();
  }
  if (why) {
    *why = last.isEmpty() ? QStringLiteral(
                                "L'impression n'est pas possible\u00a0: le module d'impression de "
                                "Duvara est introuvable. Enregistrez la fiche en PDF pour "
                                "l'imprimer depuis un autre programme.")
                          : QStringLiteral(
                                "L'impression n'est pas possible\u00a0: le module d'impression de "
                                "Duvara n'a pas pu être ouvert (%1).")
                                .arg(last);
  }
  return nullptr;
}

}  // namespace

PrintOutcome PrintDocument(const PrintRequest& request, QString* why) {
  const Entry print = Open(why);
  if (print == nullptr) return PrintOutcome::Unavailable;
  return static_cast<PrintOutcome>(print(&request));
}

bool PrintModuleLoaded() {
  return entry != nullptr;
}

}  // namespace worksheets
