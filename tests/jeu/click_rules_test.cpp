// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// When the handlers of the check boxes, the radio groups and the equation
// labels run: a box on every change, by the pupil or by code; a radio group
// only on the pupil's new choice; an equation only while a question is open.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "jeu/jeu.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "support/scripted_random.h"

using Step = Pupil::Step;

namespace {}  // namespace

class ClickRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void checkBoxesReactToEveryChange();
  void uncheckingAfterAcceptanceKeepsTheMultiplier();
  void firstRadioGroupReactsToThePupilsNewChoiceOnly();
  void secondRadioGroupReactsToThePupilsNewChoiceOnly();
  void equationsAreCopiedOnlyWhileAQuestionIsOpen();
};

void ClickRulesTest::checkBoxesReactToEveryChange() {
  Scene scene = WorkedExample();
  QVERIFY2(scene.Reach(Step::Multipliers), qPrintable(scene.error()));
  Tfm& form = scene.form;

  // Ticked from code: the box's own " par" and edit appear, the other line's do not.
  form.M1->setChecked(true);
  QVERIFY(!form.par1->isHidden() && !form.co1->isHidden());
  QVERIFY(form.par2->isHidden() && form.co2->isHidden());
  drive::Type(form.co1, QStringLiteral("7"));
  form.M2->setChecked(true);
  QVERIFY(!form.par2->isHidden() && !form.co2->isHidden());

  // Unticked and ticked again: the text typed before is still there.
  form.M1->setChecked(false);
  QVERIFY(form.par1->isHidden() && form.co1->isHidden());
  form.M1->setChecked(true);
  QCOMPARE(form.co1->text(), QStringLiteral("7"));

  // A new exercise unticks both boxes, which hides their lines and empties them.
  const exercise::Exercise system = form.Exercise();
  form.StartOnSystem(system);
  QVERIFY(!form.M1->isChecked() && !form.M2->isChecked());
  for (QWidget* hidden : {static_cast<QWidget*>(form.par1), static_cast<QWidget*>(form.co1),
                          static_cast<QWidget*>(form.par2), static_cast<QWidget*>(form.co2)}) {
    QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
  }
  QCOMPARE(form.co1->text(), QString());
}

void ClickRulesTest::uncheckingAfterAcceptanceKeepsTheMultiplier() {
  Scene scene = WorkedExample();
  QVERIFY2(scene.Reach(Step::FirstEquation), qPrintable(scene.error()));
  Tfm& form = scene.form;
  QCOMPARE(form.Exercise().k1, 2);

  // The choice made stays on the screen and the box still acts on its line,
  // but the multiplier is read no more.
  drive::Click(form.M1);
  QVERIFY(form.par1->isHidden() && form.co1->isHidden());
  QVERIFY(!form.pt1->isHidden());
  QCOMPARE(form.Exercise().k1, 2);
  drive::Click(form.M1);
  QVERIFY(!form.co1->isHidden());
  QCOMPARE(form.co1->text(), QStringLiteral("2"));
  QVERIFY2(scene.pupil.Finish(Step::FirstEquation), qPrintable(scene.pupil.error()));
}

void ClickRulesTest::firstRadioGroupReactsToThePupilsNewChoiceOnly() {
  Scene scene = WorkedExample();
  QVERIFY2(scene.Reach(Step::Operation), qPrintable(scene.error()));
  Tfm& form = scene.form;
  ModalCatcher catcher;

  // Choices and texts set from code run nothing.
  form.RG1->setItemIndex(0);
  form.RG1->setItemText(1, QStringLiteral("J'additionne membre à membre."));
  QVERIFY(form.fe1->isHidden());
  form.RG1->setItemIndex(-1);
  QCOMPARE(form.RG1->itemIndex(), -1);
  QVERIFY(form.fe1->isHidden());

  // The pupil's choice runs it once; clicking the same item again runs nothing,
  // so the column is not refilled and what was typed stays.
  drive::ClickItem(form.RG1, 0);
  QVERIFY(!form.fe1->isHidden());
  drive::Type(form.fe1, QStringLiteral("5"));
  drive::ClickItem(form.RG1, 0);
  QCOMPARE(form.fe1->text(), QStringLiteral("5"));
  QCOMPARE(catcher.boxes().size(), std::size_t{0});

  // A choice cleared from code lets the same item count as new again.
  form.RG1->setItemIndex(-1);
  drive::ClickItem(form.RG1, 0);
  QCOMPARE(form.fe1->text(), QString());
  QCOMPARE(catcher.boxes().size(), std::size_t{0});
}

