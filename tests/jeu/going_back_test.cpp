// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Going back to a choice already made: the other operation once the column
// was validated, the other equation once the substitution went on. What was
// worked out from the old choice leaves the screen, nothing stale can be
// checked, and the pupil goes on from there to "Bravo !".
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "jeu/jeu.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "support/scripted_random.h"

using Step = Pupil::Step;
Q_DECLARE_METATYPE(Pupil::Step)

namespace {

// 2x+3y=5, 4x-6y=-2, solution (1; 1). Equation 1 times 2 gives 4x+6y=10:
// subtracting cancels x (12y=12), adding cancels y (8x=8).
Scene BothWays() {
  Pupil::Plan plan;
  plan.multiply = Pupil::Multiply::First;
  plan.eliminate = Pupil::Eliminate::X;
  plan.operation = Pupil::Operation::Subtract;
  return Scene(ScriptedRandom::System(1, 1, 2, 3, 4, -6), plan);
}

QString Hidden(const QList<QWidget*>& widgets) {
  QStringList shown;
  for (const QWidget* widget : widgets) {
    if (!widget->isHidden()) shown << widget->objectName();
  }
  return shown.join(QStringLiteral(", "));
}

}  // namespace

class GoingBackTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void otherOperationWithdrawsTheRowsAfterTheColumn_data();
  void otherOperationWithdrawsTheRowsAfterTheColumn();
  void refusedOperationChangesNothing();
  void otherEquationWithdrawsTheRowsBelowTheFirst_data();
  void otherEquationWithdrawsTheRowsBelowTheFirst();
  void rewrittenSystemFocusesTheOperationChoice();
};

void GoingBackTest::otherOperationWithdrawsTheRowsAfterTheColumn_data() {
  QTest::addColumn<Step>("reached");
  QTest::newRow("division row open") << Step::Division;
  QTest::newRow("value row open") << Step::Value;
  QTest::newRow("choice of equation") << Step::Equation;
  QTest::newRow("sum row open") << Step::Sum;
  QTest::newRow("conclusion open") << Step::Couple;
  QTest::newRow("after Bravo") << Step::Done;
}

void GoingBackTest::otherOperationWithdrawsTheRowsAfterTheColumn() {
  QFETCH(Step, reached);
  Scene scene = BothWays();
  QVERIFY2(scene.Reach(reached), qPrintable(scene.error()));
  Tfm& form = scene.form;

  ModalCatcher catcher;
  drive::ClickItem(form.RG1, 1);
  QCOMPARE(catcher.boxes().size(), std::size_t{0});

  // Everything after the column is gone, as after "Nouveau système".
  const QString stale =
      Hidden({form.Lin1, form.res3, form.res4,  form.fe4, form.res5, form.fe5,        form.Button5,
              form.RG2,  form.eq5,  form.croix, form.eq6, form.fe6,  form.Button6,    form.eq7,
              form.fe7,  form.eq8,  form.fe8,   form.eq9, form.fe9,  form.conclusion, form.couple});
  QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("still shown: ") + stale));
  QCOMPARE(form.res3->text(), QString());
  QCOMPARE(form.fe4->text(), QString());
  QCOMPARE(form.fe5->text(), QString());
  QCOMPARE(form.Button5->geometry().topLeft(), QPoint(344, 296));
  QCOMPARE(form.RG2->itemIndex(), -1);
  QCOMPARE(form.Button6->geometry().topLeft(), QPoint(312, 528));

  // The column again, for adding.
  QVERIFY(!form.fe1->isHidden() && !form.Button3->isHidden());
  QCOMPARE(form.sgn1->text(), QStringLiteral("+ ("));
  QCOMPARE(form.fe1->text(), QString());
  QCOMPARE(form.fe2->text(), QString());
  QCOMPARE(form.fe3->text(), QString());
  QCOMPARE(drive::Focused(&form), static_cast<QWidget*>(form.fe1));

  // 4x+6y=10 plus 4x-6y=-2: 8x=8. The old operation's answers are refused,
  // and so is the division by zero the old rows would have accepted.
  drive::Type(form.fe1, QStringLiteral("8"));
  drive::Type(form.fe2, QStringLiteral("+0"));
  drive::Type(form.fe3, QStringLiteral("8"));
  drive::Click(form.Button3);
  QCOMPARE(catcher.boxes().size(), std::size_t{0});
  QCOMPARE(form.res3->text(), QStringLiteral("8x          =8"));
  QCOMPARE(form.res4->text(), QStringLiteral(" x="));
  for (const char* wrong : {"12:12", "8:(0)"}) {
    catcher.clear();
    drive::Type(form.fe4, QString::fromLatin1(wrong));
    QTest::keyClick(form.fe4, Qt::Key_Return);
    QCOMPARE(catcher.single().text, QStringLiteral("Ce n'est pas l'opération attendue."));
  }
  QVERIFY(form.fe5->isHidden());

  // The pupil goes on with adding, from the division row, to "Bravo !".
  Pupil::Plan adding = scene.plan;
  adding.eliminate = Pupil::Eliminate::Y;
  adding.operation = Pupil::Operation::Add;
  QVERIFY2(scene.pupil.Decide(adding), qPrintable(scene.pupil.error()));
  QCOMPARE(scene.pupil.answers().k1, 2);
  QVERIFY2(scene.pupil.Finish(Step::Division), qPrintable(scene.pupil.error()));
}

