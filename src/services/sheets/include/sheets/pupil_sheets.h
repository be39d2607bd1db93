// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Sheets made for pupils: what this machine's file of the pupils' work says
// of them, read without disturbing the window that writes it, and the sheet
// each pupil's record calls for.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "exercise/levels.h"
#include "render/worksheet.h"
#include "storage/database.h"
#include "storage/event.h"

namespace sheets {

/// The pupils' file (storage::DefaultDatabasePath() in the program), read
/// only: nothing is created, migrated or set aside.
class PupilRecords {
 public:
  explicit PupilRecords(const QString& path);
  ~PupilRecords();
  PupilRecords(const PupilRecords&) = delete;
  PupilRecords& operator=(const PupilRecords&) = delete;

  /// The pupils known here, in the order of their keys (names without case
  /// or accents, the same whatever the session's language); none when there
  /// is no file yet.
  /// False, with a French sentence in *error, when the file cannot be read.
  bool Pupils(std::vector<storage::PupilEntry>* pupils, QString* error);
  /// The pupil's events, oldest first; none for a pupil never seen here.
  bool Events(const QString& name, std::vector<storage::Event>* events, QString* error);

 private:
  bool Open(QString* error);
  // Opens the file, reads with `reading`, and words a failure the same way for every reading.
  template <typename Rows, typename Reading>
  bool Read(Rows* rows, QString* error, Reading reading);

  QString path_;
  std::unique_ptr<storage::Database> db_;
};

/// A pupil of the class database, and their events, oldest first.
struct ClassPupil {
  QString name;
  std::vector<storage::Event> events;
};

/// Every pupil of the class `className` (of every class when empty) in the
/// class database at `connection`, by name, with their events: the teacher's
/// machine knows the class there, not in its own file. False, with a French
/// sentence in *error, when the database cannot be read. `sharedLogins` is
/// the class's setting: the pupils are then the class view's lines, one for
/// each name typed under an account several share.
bool ReadClassPupils(const QString& connection, const QString& className, bool sharedLogins,
                     std::vector<ClassPupil>* pupils, QString* error);

/// A sheet made for one pupil, and whether their record had anything to go on.
struct PupilSheetMade {
  render::PupilSheet sheet;
  /// False when the record holds no answer: the sheet is then a plain one
  /// at options.level, and `notice` says so in French.
  bool fromRecord = false;
  QString notice;
};

/// The sheet for `name`: the typed systems, then systems for the pupil's
/// weakest skills, drawn at `level` or, when none is given, at the level
/// the pupil's mastery calls for. The name is printed in the header, as
/// the pupil last wrote it when the record has it.
PupilSheetMade SheetForPupil(render::WorksheetOptions options, const QString& name,
                             const std::vector<storage::Event>& events,
                             std::optional<exercise::Level> level);

}  // namespace sheets