void ClickRulesTest::secondRadioGroupReactsToThePupilsNewChoiceOnly() {
  Scene scene = WorkedExample();
  QVERIFY2(scene.Reach(Step::Equation), qPrintable(scene.error()));
  Tfm& form = scene.form;
  Pupil& pupil = scene.pupil;

  form.RG2->setItemIndex(1);
  form.RG2->setItemIndex(-1);
  QVERIFY(form.eq5->isHidden() && form.Button6->isHidden());

  // Into equation 1, then on to the sum row, with a sum half typed.
  QVERIFY2(pupil.Answer(Step::Equation), qPrintable(pupil.error()));
  QVERIFY2(pupil.Answer(Step::Transpose), qPrintable(pupil.error()));
  drive::Type(form.fe7, QStringLiteral("9"));
  const QString term = form.eq7->text();

  {
    ModalCatcher catcher;
    drive::ClickItem(form.RG2, 0);
    QCOMPARE(form.fe6->text(), QStringLiteral("+15"));
    QCOMPARE(catcher.boxes().size(), std::size_t{0});
  }

  // Choosing equation 2 withdraws the rows below the first and redoes the
  // first one for equation 2, with Button6 back on it.
  drive::ClickItem(form.RG2, 1);
  QCOMPARE(form.eq5->text(), QStringLiteral("6x-7   (-3)=33"));
  QCOMPARE(form.eq6->text(), QStringLiteral("6x=33"));
  QCOMPARE(form.eq6->x(), 192 - form.eq6->width());
  QCOMPARE(form.fe6->text(), QString());
  QCOMPARE(drive::Focused(&form), static_cast<QWidget*>(form.fe6));
  QVERIFY(form.eq7->isHidden() && form.fe7->isHidden());
  QCOMPARE(form.Button6->geometry().topLeft(), QPoint(312, 528));
  QVERIFY(term != QStringLiteral("6x="));
  // 6x-7y=33 with y = -3: -21 changes side, then 6x = 33 - 21 = 12.
  ModalCatcher catcher;
  drive::Type(form.fe6, QStringLiteral("-21"));
  QTest::keyClick(form.fe6, Qt::Key_Return);
  QCOMPARE(form.eq7->text(), QStringLiteral("6x="));
  QCOMPARE(form.fe7->text(), QString());
  QCOMPARE(form.Button6->geometry().topLeft(), QPoint(312, 568));
  drive::Type(form.fe7, QStringLiteral("12"));
  drive::Click(form.Button6);
  QCOMPARE(catcher.boxes().size(), std::size_t{0});
  QVERIFY(!form.fe8->isHidden());
  QCOMPARE(form.Button6->y(), 608);

  // Rendering again changes nothing: the choice stays ticked, the row open.
  const QString substituted = form.eq5->text();
  form.Render();
  QCOMPARE(form.RG2->itemIndex(), 1);
  QCOMPARE(form.eq5->text(), substituted);
  QCOMPARE(form.Button6->y(), 608);
  QCOMPARE(form.fe8->text(), QString());
  QVERIFY(!form.fe8->isHidden());
}

void ClickRulesTest::equationsAreCopiedOnlyWhileAQuestionIsOpen() {
  Scene scene = WorkedExample();
  QVERIFY2(scene.Reach(Step::Multipliers), qPrintable(scene.error()));
  Tfm& form = scene.form;

  form.rep->setText(QStringLiteral("kept"));
  drive::Click(form.eq1);
  QCOMPARE(form.rep->text(), QStringLiteral("kept"));

  QVERIFY2(scene.pupil.Answer(Step::Multipliers), qPrintable(scene.pupil.error()));
  // Either equation, during either question, replaces the answer; the focus stays.
  drive::Type(form.rep, QStringLiteral("6x"));
  drive::Click(form.eq2);
  QCOMPARE(form.rep->text(), QStringLiteral("6x-7y=33"));
  drive::Click(form.eq1);
  QCOMPARE(form.rep->text(), QStringLiteral("3x+5y=-9"));
  QCOMPARE(drive::Focused(&form), static_cast<QWidget*>(form.rep));
  QVERIFY2(scene.pupil.Answer(Step::FirstEquation), qPrintable(scene.pupil.error()));
  drive::Click(form.eq2);
  QCOMPARE(form.rep->text(), QStringLiteral("6x-7y=33"));
  QVERIFY2(scene.pupil.Answer(Step::SecondEquation), qPrintable(scene.pupil.error()));

  // Once both are written, the question is closed.
  form.rep->setText(QStringLiteral("kept"));
  drive::Click(form.eq1);
  QCOMPARE(form.rep->text(), QStringLiteral("kept"));
}

QTEST_MAIN(ClickRulesTest)
#include "click_rules_test.moc"
