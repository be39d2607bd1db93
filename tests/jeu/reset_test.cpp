// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// "Nouveau système" in the middle of an exercise: whatever the steps showed,
// the screen returns to a fresh system and its multiplier step, and the
// calculator is left alone.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "jeu/jeu.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scripted_random.h"

Q_DECLARE_METATYPE(Pupil::Step)
Q_DECLARE_METATYPE(Pupil::Multiply)

class ResetTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void fromAnyStep_data();
  void fromAnyStep();
};

void ResetTest::fromAnyStep_data() {
  QTest::addColumn<Pupil::Step>("step");
  QTest::addColumn<Pupil::Multiply>("multiply");
  QTest::addColumn<bool>("typeMultipliers");  // both boxes ticked, texts typed, not validated

  using S = Pupil::Step;
  using M = Pupil::Multiply;
  QTest::newRow("just drawn") << S::Multipliers << M::Auto << false;
  QTest::newRow("both boxes ticked, 3 and abc typed") << S::Multipliers << M::Auto << true;
  QTest::newRow("first question, M1 hidden") << S::FirstEquation << M::Second << false;
  QTest::newRow("second question, M2 hidden") << S::SecondEquation << M::First << false;
  QTest::newRow("column") << S::Column << M::Both << false;
  QTest::newRow("division row") << S::Division << M::First << false;
  QTest::newRow("value row") << S::Value << M::First << false;
  QTest::newRow("choice of equation") << S::Equation << M::First << false;
  QTest::newRow("sum row") << S::Sum << M::First << false;
  QTest::newRow("conclusion, after Bravo") << S::Done << M::Both << false;
}

void ResetTest::fromAnyStep() {
  QFETCH(Pupil::Step, step);
  QFETCH(Pupil::Multiply, multiply);
  QFETCH(bool, typeMultipliers);

  // 3x+6y=-12, 6x-3y=21 (either equation alone can be multiplied), then
  // 2x+3y=13, 4x+5y=23.
  ScriptedRandom random = ScriptedRandom::System(2, -3, 3, 6, 6, -3);
  random.Append(ScriptedRandom::System(2, 3, 2, 3, 4, 5));
  Tfm form(TestDialogs(), random);
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));

  // The calculator holds a result of its own.
  drive::Type(form.Edit1, QStringLiteral("12"));
  drive::Type(form.Edit2, QStringLiteral("5"));
  drive::Click(form.Button10);
  drive::Click(form.Button7);
  QCOMPARE(form.Edit3->text(), QStringLiteral("60"));

  Pupil pupil(form);
  Pupil::Plan plan;
  plan.multiply = multiply;
  QVERIFY2(pupil.ReachStep(step, plan), qPrintable(pupil.error()));
  if (typeMultipliers) {
    drive::Click(form.M1);
    drive::Type(form.co1, QStringLiteral("3"));
    drive::Click(form.M2);
    drive::Type(form.co2, QStringLiteral("abc"));
    QVERIFY(!form.co1->isHidden() && !form.par2->isHidden());
  }

  // The pupil presses "Nouveau système" and reads the new system.
  QVERIFY2(pupil.NewExercise(), qPrintable(pupil.error()));
  QCOMPARE(form.eq1->text(), QStringLiteral("2x+3y=13"));
  QCOMPARE(form.eq2->text(), QStringLiteral("4x+5y=23"));
  QVERIFY2(drive::FitsInk(form.eq1->width(), form.eq1, form.eq1->text()),
           qPrintable(QString::number(form.eq1->width())));
  QCOMPARE(drive::Focused(&form), static_cast<QWidget*>(form.Button1));

  // Only the system and the multiplier step stay among the steps' controls,
  // with the side column (menu, hint, panel, level and pupil), always in view.
  const QStringList stay = {"Button1",      "Button12",      "GroupBox1",  "acco1",
                            "eq1",          "eq2",           "M1",         "M2",
                            "Button2",      "menu",          "indice",     "conseil",
                            "conseilTitre", "niveauCourant", "eleveTitre", "eleveCourant"};
  for (QWidget* widget : form.ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QString name = widget->objectName();
    if (name.isEmpty()) continue;
    QVERIFY2(widget->isHidden() != stay.contains(name), qPrintable(name));
  }
  QVERIFY(!form.M1->isChecked());
  QVERIFY(!form.M2->isChecked());
  for (ui::RadioGroup* group : {form.RG1, form.RG2}) {
    QCOMPARE(group->itemIndex(), -1);
    QVERIFY(!group->item(0)->isChecked() && !group->item(1)->isChecked());
  }
  for (QLineEdit* edit : {form.co1, form.co2, form.rep, form.fe4, form.fe5}) {
    QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
  }
  QCOMPARE(form.Button5->geometry().topLeft(), QPoint(344, 296));
  QCOMPARE(form.Button6->geometry().topLeft(), QPoint(312, 528));
  QCOMPARE(form.res3->text(), QString());

  QCOMPARE(form.Edit1->text(), QStringLiteral("12"));
  QCOMPARE(form.Edit2->text(), QStringLiteral("5"));
  QCOMPARE(form.Label1->text(), QStringLiteral("x"));
  QCOMPARE(form.Edit3->text(), QStringLiteral("60"));

  // Nothing of the last exercise is in the way of the new one.
  QVERIFY2(pupil.Decide(Pupil::Plan()), qPrintable(pupil.error()));
  QVERIFY2(pupil.Finish(), qPrintable(pupil.error()));
}

QTEST_MAIN(ResetTest)
#include "reset_test.moc"
