// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Whole exercises carried to "Bravo !" by the automated pupil, on systems the
// clock draws and on fixed systems that force each path of the method.
#include <QLineEdit>
#include <QTest>
#include <set>

#include "jeu/jeu.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "support/scripted_random.h"

using Plan = Pupil::Plan;
using M = Pupil::Multiply;
using E = Pupil::Eliminate;
using O = Pupil::Operation;

Q_DECLARE_METATYPE(Pupil::Multiply)
Q_DECLARE_METATYPE(Pupil::Eliminate)
Q_DECLARE_METATYPE(Pupil::Operation)

namespace {

const QString kTen(10, QLatin1Char(' '));

// The path an exercise took, as one word per choice.
QStringList PathOf(const Pupil& pupil) {
  const Pupil::Answers& a = pupil.answers();
  static const char* const multiply[] = {"auto", "multiply eq1", "multiply eq2", "multiply both",
                                         "multiply neither"};
  return {QString::fromLatin1(multiply[static_cast<int>(a.multiply)]),
          a.adding ? QStringLiteral("add") : QStringLiteral("subtract"),
          a.yRemains ? QStringLiteral("y remains") : QStringLiteral("x remains"),
          a.division.isEmpty() ? QStringLiteral("R = ±1") : QStringLiteral("R ≠ ±1"),
          a.equation == 0 ? QStringLiteral("into eq1") : QStringLiteral("into eq2")};
}

}  // namespace

class WholeExerciseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void fixedSystems_data();
  void fixedSystems();
  void everyPathIsCovered();
  void clockSystems();

 private:
  std::set<QString> fixedPaths_;
};

void WholeExerciseTest::fixedSystems_data() {
  QTest::addColumn<QList<int>>("draws");  // x, y, a1, b1, a2, b2
  QTest::addColumn<Pupil::Multiply>("multiply");
  QTest::addColumn<Pupil::Eliminate>("eliminate");
  QTest::addColumn<Pupil::Operation>("operation");
  QTest::addColumn<int>("equation");
  QTest::addColumn<QList<int>>("multipliers");  // typed as they stand when given
  // Worked by hand, so that the pupil's own rules are checked too.
  QTest::addColumn<QString>("rewritten1");
  QTest::addColumn<QString>("res3");
  QTest::addColumn<QString>("division");
  QTest::addColumn<QString>("eq5");
  QTest::addColumn<QString>("transpose");
  QTest::addColumn<QString>("secondDivision");

  const QList<int> none;
  // 3x+5y=-9, 6x-7y=33; solution (2; -3).
  const QList<int> s1 = {2, -3, 3, 5, 6, -7};
  QTest::newRow("eq1 x2, subtract, y remains, into eq1")
      << s1 << M::First << E::X << O::Subtract << 0 << none << "6x+10y=-18" << kTen + "17y=-51"
      << "-51:17"
      << "3x+5   (-3)=-9"
      << "+15"
      << "6:3";
  QTest::newRow("eq1 x-2, add, negative R, into eq2")
      << s1 << M::First << E::X << O::Add << 1 << none << "-6x-10y=18" << kTen + "-17y=51"
      << "51:(-17)"
      << "6x-7   (-3)=33"
      << "-21"
      << "12:6";
  QTest::newRow("both x7 and x5, add, x remains, into eq2")
      << s1 << M::Both << E::Y << O::Auto << 1 << none << "21x+35y=-63"
      << "51x" + kTen + "=102"
      << "102:51"
      << "6   2-7y=33"
      << "-12"
      << "21:(-7)";
  // 5x+6y=-7, 7x-3y=13; solution (1; -2).
  QTest::newRow("eq2 x2, add, x remains, into eq2")
      << QList<int>{1, -2, 5, 6, 7, -3} << M::Second << E::Y << O::Auto << 1 << none << "5x+6y=-7"
      << "19x" + kTen + "=19"
      << "19:19"
      << "7   1-3y=13"
      << "-7"
      << "6:(-3)";
  // 3x+2y=7, -3x+4y=5; solution (1; 2).
  QTest::newRow("neither, add, y remains, into eq1")
      << QList<int>{1, 2, 3, 2, -3, 4} << M::Neither << E::Auto << O::Auto << 0 << none << "3x+2y=7"
      << kTen + "6y=12"
      << "12:6"
      << "3x+2   2=7"
      << "-4"
      << "3:3";
  // 4x+5y=7, 6x-5y=-27; solution (-2; 3).
  QTest::newRow("neither, add, x remains, into eq2") << QList<int>{-2, 3, 4, 5, 6, -5} << M::Neither
                                                     << E::Auto << O::Auto << 1 << none << "4x+5y=7"
                                                     << "10x" + kTen + "=-20"
                                                     << "-20:10"
                                                     << "6   (-2)-5y=-27"
                                                     << "+12"
                                                     << "-15:(-5)";
  // 4x+3y=5, 6x+5y=7; solution (2; -1).
  QTest::newRow("both x3 and x2, subtract, R = -1, into eq1")
      << QList<int>{2, -1, 4, 3, 6, 5} << M::Both << E::X << O::Auto << 0 << none << "12x+9y=15"
      << kTen + "-y=1" << QString() << "4x+3   (-1)=5"
      << "+3"
      << "8:4";
  // 2x+3y=13, 4x+5y=23; solution (2; 3).
  QTest::newRow("eq1 x2, subtract, R = 1, into eq2")
      << QList<int>{2, 3, 2, 3, 4, 5} << M::First << E::X << O::Subtract << 1 << none << "4x+6y=26"
      << kTen + "y=3" << QString() << "4x+5   3=23"
      << "-15"
      << "8:4";
  // 4x+6y=10, 6x-9y=-3; solution (1; 1).
  QTest::newRow("both x3 and x2, add, x remains, into eq1")
      << QList<int>{1, 1, 4, 6, 6, -9} << M::Both << E::Y << O::Auto << 0 << none << "12x+18y=30"
      << "24x" + kTen + "=24"
      << "24:24"
      << "4   1+6y=10"
      << "-4"
      << "6:6";
  // 6x+5y=-3, -9x+7y=-39; solution (2; -3). Multipliers far beyond 16 bits
  // are kept whole and every text is computed exactly.
  QTest::newRow("multipliers 60000 and 40000")
      << QList<int>{2, -3, 6, 5, -9, 7} << M::Both << E::Auto << O::Auto << 1
      << QList<int>{60000, 40000} << "360000x+300000y=-180000" << kTen + "580000y=-1740000"
      << "-1740000:580000"
      << "-9x+7   (-3)=-39"
      << "+21"
      << "-18:(-9)";
}

