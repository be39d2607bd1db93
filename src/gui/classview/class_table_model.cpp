// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "classview/class_table_model.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "exercise/row.h"
#include "mastery/mastery.h"

namespace classview {

namespace {

const QString kNotYet = QStringLiteral("pas encore travaillé");

QString SkillName(int skill) {
  return QString::fromUtf8(mastery::SkillName(mastery::Skill(skill)));
}

// Red for a skill not known, through orange, to green once mastered.
QColor MasteryColour(double known) {
  if (known >= mastery::kMasteredAt) return QColor(0x4c, 0xaf, 0x50);
  const double t = std::clamp(known / mastery::kMasteredAt, 0.0, 1.0);
  return QColor::fromHsvF(float(t * 0.25), 0.55f, 0.97f);
}

// A skill's name on as many lines of about twelve letters as it needs, so
// that the eight columns fit the window.
QString Wrapped(const QString& text) {
  QStringList lines;
  for (const QString& word : text.split(QLatin1Char(' '))) {
    if (!lines.isEmpty() && lines.last().size() + 1 + word.size() <= 13) {
      lines.last() += QLatin1Char(' ') + word;
    } else {
      lines << word;
    }
  }
  return lines.join(QLatin1Char('\n'));
}

// "En ce moment": the step, the refusals in a row and the time since the
// last answer, then the signs on their own line.
QString NowText(const classroom::Stuck& stuck, std::int64_t nowMs, bool* signsShown) {
  QStringList parts;
  if (!stuck.step.empty()) {
    parts << QString::fromUtf8(exercise::RowName(exercise::RowFromKey(stuck.step.c_str())));
  }
  if (stuck.refusalsInRow > 0) {
    parts << QStringLiteral("%1\u00a0refus de suite").arg(stuck.refusalsInRow);
  }
  if (stuck.lastAnswerMs > 0) {
    const std::int64_t minutes = std::max<std::int64_t>(0, nowMs - stuck.lastAnswerMs) / 60000;
    parts << (minutes < 1 ? QStringLiteral("répond")
                          : QStringLiteral("rien depuis %1\u00a0min").arg(minutes));
  }
  QStringList signs;
  if (stuck.goingRound) signs << QStringLiteral("tourne en rond");
  if (stuck.hintsWithoutTrying) signs << QStringLiteral("demande des indices sans essayer");
  *signsShown = !signs.isEmpty();
  QString text = parts.isEmpty() ? QStringLiteral("commence") : parts.join(QStringLiteral(", "));
  if (!signs.isEmpty()) text += QStringLiteral("\n\u26a0\u00a0") + signs.join(QStringLiteral(", "));
  return text;
}

// A count column: its figure, centred, sorted as a number.
QVariant Count(double value, const QString& text, int role) {
  switch (role) {
    case Qt::DisplayRole:
      return text;
    case ClassTableModel::kSortRole:
      return value;
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    default:
      return {};
  }
}

}  // namespace

QString Short(const QString& text, int most) {
  QString line = text.simplified();
  if (line.size() <= most) return line;
  int cut = most - 1;
  if (line.at(cut - 1).isHighSurrogate()) --cut;
  return line.left(cut) + QChar(0x2026);
}

ClassTableModel::ClassTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ClassTableModel::SetLines(const QVector<classroom::PupilLine>& lines, std::int64_t nowMs) {
  beginResetModel();
  lines_ = lines;
  nowMs_ = nowMs;
  endResetModel();
}

int ClassTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(lines_.size());
}

int ClassTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kFirstSkill + mastery::kSkillCount;
}

QVariant ClassTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= lines_.size()) return {};
  const classroom::PupilLine& line = lines_[index.row()];
  if (role == kHiddenRole) return line.hidden;
  switch (index.column()) {
    case kPupil:
      if (role == Qt::DisplayRole || role == kSortRole) {
        return line.hidden ? Short(line.name) + QStringLiteral(" (masqué)") : Short(line.name);
      }
      return {};
    case kNow:
      return NowData(line.now, role);
    case kToday:
      return Count(line.today, QString::number(line.today), role);
    case kTotal:
      return Count(line.total, QString::number(line.total), role);
    case kHints:
      return Count(line.hints, QString::number(line.hints), role);
    case kLast:
      return Count(double(line.last.toSecsSinceEpoch()),
                   line.last.toLocalTime().toString(QStringLiteral("dd/MM HH:mm")), role);
    default:
      return SkillData(line, index.column() - kFirstSkill, role);
  }
}

QVariant ClassTableModel::NowData(const classroom::Stuck& stuck, int role) const {
  if (!stuck.working) {
    if (role == Qt::ToolTipRole) return QStringLiteral("Pas d'exercice en cours.");
    return Count(0, QStringLiteral("—"), role);
  }
  bool signs = false;
  const QString text = NowText(stuck, nowMs_, &signs);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return text;
    case kSortRole:
      return stuck.Need(nowMs_);
    case Qt::TextAlignmentRole:
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
      return signs ? QVariant(QBrush(QColor(0xb7, 0x1c, 0x1c))) : QVariant();
    default:
      return {};
  }
}

QVariant ClassTableModel::SkillData(const classroom::PupilLine& line, int skill, int role) const {
  if (skill < 0 || skill >= mastery::kSkillCount) return {};
  const double known = line.mastery[skill];
  // Never tried, the figure would only be the model's starting guess:
  // said in words, uncoloured, and sorted below every measure.
  const bool tried = line.observations[skill] > 0;
  switch (role) {
    case Qt::BackgroundRole:
      return tried ? QVariant(QBrush(MasteryColour(known))) : QVariant();
    case Qt::ForegroundRole:
      return tried ? QBrush(Qt::black)
                   : QGuiApplication::palette().brush(QPalette::PlaceholderText);
    case Qt::ToolTipRole:
      return QStringLiteral("%1 — %2 essai(s)").arg(SkillName(skill)).arg(line.observations[skill]);
    default:
      return tried ? Count(known, QStringLiteral("%1\u00a0%").arg(std::lround(known * 100)), role)
                   : Count(-1, kNotYet, role);
  }
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) {
    static const QStringList kCounts = {
        QStringLiteral("Élève"),       QStringLiteral("En ce moment"),
        QStringLiteral("Aujourd'hui"), QStringLiteral("En tout"),
        QStringLiteral("Indices"),     QStringLiteral("Dernière activité")};
    return section < kFirstSkill ? kCounts[section] : Wrapped(SkillName(section - kFirstSkill));
  }
  if (role == Qt::ToolTipRole) {
    if (section == kNow) {
      return QStringLiteral(
          "L'étape de l'exercice en cours, les réponses refusées de suite, le temps depuis la "
          "dernière réponse et les signaux (voir docs/stuck-now.md). Trié\u00a0: qui a le plus "
          "besoin de vous d'abord.");
    }
    if (section >= kFirstSkill) return SkillName(section - kFirstSkill);
  }
  return {};
}

ClassTableSort::ClassTableSort(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(ClassTableModel::kSortRole);
}

void ClassTableSort::SetShowHidden(bool show) {
  if (show == showHidden_) return;
  showHidden_ = show;
  invalidateFilter();
}

bool ClassTableSort::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (showHidden_) return true;
  const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
  return !index.data(ClassTableModel::kHiddenRole).toBool();
}

}  // namespace classview
