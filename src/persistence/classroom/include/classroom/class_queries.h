// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What the teacher's class view reads from the class database: aggregate
// queries over the indexes, never every event of every pupil, and the
// first attempts the database keeps as events arrive, traced into mastery
// by the mastery library.
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>
#include <map>
#include <vector>

#include "classroom/stuck.h"
#include "mastery/mastery.h"
#include "storage/event.h"

namespace classroom {

struct PupilLine {
  QString key;          ///< whose the row is: the pupil's account, unique in the class
  QString name;         ///< as the class database keeps it for the account
  QString login;        ///< the database account that sent the pupil's events
  bool hidden = false;  ///< hidden by the teacher: out of the view and the exports
  int today = 0;        ///< exercises finished today ("Bravo !"), each once
  int total = 0;        ///< exercises finished in all, each once
  int started = 0;      ///< exercises begun
  int hints = 0;
  int answers = 0;  ///< answers judged, none: no mark
  QDateTime last;   ///< the last event
  std::array<double, mastery::kSkillCount> mastery{};
  std::array<int, mastery::kSkillCount> observations{};
  Stuck now;  ///< where he is in the lesson, by ReadNow
  /// The key of the name typed when the line is a name under an account
  /// several pupils share; empty for an account's own line.
  QString NameKey() const;
};

struct Mistake {
  QString diagnosis;  ///< its French name (the diagnosis kind)
  int count = 0;
  int pupils = 0;
  // The latest one, preferring one whose typed text is known:
  QString step;     ///< its step (RowKey)
  QString example;  ///< who made it
  QString typed;    ///< what was typed (empty when unknown)
};

struct ExerciseLine {
  QString pupil, exerciseId, system;
  QDateTime start;
  int level = 0;  ///< 0 for a typed system
  int mistakes = 0, hints = 0;
  bool finished = false;
};

// Every reading takes `sharedLogins`: whether the teacher lets several
// pupils share one account, whose rows are then told apart by the name
// typed. Otherwise a pupil is his account, whatever name he types.

/// The class `className` (every class when empty), one line per pupil, by name.
bool ReadClass(QSqlDatabase db, const QString& className, QVector<PupilLine>* lines, QString* error,
               bool sharedLogins = false);
/// The most frequent mistakes since `since`, most frequent first.
bool ReadMistakes(QSqlDatabase db, const QString& className, const QDateTime& since, int most,
                  QVector<Mistake>* mistakes, QString* error, bool sharedLogins = false);
/// One line per exercise of the class, oldest first.
bool ReadExercises(QSqlDatabase db, const QString& className, QVector<ExerciseLine>* lines,
                   QString* error, bool sharedLogins = false);
/// A pupil's events in the order they happened (their history); `pupilKey`
/// is his PupilLine's key.
bool ReadPupilEvents(QSqlDatabase db, const QString& className, const QString& pupilKey,
                     std::vector<storage::Event>* events, QString* error,
                     bool sharedLogins = false);

/// Fills `now` of each line of `lines` (read by ReadClass) from the
/// pupil's actions since `since`, by the stuck-now rules.
bool ReadNow(QSqlDatabase db, const QString& className, const QDateTime& since,
             QVector<PupilLine>* lines, QString* error, bool sharedLogins = false);
/// Every pupil's events at once, by his key in the class view (as
/// ReadClass gives it), each pupil's in the order they happened and up to
/// each exercise's finish: one query for a whole class, however many pupils.
bool ReadClassEvents(QSqlDatabase db, const QString& className,
                     std::map<QString, std::vector<storage::Event>>* byPupil, QString* error,
                     bool sharedLogins = false);

/// The mark out of 20 for a grade book: 20 times the mean knowledge of the
/// eight skills, to a tenth.
double MarkOutOf20(const std::array<double, mastery::kSkillCount>& mastery);

/// CSV for a French spreadsheet: UTF-8 with a byte-order mark, ";" between
/// cells, CRLF, every cell that a spreadsheet would read as a formula
/// written as text.
QByteArray FrenchCsv(const QVector<QStringList>& rows);
/// The per-pupil and per-exercise exports, and Moodle's grade import
/// (identifier, mark; "," and a decimal point, as Moodle reads it). The
/// identifier is the pupil's account, or "account/name" for each of the
/// pupils who share one.
QByteArray PupilsCsv(const QVector<PupilLine>& lines);
QByteArray ExercisesCsv(const QVector<ExerciseLine>& lines);
QByteArray MoodleCsv(const QVector<PupilLine>& lines);

}  // namespace classroom
