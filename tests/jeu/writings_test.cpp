// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// "Accepter les écritures équivalentes": off, a right answer written
// otherwise is refused as described; on, it is accepted in its usual
// writing, the panel says so, the platform's error reports read in French,
// and a real mistake is refused as before.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include "jeu/jeu.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scene.h"

using exercise::Row;
using Step = Pupil::Step;

namespace {

QAction* Option(Tfm& form) {
  return form.findChild<QAction*>(QStringLiteral("actionEcrituresEquivalentes"));
}

// The panel's text: the message itself.
QString Panel(Tfm& form) {
  return form.findChild<QLabel*>(QStringLiteral("conseil"))->text();
}

// The edits of the open row, in the order the pupil fills them.
QList<QLineEdit*> EditsAt(Tfm& form, Step step) {
  switch (step) {
    case Step::FirstEquation:
      return {form.rep};
    case Step::Column:
      return {form.fe1, form.fe2, form.fe3};
    case Step::Division:
      return {form.fe4};
    case Step::Transpose:
      return {form.fe6};
    case Step::Sum:
      return {form.fe7};
    case Step::SecondDivision:
      return {form.fe8};
    default:
      return {form.couple};
  }
}

QPushButton* ValidateAt(Tfm& form, Step step) {
  switch (step) {
    case Step::FirstEquation:
      return form.Button4;
    case Step::Column:
      return form.Button3;
    case Step::Division:
      return form.Button5;
    default:
      return form.Button6;
  }
}

}  // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Row)

class WritingsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void init() { QSettings(QStringLiteral("Duvara"), QStringLiteral("Duvara")).clear(); }
  void cleanupTestCase() { QSettings(QStringLiteral("Duvara"), QStringLiteral("Duvara")).clear(); }

  void theCommandIsInTheMenuOffByDefaultAndRemembered() {
    {
      Tfm form(TestDialogs());
      QAction* option = Option(form);
      QVERIFY(option != nullptr);
      QVERIFY(option->isCheckable());
      QVERIFY(!option->isChecked());
      QCOMPARE(option->text().remove(QLatin1Char('&')),
               QStringLiteral("Accepter les écritures équivalentes"));
      QVERIFY(form.menu->menu()->actions().contains(option));
      option->trigger();  // as a click in the menu does
      QVERIFY(option->isChecked());
    }
    {
      Tfm again(TestDialogs());
      QVERIFY2(Option(again)->isChecked(), "remembered for the next run");
      Option(again)->trigger();
    }
    Tfm third(TestDialogs());
    QVERIFY(!Option(third)->isChecked());
  }

  // The worked example (3x+5y=-9, 6x-7y=33): each answer right but written
  // otherwise, and its usual writing.
  void aRightAnswerWrittenOtherwise_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("usual");
    QTest::addColumn<QString>("says");
    QTest::addColumn<Row>("row");
    QTest::newRow("equation, terms swapped")
        << Step::FirstEquation << QStringList{"10y+6x=-18"} << QStringList{"6x+10y=-18"}
        << QStringLiteral("« 6x+10y=-18 »") << Row::FirstEquation;
    QTest::newRow("column, 17 for +17 and a space")
        << Step::Column << QStringList{"0", "17", " -51"} << QStringList{"0", "+17", "-51"}
        << QStringLiteral("« +17 » et « -51 »") << Row::Column;
    QTest::newRow("division with spaces")
        << Step::Division << QStringList{"-51 : 17"} << QStringList{"-51:17"}
        << QStringLiteral("« -51:17 »") << Row::Division;
    QTest::newRow("division, signs moved")
        << Step::Division << QStringList{"51:-17"} << QStringList{"-51:17"}
        << QStringLiteral("« -51:17 »") << Row::Division;
    QTest::newRow("15 for +15") << Step::Transpose << QStringList{"15"} << QStringList{"+15"}
                                << QStringLiteral("« +15 »") << Row::Transpose;
    QTest::newRow("couple with spaces")
        << Step::Couple << QStringList{"(2 ; -3)"} << QStringList{"(2;-3)"}
        << QStringLiteral("« (2;-3) »") << Row::Couple;
    QTest::newRow("couple without parentheses")
        << Step::Couple << QStringList{"2;-3"} << QStringList{"(2;-3)"}
        << QStringLiteral("« (2;-3) »") << Row::Couple;
  }

  void aRightAnswerWrittenOtherwise() {
    QFETCH(Step, step);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, usual);
    QFETCH(QString, says);
    QFETCH(Row, row);
    says.replace(QLatin1Char(' '), QChar(0xA0));  // inside « »
    says.replace(QStringLiteral("\u00a0et\u00a0"), QStringLiteral(" et "));
    for (const bool accepted : {false, true}) {
      Scene scene = WorkedExample();
      Tfm& form = scene.form;
      if (Option(form)->isChecked() != accepted) Option(form)->trigger();
      QVERIFY2(scene.Reach(step), qPrintable(scene.error()));
      const QList<QLineEdit*> edits = EditsAt(form, step);
      for (int i = 0; i < edits.size(); ++i) drive::Type(edits[i], typed[i]);
      ModalCatcher catcher;
      ValidateAt(form, step)->click();
      const exercise::SessionRecord& record = form.sessionRecord();
      if (!accepted) {
        // As described: the row's own refusal, the row still open, and the
        // refusal counted as one of writing in the record.
        QCOMPARE(int(catcher.boxes().size()), 1);
        QCOMPARE(form.progress().row(), row);
        QCOMPARE(record.TotalWritings(), 1);
        QCOMPARE(record.TotalMistakes(), 0);
        QVERIFY(!Panel(form).startsWith(QStringLiteral("Juste.")));
        continue;
      }
      QVERIFY2(form.progress().row() != row || row == Row::Couple, "the next row is open");
      if (row == Row::Couple) {
        QCOMPARE(catcher.single().text, QStringLiteral("Bravo !"));
        QCOMPARE(record.Finished(), 1);
      } else {
        QVERIFY(catcher.boxes().empty());
      }
      QCOMPARE(Panel(form), QStringLiteral("Juste. On l'écrit d'habitude\u00a0: %1.").arg(says));
      QCOMPARE(record.TotalRefusals(), 0);
      // The box shows what was accepted, where it is still on screen.
      if (row != Row::FirstEquation) {
        for (int i = 0; i < edits.size(); ++i) QCOMPARE(edits[i]->text(), usual[i]);
      }
      // The pupil goes on from the accepted answer to "Bravo !".
      if (row != Row::Couple) {
        const Step next = static_cast<Step>(static_cast<int>(step) + 1);
        QVERIFY2(scene.pupil.Finish(next), qPrintable(scene.pupil.error()));
      }
    }
  }

  void multipliersWithASpace_data() {
    QTest::addColumn<bool>("accepted");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
  }

  void multipliersWithASpace() {
    QFETCH(bool, accepted);
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    if (accepted) Option(form)->trigger();
    QVERIFY2(scene.Reach(Step::Multipliers), qPrintable(scene.error()));
    drive::Click(form.M1);
    drive::Type(form.co1, QStringLiteral("2 "));
    ModalCatcher catcher;
    form.Button2->click();
    if (!accepted) {
      QCOMPARE(catcher.single().text, QStringLiteral("'2 ' is not a valid integer value."));
      QCOMPARE(form.progress().row(), Row::Multipliers);
      QCOMPARE(form.sessionRecord().TotalWritings(), 1);
      return;
    }
    QVERIFY(catcher.boxes().empty());
    QCOMPARE(form.progress().row(), Row::FirstEquation);
    QCOMPARE(form.co1->text(), QStringLiteral("2"));
    QCOMPARE(Panel(form), QStringLiteral("Juste. On l'écrit d'habitude\u00a0: «\u00a02\u00a0»."));
    QVERIFY2(scene.pupil.Finish(Step::FirstEquation), qPrintable(scene.pupil.error()));

    // Multipliers that cancel nothing, spaces or not, are refused as before.
    Scene again = WorkedExample();
    Option(again.form)->setChecked(true);
    QVERIFY2(again.Reach(Step::Multipliers), qPrintable(again.error()));
    drive::Click(again.form.M1);
    drive::Type(again.form.co1, QStringLiteral("3 "));
    ModalCatcher refused;
    again.form.Button2->click();
    QCOMPARE(
        refused.single().text,
        QStringLiteral("«\u00a03 \u00a0» contient un espace\u00a0: un nombre entier s'écrit sans "
                       "espace."));
    QCOMPARE(again.form.progress().row(), Row::Multipliers);
  }

  void aRealMistakeIsRefusedAsBefore() {
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    Option(form)->trigger();
    QVERIFY2(scene.Reach(Step::Column), qPrintable(scene.error()));
    // The y coefficient written otherwise, but the right-hand side wrong.
    drive::Type(form.fe1, QStringLiteral("0"));
    drive::Type(form.fe2, QStringLiteral("17"));
    drive::Type(form.fe3, QStringLiteral("-15"));
    {
      ModalCatcher catcher;
      form.Button3->click();
      QCOMPARE(catcher.single().text,
               QStringLiteral("Coefficient de y incorrect (n'oubliez pas le signe)."));
    }
    QCOMPARE(form.progress().row(), Row::Column);
    QCOMPARE(form.fe2->text(), QStringLiteral("17"));
    QVERIFY(scene.pupil.Finish(Step::Column));
    {
      ModalCatcher catcher;
      drive::Type(form.couple, QStringLiteral("(-3;2)"));
      form.Button6->click();
      QCOMPARE(catcher.single().text,
               QStringLiteral("Votre conclusion n'est pas correctement présentée"));
    }
  }

  void errorReportsReadInFrenchWhenTheOptionIsOn_data() {
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<QString>("division");
    QTest::newRow("off") << false << QStringLiteral("'2,5' is not a valid integer value.")
                         << QStringLiteral("Division by zero.");
    QTest::newRow("on") << true << QStringLiteral("«\u00a02,5\u00a0» n'est pas un nombre entier.")
                        << QStringLiteral("Division par zéro\u00a0: impossible.");
  }

  void errorReportsReadInFrenchWhenTheOptionIsOn() {
    QFETCH(bool, accepted);
    QFETCH(QString, conversion);
    QFETCH(QString, division);
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    if (accepted) Option(form)->trigger();
    QVERIFY2(scene.Reach(Step::Multipliers), qPrintable(scene.error()));
    drive::Click(form.M1);
    drive::Type(form.co1, QStringLiteral("2,5"));
    {
      ModalCatcher catcher;
      form.Button2->click();
      QCOMPARE(catcher.single().icon, QMessageBox::Critical);
      QCOMPARE(catcher.single().text, conversion);
    }
    drive::Type(form.Edit1, QStringLiteral("5"));
    form.Button11->click();  // ":"
    drive::Type(form.Edit2, QStringLiteral("0"));
    {
      ModalCatcher catcher;
      form.Button7->click();
      QCOMPARE(catcher.single().icon, QMessageBox::Critical);
      QCOMPARE(catcher.single().text, division);
    }
    // The second operand is read first: its error is the one reported.
    drive::Type(form.Edit1, QStringLiteral("xyz"));
    drive::Type(form.Edit2, QStringLiteral("abc"));
    {
      ModalCatcher catcher;
      form.Button7->click();
      QCOMPARE(catcher.single().text,
               accepted ? QStringLiteral("«\u00a0abc\u00a0» n'est pas un nombre entier.")
                        : QStringLiteral("'abc' is not a valid integer value."));
    }
  }
};

QTEST_MAIN(WritingsTest)
#include "writings_test.moc"
