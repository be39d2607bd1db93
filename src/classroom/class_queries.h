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

#include "mastery/mastery.h"
#include "storage/event.h"

namespace classroom {

struct PupilLine {
  QString key;    ///< the pupil's folded name, unique in the class
  QString name;   ///< as last written
  QString login;  ///< the database account that sent the pupil's events
  int today = 0;  ///< exercises finished today ("Bravo !")
  int total = 0;  ///< exercises finished in all
  int started = 0;
  int hints = 0;
  QDateTime last;  ///< the last event
  std::array<double, mastery::kSkillCount> mastery{};
  std::array<int, mastery::kSkillCount> observations{};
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

/// The class `className` (every class when empty), one line per pupil, by name.
bool ReadClass(QSqlDatabase db, const QString& className, QVector<PupilLine>* lines,
               QString* error);
/// The most frequent mistakes since `since`, most frequent first.
bool ReadMistakes(QSqlDatabase db, const QString& className, const QDateTime& since, int most,
                  QVector<Mistake>* mistakes, QString* error);
/// One line per exercise of the class, oldest first.
bool ReadExercises(QSqlDatabase db, const QString& className, QVector<ExerciseLine>* lines,
                   QString* error);
/// A pupil's events in the order they happened (their history).
bool ReadPupilEvents(QSqlDatabase db, const QString& className, const QString& pupilKey,
                     std::vector<storage::Event>* events, QString* error);
/// Every pupil's events at once, by the pupil's key, each pupil's in the
/// order they happened: one query for a whole class, however many pupils.
bool ReadClassEvents(QSqlDatabase db, const QString& className,
                     std::map<QString, std::vector<storage::Event>>* byPupil, QString* error);

/// The mark out of 20 for a grade book: 20 times the mean knowledge of the
/// eight skills, to a tenth.
double MarkOutOf20(const std::array<double, mastery::kSkillCount>& mastery);

/// CSV for a French spreadsheet: UTF-8 with a byte-order mark, ";" between
/// cells, CRLF, every cell that a spreadsheet would read as a formula
/// written as text.
QByteArray FrenchCsv(const QVector<QStringList>& rows);
/// The per-pupil and per-exercise exports, and Moodle's grade import
/// (identifier, mark; "," and a decimal point, as Moodle reads it).
QByteArray PupilsCsv(const QVector<PupilLine>& lines);
QByteArray ExercisesCsv(const QVector<ExerciseLine>& lines);
QByteArray MoodleCsv(const QVector<PupilLine>& lines);

}  // namespace classroom