void WholeExerciseTest::fixedSystems() {
  QFETCH(QList<int>, draws);
  QFETCH(Pupil::Multiply, multiply);
  QFETCH(Pupil::Eliminate, eliminate);
  QFETCH(Pupil::Operation, operation);
  QFETCH(int, equation);
  QFETCH(QList<int>, multipliers);

  Scene scene(SystemOf(draws));
  QVERIFY(QTest::qWaitForWindowActive(&scene.form));

  Pupil& pupil = scene.pupil;
  Plan plan;
  plan.multiply = multiply;
  plan.eliminate = eliminate;
  plan.operation = operation;
  plan.equation = equation;
  if (!multipliers.isEmpty()) plan.multipliers = std::make_pair(multipliers[0], multipliers[1]);
  QVERIFY2(pupil.NewExercise(), qPrintable(pupil.error()));
  QVERIFY2(pupil.Decide(plan), qPrintable(pupil.error()));

  const Pupil::Answers& a = pupil.answers();
  QTEST(a.rewritten1, "rewritten1");
  QTEST(a.combined, "res3");
  QTEST(a.division, "division");
  QTEST(a.substitution.whole, "eq5");
  QTEST(a.substitution.transpose, "transpose");
  QTEST(a.substitution.division, "secondDivision");

  QVERIFY2(pupil.Finish(), qPrintable(pupil.error()));
  // Every step that opens an edit was checked to have put the focus there.
  QVERIFY(pupil.focusChecks() >= 9);
  fixedPaths_.insert(PathOf(pupil).join(QStringLiteral(", ")));
}

void WholeExerciseTest::everyPathIsCovered() {
  // Each choice of the method appears in at least one fixed exercise above.
  if (fixedPaths_.empty()) QSKIP("needs the fixed systems to have run first");
  std::set<QString> seen;
  for (const QString& path : fixedPaths_) {
    for (const QString& word : path.split(QStringLiteral(", "))) seen.insert(word);
  }
  for (const char* word :
       {"multiply eq1", "multiply eq2", "multiply both", "multiply neither", "subtract", "add",
        "x remains", "y remains", "R = ±1", "R ≠ ±1", "into eq1", "into eq2"}) {
    QVERIFY2(seen.count(QString::fromUtf8(word)) == 1, word);
  }
}

void WholeExerciseTest::clockSystems() {
  // Fresh systems from the clock, one window for all of them: each new
  // exercise starts from the end of the last one.
  Tfm form(TestDialogs());
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  Pupil pupil(form);
  const M ways[] = {M::First, M::Second, M::Both, M::Neither};
  for (int i = 0; i < 40; ++i) {
    Plan plan;
    plan.multiply = ways[i % 4];
    plan.eliminate = (i / 4) % 2 ? E::Y : E::X;
    plan.operation = (i / 8) % 3 == 0 ? O::Auto : (i / 8) % 3 == 1 ? O::Subtract : O::Add;
    plan.equation = i % 2;
    QVERIFY2(pupil.NewExercise(), qPrintable(pupil.error()));
    // Multiplying both equations always works; the other ways depend on the system.
    if (!Pupil::Feasible(pupil.system(), plan)) {
      plan.multiply = M::Both;
      plan.operation = O::Auto;
    }
    QVERIFY2(pupil.Decide(plan), qPrintable(pupil.error()));
    QVERIFY2(pupil.Finish(), qPrintable(pupil.error()));
  }
}

QTEST_MAIN(WholeExerciseTest)
#include "whole_exercise_test.moc"
