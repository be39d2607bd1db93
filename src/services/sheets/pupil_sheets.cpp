// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "sheets/pupil_sheets.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QVector>
#include <algorithm>
#include <atomic>
#include <map>

#include "classroom/class_database.h"
#include "classroom/class_queries.h"

#include "mastery/mastery.h"
#include "mastery/notebook_skills.h"
#include "storage/pupil_name.h"

namespace sheets {

namespace {

QString Quoted(const QString& text) {
  return QStringLiteral("«\u00a0%1\u00a0»").arg(text);
}

// What a reader of the file says when it cannot read it: not the window's
// sentences, which promise to keep a pupil's work in memory.
QString Unreadable(const QString& path, storage::Fault fault) {
  const QString file = Quoted(QDir::toNativeSeparators(path));
  switch (fault) {
    case storage::Fault::Locked:
      return QStringLiteral(
                 "Le fichier du travail des élèves %1 est occupé par un autre programme\u00a0: "
                 "réessayez dans un instant.")
          .arg(file);
    case storage::Fault::Damaged:
      return QStringLiteral(
                 "Le fichier du travail des élèves %1 est endommagé\u00a0: il ne peut "
                 "pas être lu.")
          .arg(file);
    case storage::Fault::Newer:
      return QStringLiteral(
                 "Le fichier du travail des élèves %1 vient d'une version plus récente "
                 "de Duvara\u00a0: il ne peut pas être lu.")
          .arg(file);
    default:
      break;
  }
  return QStringLiteral("Le fichier du travail des élèves %1 ne peut pas être lu.").arg(file);
}

}  // namespace

PupilRecords::PupilRecords(const QString& path) : path_(path) {}

PupilRecords::~PupilRecords() = default;

bool PupilRecords::Open(QString* error) {
  if (db_ && db_->IsOpen()) return true;
  static std::atomic<int> opened{0};
  storage::Database::Options options;
  options.readOnly = true;
  db_ = std::make_unique<storage::Database>(path_, QStringLiteral("duvara-fiches-%1").arg(opened++),
                                            options);
  const storage::Outcome outcome = db_->Open();
  if (outcome.ok()) return true;
  if (error) *error = Unreadable(path_, outcome.fault);
  db_.reset();
  return false;
}

template <typename Rows, typename Reading>
bool PupilRecords::Read(Rows* rows, QString* error, Reading reading) {
  rows->clear();
  // No file yet: no pupil has worked on this machine.
  if (!QFileInfo::exists(path_)) return true;
  if (!Open(error)) return false;
  storage::Outcome outcome;
  *rows = reading(*db_, &outcome);
  if (!outcome.ok()) {
    if (error) *error = Unreadable(path_, outcome.fault);
    return false;
  }
  return true;
}

bool PupilRecords::Pupils(std::vector<storage::PupilEntry>* pupils, QString* error) {
  return Read(pupils, error,
              [](storage::Database& db, storage::Outcome* outcome) { return db.Pupils(outcome); });
}

bool PupilRecords::Events(const QString& name, std::vector<storage::Event>* events,
                          QString* error) {
  return Read(events, error, [&name](storage::Database& db, storage::Outcome* outcome) {
    return db.Events(storage::PupilKey(name), outcome);
  });
}

bool ReadClassPupils(const QString& connection, const QString& className, bool sharedLogins,
                     std::vector<ClassPupil>* pupils, QString* error) {
  pupils->clear();
  static std::atomic<int> opened{0};
  const QString name = QStringLiteral("duvara-fiches-classe-%1").arg(opened++);
  // On failure the connection is already removed.
  if (!classroom::Open(name, connection, error)) return false;
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    std::map<QString, std::vector<storage::Event>> byPupil;
    ok = classroom::CheckVersion(db, error) &&
         classroom::ReadClassEvents(db, className, &byPupil, error, sharedLogins);
    for (auto& [key, events] : byPupil) {
      ClassPupil pupil;
      // The name as the pupil last wrote it.
      pupil.name = QString::fromStdString(events.back().pupilName);
      pupil.events = std::move(events);
      pupils->push_back(std::move(pupil));
    }
    db.close();
  }
  std::sort(pupils->begin(), pupils->end(), [](const ClassPupil& a, const ClassPupil& b) {
    return QString::localeAwareCompare(a.name, b.name) < 0;
  });
  QSqlDatabase::removeDatabase(name);
  if (!ok) pupils->clear();
  return ok;
}

PupilSheetMade SheetForPupil(render::WorksheetOptions options, const QString& name,
                             const std::vector<storage::Event>& events,
                             std::optional<exercise::Level> level) {
  PupilSheetMade made;
  // The name as the pupil wrote it last, whatever spelling the teacher typed.
  options.pupil = name;
  if (!events.empty() && !events.back().pupilName.empty()) {
    options.pupil = QString::fromStdString(events.back().pupilName);
  }
  // At seconde the sheet is the notebook's: its skills choose the systems.
  if (options.seconde) {
    const mastery::NotebookMastery notebook = mastery::TraceNotebook(events);
    options.notebookSkills = mastery::NotebookSkillsToWork(notebook);
    made.fromRecord = !notebook.Empty();
    if (!made.fromRecord) {
      made.notice = QStringLiteral(
                        "%1 pour %2 sur cet ordinateur\u00a0: la fiche est tirée au niveau "
                        "seconde.")
                        .arg(events.empty() ? QStringLiteral("Aucun exercice enregistré")
                                            : QStringLiteral("Aucune ligne du cahier enregistrée"),
                             Quoted(options.pupil));
    }
    made.sheet = {options, render::WorksheetSystems(options)};
    return made;
  }
  const mastery::Mastery mastery = mastery::Trace(events);
  if (mastery.Empty()) {
    if (level) options.level = *level;
    made.notice =
        QStringLiteral("%1 pour %2 sur cet ordinateur\u00a0: la fiche est tirée au niveau %3.")
            .arg(events.empty() ? QStringLiteral("Aucun exercice enregistré")
                                : QStringLiteral("Aucune réponse enregistrée"),
                 Quoted(options.pupil))
            .arg(exercise::LevelNumber(options.level));
    made.sheet = {options, render::PupilWorksheetSystems(options, mastery)};
    return made;
  }
  options.level =
      level ? *level : exercise::LevelFromNumber(mastery.Level()).value_or(options.level);
  made.fromRecord = true;
  made.sheet = {options, render::PupilWorksheetSystems(options, mastery)};
  return made;
}

}  // namespace sheets
