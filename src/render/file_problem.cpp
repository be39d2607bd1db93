// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "render/file_problem.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace render {

QString FileProblem(const QString& path) {
  const QFileInfo file(path);
  const QFileInfo folder(file.absolutePath());
  if (!folder.exists()) {
    return QStringLiteral("le dossier «\u00a0%1\u00a0» n'existe pas")
        .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
  }
  if (!folder.isDir()) {
    return QStringLiteral("«\u00a0%1\u00a0» est un fichier, pas un dossier")
        .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
  }
  if (file.exists() && !file.isWritable()) {
    return QStringLiteral("ce fichier est protégé contre l'écriture");
  }
  if (!folder.isWritable()) {
    return QStringLiteral("vous n'avez pas le droit d'écrire dans le dossier «\u00a0%1\u00a0»")
        .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
  }
  const QStorageInfo storage(folder.absoluteFilePath());
  if (storage.isValid() && storage.isReadOnly()) {
    return QStringLiteral("ce disque est en lecture seule");
  }
  if (storage.isValid() && storage.bytesAvailable() < 1024 * 1024) {
    return QStringLiteral("le disque est plein");
  }
  return QStringLiteral("le système a refusé l'écriture");
}

}  // namespace render