void GoingBackTest::refusedOperationChangesNothing() {
  Scene scene = WorkedExample();
  QVERIFY2(scene.Reach(Step::SecondDivision), qPrintable(scene.error()));
  Tfm& form = scene.form;
  drive::Type(form.fe8, QStringLiteral("6:3"));

  const auto before = drive::Snapshot(form);
  ModalCatcher catcher;
  drive::ClickItem(form.RG1, 1);
  QCOMPARE(catcher.single().text,
           QString::fromUtf8("Additionner ne fera pas disparaître d'inconnue."));
  // Only the ticked item shows the refused choice.
  for (const QString& line : drive::Changed(before, drive::Snapshot(form))) {
    QVERIFY2(line.startsWith(QLatin1String("RG1:")), qPrintable(line));
  }
  catcher.clear();
  QVERIFY2(scene.pupil.Finish(Step::SecondDivision), qPrintable(scene.pupil.error()));
}

void GoingBackTest::otherEquationWithdrawsTheRowsBelowTheFirst_data() {
  QTest::addColumn<Step>("reached");
  QTest::newRow("sum row open") << Step::Sum;
  QTest::newRow("division row open") << Step::SecondDivision;
  QTest::newRow("value row open") << Step::SecondValue;
  QTest::newRow("conclusion open") << Step::Couple;
  QTest::newRow("after Bravo") << Step::Done;
}

void GoingBackTest::otherEquationWithdrawsTheRowsBelowTheFirst() {
  QFETCH(Step, reached);
  Scene scene = WorkedExample();
  QVERIFY2(scene.Reach(reached), qPrintable(scene.error()));
  Tfm& form = scene.form;

  ModalCatcher catcher;
  drive::ClickItem(form.RG2, 1);
  QCOMPARE(catcher.boxes().size(), std::size_t{0});

  const QString stale = Hidden(
      {form.eq7, form.fe7, form.eq8, form.fe8, form.eq9, form.fe9, form.conclusion, form.couple});
  QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("still shown: ") + stale));
  QCOMPARE(form.Button6->geometry().topLeft(), QPoint(312, 528));
  // The first row, redone for equation 2 (6x-7y=33, y = -3).
  QCOMPARE(form.eq5->text(), QStringLiteral("6x-7   (-3)=33"));
  QCOMPARE(form.eq6->text(), QStringLiteral("6x=33"));
  QCOMPARE(form.fe6->text(), QString());
  QCOMPARE(drive::Focused(&form), static_cast<QWidget*>(form.fe6));

  // Return validates the first row again, even where the conclusion was open.
  drive::Type(form.fe6, QStringLiteral("-21"));
  QTest::keyClick(form.fe6, Qt::Key_Return);
  QCOMPARE(catcher.boxes().size(), std::size_t{0});
  QCOMPARE(form.eq7->text(), QStringLiteral("6x="));
  QCOMPARE(form.Button6->geometry().topLeft(), QPoint(312, 568));

  Pupil::Plan other = scene.plan;
  other.equation = 1;
  QVERIFY2(scene.pupil.Decide(other), qPrintable(scene.pupil.error()));
  QVERIFY2(scene.pupil.Finish(Step::Sum), qPrintable(scene.pupil.error()));
}

void GoingBackTest::rewrittenSystemFocusesTheOperationChoice() {
  Scene scene = WorkedExample();
  QVERIFY2(scene.Reach(Step::Operation), qPrintable(scene.error()));
  Tfm& form = scene.form;
  QCOMPARE(drive::Focused(&form), static_cast<QWidget*>(form.RG1->item(0)));
  QCOMPARE(form.RG1->itemIndex(), -1);

  // Space chooses the item that has the focus: subtracting, accepted here.
  ModalCatcher catcher;
  QTest::keyClick(form.RG1->item(0), Qt::Key_Space);
  QCOMPARE(catcher.boxes().size(), std::size_t{0});
  QCOMPARE(form.RG1->itemIndex(), 0);
  QCOMPARE(drive::Focused(&form), static_cast<QWidget*>(form.fe1));
  QVERIFY2(scene.pupil.Finish(Step::Column), qPrintable(scene.pupil.error()));
}

QTEST_MAIN(GoingBackTest)
#include "going_back_test.moc"
