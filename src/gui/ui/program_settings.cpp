// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/program_settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <string>

namespace ui {

QSettings ProgramSettings() {
  // The settings name the class's server and the pupils: for this user
  // only. Qt keeps a file's permissions when it writes it again.
  QFile file(QSettings(QStringLiteral("Duvara"), QStringLiteral("Duvara")).fileName());
  if (file.exists() && file.permissions() != (QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  return QSettings(QStringLiteral("Duvara"), QStringLiteral("Duvara"));
}

namespace {

const QString kSaveFolderKey = QStringLiteral("enregistrement/dossier");

}  // namespace

QString SuggestedSavePath(const QString& fileName) {
  QString folder = ProgramSettings().value(kSaveFolderKey).toString();
  if (folder.isEmpty() || !QDir(folder).exists()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  }
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  return QDir(folder).filePath(fileName);
}

void RememberSaveFolder(const QString& savedPath) {
  ProgramSettings().setValue(kSaveFolderKey, QFileInfo(savedPath).absolutePath());
}

QAction* MakeAction(QObject* parent, const char* name, const QString& text,
                    const QKeySequence& keys) {
  auto* action = new QAction(text, parent);
  action->setObjectName(QLatin1String(name));
  if (!keys.isEmpty()) action->setShortcut(keys);
  return action;
}

const char* const kTeacherKeys[6] = {"problemeEnonce",    "problemeQuantiteX", "problemeQuantiteY",
                                     "problemeEquation1", "problemeEquation2", "problemeQuestion"};

problems::TeacherInput SavedTeacherInput() {
  QSettings settings = ProgramSettings();
  problems::TeacherInput input;
  std::string* const fields[] = {&input.statement, &input.quantityX, &input.quantityY,
                                 &input.equation1, &input.equation2, &input.question};
  for (int i = 0; i < 6; ++i) {
    *fields[i] = settings.value(QString::fromLatin1(kTeacherKeys[i])).toString().toStdString();
  }
  return input;
}

std::optional<problems::Problem> SavedTeacherProblem() {
  const problems::TeacherInput input = SavedTeacherInput();
  if (input.statement.empty()) return std::nullopt;
  return problems::MakeTeacherProblem(input).problem;
}

}  // namespace ui
