// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The class table's model on a few hand-made lines: what each cell says,
// which pupils are shown and the order each column sorts them in.
#include <gtest/gtest.h>

#include <QBrush>
#include <QGuiApplication>
#include <QStringList>

#include "classview/class_table_model.h"
#include "exercise/row.h"
#include "mastery/mastery.h"

namespace {

using classview::ClassTableModel;

constexpr std::int64_t kNowMs = 1'800'000'000'000;
const int kSum = ClassTableModel::kFirstSkill + int(mastery::Skill::Sum);

classroom::PupilLine Line(const QString& name, int hints, double sum, int last) {
  classroom::PupilLine line;
  line.key = line.login = name.toLower();
  line.name = name;
  line.today = hints + 1;
  line.total = hints + 2;
  line.hints = hints;
  line.last = QDateTime::fromSecsSinceEpoch(kNowMs / 1000 - last * 60);
  // A negative figure: the skill never tried.
  line.observations[int(mastery::Skill::Sum)] = sum < 0 ? 0 : 3;
  line.mastery[int(mastery::Skill::Sum)] = sum < 0 ? 0.5 : sum;
  return line;
}

// Chloé tries nothing yet at the sum, but turns in circles; Brahim
// refuses twice in a row; Alice is not working.
QVector<classroom::PupilLine> Class() {
  QVector<classroom::PupilLine> lines = {Line(QStringLiteral("Chloé"), 0, -1, 5),
                                         Line(QStringLiteral("Alice"), 10, 0.9, 1),
                                         Line(QStringLiteral("Brahim"), 2, 0.2, 30)};
  lines[0].now.working = true;
  lines[0].now.goingRound = true;
  lines[1].now.working = false;
  lines[2].now.working = true;
  lines[2].now.step = exercise::RowKey(exercise::Row::Multipliers);
  lines[2].now.refusalsInRow = 2;
  lines[2].now.lastAnswerMs = kNowMs - 3 * 60000 - 5000;
  return lines;
}

QString Text(const QAbstractItemModel& model, int row, int column, int role = Qt::DisplayRole) {
  return model.index(row, column).data(role).toString();
}

TEST(ClassTableModel, SaysEachCellInWords) {
  ClassTableModel model;
  model.SetLines(Class(), kNowMs);
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.columnCount(), ClassTableModel::kFirstSkill + mastery::kSkillCount);
  EXPECT_EQ(model.headerData(ClassTableModel::kNow, Qt::Horizontal).toString(), "En ce moment");
  EXPECT_EQ(model.headerData(kSum, Qt::Horizontal, Qt::ToolTipRole).toString(),
            QString::fromUtf8(mastery::SkillName(mastery::Skill::Sum)));

  EXPECT_EQ(Text(model, 1, ClassTableModel::kHints), "10");
  EXPECT_EQ(Text(model, 1, ClassTableModel::kToday), "11");
  EXPECT_EQ(Text(model, 1, ClassTableModel::kTotal), "12");
  // Where each is now: idle, stuck on a step, or showing a sign.
  EXPECT_EQ(Text(model, 1, ClassTableModel::kNow), "—");
  EXPECT_EQ(Text(model, 1, ClassTableModel::kNow, Qt::ToolTipRole), "Pas d'exercice en cours.");
  EXPECT_EQ(Text(model, 2, ClassTableModel::kNow),
            QString::fromUtf8(exercise::RowName(exercise::Row::Multipliers)) +
                QStringLiteral(", 2\u00a0refus de suite, rien depuis 3\u00a0min"));
  EXPECT_EQ(Text(model, 0, ClassTableModel::kNow),
            QStringLiteral("commence\n\u26a0\u00a0tourne en rond"));
  EXPECT_TRUE(model.index(0, ClassTableModel::kNow).data(Qt::ForegroundRole).canConvert<QBrush>());
  EXPECT_FALSE(model.index(2, ClassTableModel::kNow).data(Qt::ForegroundRole).isValid());
  // A skill measured is a coloured figure; one never tried says so, uncoloured.
  EXPECT_EQ(Text(model, 1, kSum), QStringLiteral("90\u00a0%"));
  EXPECT_TRUE(model.index(1, kSum).data(Qt::BackgroundRole).canConvert<QBrush>());
  EXPECT_EQ(Text(model, 0, kSum), "pas encore travaillé");
  EXPECT_FALSE(model.index(0, kSum).data(Qt::BackgroundRole).isValid());
}

