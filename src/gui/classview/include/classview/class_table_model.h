// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The teacher's class table as a model over the lines the class queries
// return: the view, its sorting and the PDF report all read the same cells.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVector>
#include <cstdint>

#include "classroom/class_queries.h"

namespace classview {

/// A text from the class database as the view shows it: on one line and cut
/// to `most` characters, whatever a pupil's login managed to store (a label
/// is as wide as its longest word).
QString Short(const QString& text, int most = 60);

/// One row per pupil line, in the order the class queries gave them.
class ClassTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  /// Where the pupil is now (the stuck-now rules, sorted by need), the
  /// counts, then one per skill.
  enum Column { kPupil, kNow, kToday, kTotal, kHints, kLast, kFirstSkill };
  enum Role {
    /// What a column sorts on: a number for every column but the name.
    kSortRole = Qt::UserRole,
    /// Whether the teacher hid the pupil.
    kHiddenRole,
  };

  explicit ClassTableModel(QObject* parent = nullptr);

  /// The lines read; `nowMs` is the moment "En ce moment" is said at.
  void SetLines(const QVector<classroom::PupilLine>& lines, std::int64_t nowMs);
  const QVector<classroom::PupilLine>& Lines() const { return lines_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  QVariant NowData(const classroom::Stuck& stuck, int role) const;
  QVariant SkillData(const classroom::PupilLine& line, int skill, int role) const;

  QVector<classroom::PupilLine> lines_;
  std::int64_t nowMs_ = 0;
};

/// The rows the teacher sees: the hidden pupils only when asked for, sorted
/// on each column's own key.
class ClassTableSort : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit ClassTableSort(QObject* parent = nullptr);
  void SetShowHidden(bool show);
  bool ShowHidden() const { return showHidden_; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  bool showHidden_ = false;
};

}  // namespace classview
