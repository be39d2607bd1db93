// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window shows exactly what the progress model says, at every row of a
// worked exercise: each area's controls, captions, choices ticked, the
// validate buttons' places and the focus, for both operations and both
// equations.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "exercise/progress.h"
#include "exercise/system_reader.h"
#include "jeu/jeu.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "support/screen_check.h"

using exercise::Row;
using Step = Pupil::Step;

Q_DECLARE_METATYPE(Pupil::Operation)
Q_DECLARE_METATYPE(Pupil::Eliminate)

namespace {

// Every caption shown that holds two spaces in a row. The substituted
// equation, its multiplication sign and the combined equation are left out:
// their runs of spaces are room on the screen (where the sign stands, and
// to line the combined equation up with the column), not words.
QStringList DoubleSpaces(const Tfm& form) {
  QStringList found;
  for (const QWidget* widget : form.findChildren<QWidget*>()) {
    if (!widget->isVisible() || widget == form.eq5 || widget == form.croix || widget == form.res3) {
      continue;
    }
    QString caption;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) caption = label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) caption = button->text();
    if (caption.contains(QStringLiteral("  "))) {
      found << widget->objectName() + QStringLiteral(": \"") + caption + QStringLiteral("\"");
    }
  }
  return found;
}

}  // namespace

class RenderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void everyRowShowsTheModelsState_data();
  void everyRowShowsTheModelsState();
  void aTypedCoefficientOneNeedsNoSecondDivision_data();
  void aTypedCoefficientOneNeedsNoSecondDivision();
};

void RenderTest::everyRowShowsTheModelsState_data() {
  QTest::addColumn<Pupil::Operation>("operation");
  QTest::addColumn<int>("equation");
  QTest::newRow("subtract, into eq1") << Pupil::Operation::Subtract << 0;
  QTest::newRow("subtract, into eq2") << Pupil::Operation::Subtract << 1;
  QTest::newRow("add, into eq1") << Pupil::Operation::Add << 0;
  QTest::newRow("add, into eq2") << Pupil::Operation::Add << 1;
}

void RenderTest::everyRowShowsTheModelsState() {
  QFETCH(Pupil::Operation, operation);
  QFETCH(int, equation);
  Scene scene = WorkedExample();
  scene.plan.operation = operation;
  scene.plan.equation = equation;
  QVERIFY2(scene.Reach(Step::Multipliers), qPrintable(scene.error()));
  Tfm& form = scene.form;
  QCOMPARE(ScreenDifferences(form, form.progress().screen(), true), QString());
  drive::Click(form.M1);
  QCOMPARE(ScreenDifferences(form, form.progress().screen(), true), QString());
  drive::Click(form.M1);

  for (int step = static_cast<int>(Step::Multipliers); step <= static_cast<int>(Step::Couple);
       ++step) {
    const auto s = static_cast<Step>(step);
    if (s == Step::Division && scene.pupil.answers().division.isEmpty()) continue;
    if (s == Step::SecondDivision && scene.pupil.answers().substitution.division.isEmpty()) {
      continue;
    }
    const int opening = form.progress().screen().opening;
    QVERIFY2(scene.pupil.Answer(s), qPrintable(scene.pupil.error()));
    const exercise::Screen screen = form.progress().screen();
    QVERIFY2(screen.open != Row::None, "no exercise");
    const QString differences = ScreenDifferences(form, screen, screen.opening != opening);
    QVERIFY2(differences.isEmpty(),
             qPrintable(QString::fromLatin1(exercise::RowName(screen.open)) + ": " + differences));
    // Rendering again changes nothing.
    form.Render();
    QCOMPARE(ScreenDifferences(form, screen), differences);
    const QStringList doubled = DoubleSpaces(form);
    QVERIFY2(doubled.isEmpty(), qPrintable(doubled.join(QStringLiteral("; "))));
  }
  QCOMPARE(form.progress().row(), Row::Couple);
}

void RenderTest::aTypedCoefficientOneNeedsNoSecondDivision_data() {
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  QTest::addColumn<Pupil::Eliminate>("eliminate");
  QTest::addColumn<int>("equation");
  QTest::addColumn<bool>("division");
  QTest::addColumn<bool>("value");
  const QString a1 = QStringLiteral("5x+y=13"), a2 = QStringLiteral("x-3y=9");
  // 5x+y=13, x-3y=9. y cancelled, x = 3 into 5x+y=13: the sum row reads
  // "y=-2", which is the value: neither division nor value row.
  QTest::newRow("y cancelled, into eq1") << a1 << a2 << Pupil::Eliminate::Y << 0 << false << false;
  QTest::newRow("y cancelled, into eq2") << a1 << a2 << Pupil::Eliminate::Y << 1 << true << true;
  // x cancelled, y = -2 into x-3y=9: "x=3" on the sum row.
  QTest::newRow("x cancelled, into eq1") << a1 << a2 << Pupil::Eliminate::X << 0 << true << true;
  QTest::newRow("x cancelled, into eq2") << a1 << a2 << Pupil::Eliminate::X << 1 << false << false;
  // 2x+3y=8, x+2y=5: x cancelled (-y=-2), y = 2 into x+2y=5: "x=1".
  QTest::newRow("R = -1, into x+2y=5") << QStringLiteral("2x+3y=8") << QStringLiteral("x+2y=5")
                                       << Pupil::Eliminate::X << 1 << false << false;
  // -x+4y=7, 3x-2y=-1: y = 2 into -x+4y=7 gives "-x=-1": the value is asked.
  QTest::newRow("coefficient -1") << QStringLiteral("-x+4y=7") << QStringLiteral("3x-2y=-1")
                                  << Pupil::Eliminate::X << 0 << false << true;
}

void RenderTest::aTypedCoefficientOneNeedsNoSecondDivision() {
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(Pupil::Eliminate, eliminate);
  QFETCH(int, equation);
  QFETCH(bool, division);
  QFETCH(bool, value);
  Scene scene = WorkedExample();
  QVERIFY2(scene.Reach(Step::Multipliers), qPrintable(scene.error()));
  Tfm& form = scene.form;
  const auto reading = exercise::ReadSystem(first.toStdString(), second.toStdString());
  QVERIFY(reading.exercise);
  form.StartOnSystem(*reading.exercise);
  Pupil::Plan plan;
  plan.eliminate = eliminate;
  plan.equation = equation;
  QVERIFY2(scene.pupil.ReadShownSystem() && scene.pupil.Decide(plan),
           qPrintable(scene.pupil.error()));
  QCOMPARE(!scene.pupil.answers().substitution.division.isEmpty(), division);
  QCOMPARE(!scene.pupil.answers().substitution.value.isEmpty(), value);
  // The pupil checks on the way that the value row (eq9, fe9 focused, Button6
  // at (312, 648)) opens right after the sum when there is no division, and
  // the conclusion when the sum row gave the value.
  QVERIFY2(scene.pupil.Finish(), qPrintable(scene.pupil.error()));
  QCOMPARE(form.fe8->isHidden(), !division);
  QCOMPARE(form.fe9->isHidden(), !value);
  QCOMPARE(ScreenDifferences(form, form.progress().screen()), QString());
}

QTEST_MAIN(RenderTest)
#include "render_test.moc"