TEST(ClassTableModel, ShortensNamesAndMarksTheHidden) {
  QVector<classroom::PupilLine> lines = Class();
  lines[0].name = QStringLiteral("Jean-Baptiste\n  ") + QString(70, QLatin1Char('x'));
  lines[1].hidden = true;
  ClassTableModel model;
  model.SetLines(lines, kNowMs);
  const QString shortened = Text(model, 0, ClassTableModel::kPupil);
  EXPECT_EQ(shortened.size(), 60);
  EXPECT_TRUE(shortened.startsWith(QStringLiteral("Jean-Baptiste x"))) << shortened.toStdString();
  EXPECT_TRUE(shortened.endsWith(QChar(0x2026)));
  EXPECT_EQ(Text(model, 1, ClassTableModel::kPupil), QStringLiteral("Alice (masqué)"));

  // The hidden pupil leaves the rows the teacher sees until she asks.
  classview::ClassTableSort shown;
  shown.setSourceModel(&model);
  EXPECT_EQ(shown.rowCount(), 2);
  shown.SetShowHidden(true);
  EXPECT_EQ(shown.rowCount(), 3);
  shown.SetShowHidden(false);
  EXPECT_EQ(shown.rowCount(), 2);
  // A new reading keeps them out.
  model.SetLines(lines, kNowMs);
  EXPECT_EQ(shown.rowCount(), 2);
}

struct SortCase {
  int column;
  Qt::SortOrder order;
  QStringList names;  // top to bottom
};

class ClassTableSortOrder : public testing::TestWithParam<SortCase> {};

TEST_P(ClassTableSortOrder, SortsOnTheColumnsKey) {
  ClassTableModel model;
  model.SetLines(Class(), kNowMs);
  classview::ClassTableSort shown;
  shown.setSourceModel(&model);
  shown.sort(GetParam().column, GetParam().order);
  QStringList names;
  for (int row = 0; row < shown.rowCount(); ++row) names << Text(shown, row, 0);
  EXPECT_EQ(names, GetParam().names) << names.join(QLatin1Char(' ')).toStdString();
  // The order holds when the class is read again.
  model.SetLines(Class(), kNowMs);
  QStringList again;
  for (int row = 0; row < shown.rowCount(); ++row) again << Text(shown, row, 0);
  EXPECT_EQ(again, names);
}

// Numbers sort as numbers (10 after 2, not by their text), the one who
// needs the teacher most comes first going down, and a skill never tried
// below every measure.
INSTANTIATE_TEST_SUITE_P(
    Columns, ClassTableSortOrder,
    testing::Values(
        SortCase{ClassTableModel::kPupil, Qt::AscendingOrder, {"Alice", "Brahim", "Chloé"}},
        SortCase{ClassTableModel::kHints, Qt::DescendingOrder, {"Alice", "Brahim", "Chloé"}},
        SortCase{ClassTableModel::kTotal, Qt::AscendingOrder, {"Chloé", "Brahim", "Alice"}},
        SortCase{ClassTableModel::kNow, Qt::DescendingOrder, {"Chloé", "Brahim", "Alice"}},
        SortCase{ClassTableModel::kLast, Qt::AscendingOrder, {"Brahim", "Chloé", "Alice"}},
        SortCase{kSum, Qt::AscendingOrder, {"Chloé", "Brahim", "Alice"}}));

}  // namespace

int main(int argc, char** argv) {
  // The cells' colours come from the application's palette.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
