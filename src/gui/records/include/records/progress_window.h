// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// "Mes progrès": what the pupil masters, shown to the pupil. A bar per skill
// of the method (full and green once mastered), the exercises done each day,
// and in one sentence what to work on next; read at a glance by a pupil of 13.
#pragma once

#include <QColor>
#include <QDate>
#include <QWidget>
#include <map>
#include <vector>

#include "history/reducers.h"
#include "mastery/mastery.h"
#include "storage/event.h"

class QLabel;

namespace pupils {
class PupilStore;
}

namespace records {

/// Exercises started and finished on each day, from the pupil's events.
using DayCount = history::DayCount;
std::map<QDate, DayCount> ExercisesByDay(const std::vector<storage::Event>& events);

/// One skill's bar: its name above, the bar with the mastered mark at 95 %.
class SkillBar : public QWidget {
  Q_OBJECT

 public:
  SkillBar(mastery::Skill skill, QWidget* parent = nullptr);
  /// A bar for a skill of the notebook, named as the pupil reads it.
  SkillBar(const QString& name, QWidget* parent = nullptr);
  void SetKnown(double known, bool observed);
  double known() const { return known_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double known_ = 0;
  bool observed_ = false;
};

/// The last days the pupil worked, as columns of finished exercises.
class DaysChart : public QWidget {
  Q_OBJECT

 public:
  explicit DaysChart(QWidget* parent = nullptr);
  void SetDays(const std::map<QDate, DayCount>& days);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::pair<QDate, DayCount>> shown_;
};

/// The colour of a mastered skill: its bar and its "✔ acquis".
QColor MasteredColour();

class ProgressWindow : public QWidget {
  Q_OBJECT

 public:
  /// A top-level window (objectName "progres") that follows the store.
  explicit ProgressWindow(pupils::PupilStore& store, QWidget* parent = nullptr);
  /// Reads the pupil's events again.
  void Refresh();

  QLabel* advice() const { return advice_; }
  const std::vector<SkillBar*>& bars() const { return bars_; }
  /// The notebook's skills, shown once the pupil has worked in it.
  const std::vector<SkillBar*>& notebookBars() const { return notebookBars_; }
  const std::vector<SkillBar*>& problemBars() const { return problemBars_; }

 protected:
  /// A screen reader says whose progress it is and the advice as it opens.
  void showEvent(QShowEvent* event) override;

 private:
  pupils::PupilStore& store_;
  QLabel* title_ = nullptr;
  QLabel* advice_ = nullptr;
  QLabel* summary_ = nullptr;
  QLabel* problems_ = nullptr;
  std::vector<SkillBar*> bars_;
  QLabel* notebookTitle_ = nullptr;
  std::vector<SkillBar*> notebookBars_;
  QLabel* problemsTitle_ = nullptr;
  std::vector<SkillBar*> problemBars_;
  DaysChart* days_ = nullptr;
};

}  // namespace records
