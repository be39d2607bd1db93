// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Wrong answers at every step: the exact message, and nothing else changes
// (the typed text stays, the validate button stays on its row, no control
// appears), except that a wrong rewritten equation asks the question again.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "jeu/jeu.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "support/scripted_random.h"

using Step = Pupil::Step;

namespace {

// Exercises with known answers, each a system and a way to solve it.
enum class Fixture {
  // 3x+5y=-9, 6x-7y=33, solution (2; -3); equation 1 times 2, subtract:
  // 0x+17y=-51, -51:17, -3; into equation 1: +15, 6, 6:3, 2, (2;-3).
  Subtract,
  // The same with equation 1 times -2, add: 0x-17y=51, 51:(-17), -3; into
  // equation 2: -21, 12, 12:6, 2.
  Add,
  // 2x+3y=13, 4x+5y=23, solution (2; 3); equation 1 times 2, subtract:
  // 0x+1y=3, no division row, 3.
  UnitCoefficient,
  // 2x+3y=13, 5x-6y=-8, solution (2; 3); equation 1 times 2, add: 9x+0y=18.
  ZeroY,
};

ScriptedRandom DrawsOf(Fixture fixture) {
  switch (fixture) {
    case Fixture::Subtract:
    case Fixture::Add:
      return ScriptedRandom::System(2, -3, 3, 5, 6, -7);
    case Fixture::UnitCoefficient:
      return ScriptedRandom::System(2, 3, 2, 3, 4, 5);
    case Fixture::ZeroY:
      return ScriptedRandom::System(2, 3, 2, 3, 5, -6);
  }
  return ScriptedRandom({});
}

Pupil::Plan PlanOf(Fixture fixture) {
  Pupil::Plan plan;
  plan.multiply = Pupil::Multiply::First;
  plan.eliminate = fixture == Fixture::ZeroY ? Pupil::Eliminate::Y : Pupil::Eliminate::X;
  plan.operation = fixture == Fixture::Subtract || fixture == Fixture::UnitCoefficient
                       ? Pupil::Operation::Subtract
                       : Pupil::Operation::Add;
  plan.equation = fixture == Fixture::Add ? 1 : 0;
  return plan;
}

const QString kTryAgain = QStringLiteral("Non, essayez à nouveau");

}  // namespace

Q_DECLARE_METATYPE(Fixture)
Q_DECLARE_METATYPE(Step)

class WrongAnswersTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void multipliers_data();
  void multipliers();
  void rewrite_data();
  void rewrite();
  void operation_data();
  void operation();
  void column_data();
  void column();
  void rows_data();
  void rows();
  void bravoAgain();
  void tickingWithTheMouseAsksTheMultiplier();

 private:
  // Types the answer, presses the button and checks the one box it shows.
  void Refuse(Tfm& form, QLineEdit* edit, QPushButton* button, const QString& answer,
              const QString& message, QMessageBox::Icon icon = QMessageBox::NoIcon);
  // After a refusal the box at fault has the focus and its whole text
  // selected: a key typed replaces the answer rather than adding to it.
  void TypingReplaces(Tfm& form, QLineEdit* atFault);
};

void WrongAnswersTest::TypingReplaces(Tfm& form, QLineEdit* atFault) {
  QCOMPARE(drive::Focused(&form), static_cast<QWidget*>(atFault));
  QCOMPARE(atFault->selectedText(), atFault->text());
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
  QCOMPARE(atFault->text(), QStringLiteral("7"));
}

void WrongAnswersTest::Refuse(Tfm& form, QLineEdit* edit, QPushButton* button,
                              const QString& answer, const QString& message,
                              QMessageBox::Icon icon) {
  if (edit) drive::Type(edit, answer);
  const auto before = drive::Snapshot(form);
  ModalCatcher catcher;
  drive::Click(button);
  const ModalCatcher::Box box = catcher.single();
  QCOMPARE(box.text, message);
  QCOMPARE(box.icon, icon);
  QCOMPARE(box.title, QStringLiteral("Duvara"));
  QCOMPARE(box.buttonCount, 1);
  QVERIFY(box.hasOk);
  QCOMPARE(drive::Changed(before, drive::Snapshot(form)), QStringList());
}

// --- Multipliers -------------------------------------------------------------------

void WrongAnswersTest::multipliers_data() {
  QTest::addColumn<QString>("co1");  // null: M1 left unticked
  QTest::addColumn<QString>("co2");
  QTest::addColumn<bool>("untickM1");  // after typing co1
  QTest::addColumn<QString>("message");
  QTest::addColumn<QMessageBox::Icon>("icon");
  QTest::addColumn<QString>("fault");  // the edit then focused; empty: none typed

  const QString unticked;
  const QString empty = QLatin1String("");
  const QString bad = QStringLiteral("'%1' is not a valid integer value.");
  const auto critical = QMessageBox::Critical;
  auto row = [](const char* tag, const QString& co1, const QString& co2, const QString& message,
                QMessageBox::Icon icon, const char* fault, bool untick = false) {
    QTest::newRow(tag) << co1 << co2 << untick << message << icon << QString::fromLatin1(fault);
  };
  row("empty", empty, unticked, bad.arg(""), critical, "co1");
  row("abc", "abc", unticked, bad.arg("abc"), critical, "co1");
  row("trailing space", "3 ", unticked, bad.arg("3 "), critical, "co1");
  row("beyond 32 bits", "99999999999", unticked, bad.arg("99999999999"), critical, "co1");
  row("co1 is read before co2", "q1", "q2", bad.arg("q1"), critical, "co1");
  row("co2 wrong", "2", "abc", bad.arg("abc"), critical, "co2");

  const QString cannot =
      QStringLiteral("Les coefficients retenus ne permettent pas d'annuler une des inconnues");
  const auto plain = QMessageBox::NoIcon;
  row("nothing multiplied", unticked, unticked, cannot, plain, "");
  row("eq1 times 3", "3", unticked, cannot, plain, "co1");
  row("both times 2", "2", "2", cannot, plain, "co1");
  // An unticked box's edit is hidden and not read: its multiplier is 1.
  row("co1 typed then unticked", "abc", unticked, cannot, plain, "", true);

  // Multiplying by 0 wipes the equation out: refused, whatever the other one.
  const QString zero = QStringLiteral(
      "Multiplier une équation par 0 la fait disparaître : choisissez un autre coefficient.");
  row("eq1 times 0", "0", unticked, zero, plain, "co1");
  row("eq2 times 0", unticked, "-0", zero, plain, "co2");
  row("eq2 times 0 after a good co1", "3", "0", zero, plain, "co2");
  row("both times 0", "0", "0", zero, plain, "co1");
}

void WrongAnswersTest::multipliers() {
  QFETCH(QString, co1);
  QFETCH(QString, co2);
  QFETCH(bool, untickM1);
  QFETCH(QString, message);
  QFETCH(QMessageBox::Icon, icon);
  QFETCH(QString, fault);

  Scene scene(DrawsOf(Fixture::Subtract), PlanOf(Fixture::Subtract));
  QVERIFY2(scene.Reach(Step::Multipliers), qPrintable(scene.error()));
  Tfm& form = scene.form;
  if (!co1.isNull()) {
    drive::Click(form.M1);
    drive::Type(form.co1, co1);
    if (untickM1) drive::Click(form.M1);
  }
  if (!co2.isNull()) {
    drive::Click(form.M2);
    drive::Type(form.co2, co2);
  }
  Refuse(form, nullptr, form.Button2, QString(), message, icon);
  if (QTest::currentTestFailed()) return;
  QVERIFY(!form.Button2->isHidden());
  QVERIFY(form.que->isHidden());
  if (!fault.isEmpty()) TypingReplaces(form, form.findChild<QLineEdit*>(fault));
}

// --- Rewriting -------------------------------------------------------------------

void WrongAnswersTest::rewrite_data() {
  QTest::addColumn<int>("question");
  QTest::addColumn<QString>("answer");  // null: the pupil clicks eq2 instead of typing

  // The first equation times 2 is 6x+10y=-18; the second is kept: 6x-7y=33.
  QTest::newRow("spaces") << 1 << "6x + 10y = -18";
  QTest::newRow("trailing space") << 1 << "6x+10y=-18 ";
  QTest::newRow("plus sign in front") << 1 << "+6x+10y=-18";
  QTest::newRow("capitals") << 1 << "6X+10Y=-18";
  QTest::newRow("not multiplied") << 1 << "3x+5y=-9";
  QTest::newRow("empty") << 1 << "";
  QTest::newRow("eq2 copied") << 1 << QString();
  QTest::newRow("second, multiplied too") << 2 << "12x-14y=66";
  QTest::newRow("second, trailing space") << 2 << "6x-7y=33 ";
}

void WrongAnswersTest::rewrite() {
  QFETCH(int, question);
  QFETCH(QString, answer);

  Scene scene(DrawsOf(Fixture::Subtract), PlanOf(Fixture::Subtract));
  QVERIFY2(scene.Reach(question == 1 ? Step::FirstEquation : Step::SecondEquation),
           qPrintable(scene.error()));
  Tfm& form = scene.form;
  if (answer.isNull()) {
    drive::Click(form.eq2);
    QCOMPARE(form.rep->text(), form.eq2->text());
  } else {
    drive::Type(form.rep, answer);
  }
  const QString asked = form.que->text();
  const auto before = drive::Snapshot(form);
  ModalCatcher catcher;
  drive::Click(form.Button4);
  QCOMPARE(catcher.single().text, QStringLiteral("Non, essayez à nouveau..."));
  // The same question again, with the answer removed and the focus in it.
  QCOMPARE(form.que->text(), asked);
  QCOMPARE(form.rep->text(), QString());
  QCOMPARE(drive::Focused(&form), static_cast<QWidget*>(form.rep));
  const QStringList changed = drive::Changed(before, drive::Snapshot(form));
  QCOMPARE(changed.size(), answer.isEmpty() && !answer.isNull() ? 0 : 1);
  if (!changed.isEmpty()) QVERIFY2(changed[0].startsWith("rep:"), qPrintable(changed[0]));
}

// --- Adding or subtracting ---------------------------------------------------------

void WrongAnswersTest::operation_data() {
  QTest::addColumn<Fixture>("fixture");
  QTest::addColumn<int>("refused");
  QTest::addColumn<QString>("message");

  // Equation 1 times 2 cancels x by subtracting only; times -2 by adding only.
  QTest::newRow("adding refused") << Fixture::Subtract << 1
                                  << "Additionner ne fera pas disparaître d'inconnue.";
  QTest::newRow("subtracting refused")
      << Fixture::Add << 0 << "Soustraire ne fera pas disparaître d'inconnue.";
}

void WrongAnswersTest::operation() {
  QFETCH(Fixture, fixture);
  QFETCH(int, refused);
  QFETCH(QString, message);

  Scene scene(DrawsOf(fixture), PlanOf(fixture));
  QVERIFY2(scene.Reach(Step::Operation), qPrintable(scene.error()));
  Tfm& form = scene.form;
  const bool adding = form.Exercise().adding;
  auto before = drive::Snapshot(form);
  {
    ModalCatcher catcher;
    drive::ClickItem(form.RG1, refused);
    QCOMPARE(catcher.single().text, message);
  }
  // The refused item stays ticked and nothing else changes.
  QCOMPARE(form.RG1->itemIndex(), refused);
  QCOMPARE(form.Exercise().adding, adding);
  const QStringList changed = drive::Changed(before, drive::Snapshot(form));
  QCOMPARE(changed.size(), 1);
  QVERIFY2(changed[0].startsWith("RG1:"), qPrintable(changed[0]));

  // A click on the item already ticked reports nothing, so says nothing.
  before = drive::Snapshot(form);
  {
    ModalCatcher catcher;
    drive::ClickItem(form.RG1, refused);
    QCOMPARE(catcher.boxes().size(), std::size_t{0});
  }
  QCOMPARE(drive::Changed(before, drive::Snapshot(form)), QStringList());

  // The other item is accepted and the pupil goes on.
  QVERIFY2(scene.pupil.Finish(Step::Operation), qPrintable(scene.pupil.error()));
}

// --- The column --------------------------------------------------------------------

void WrongAnswersTest::column_data() {
  QTest::addColumn<Fixture>("fixture");
  QTest::addColumn<QString>("fe1");
  QTest::addColumn<QString>("fe2");
  QTest::addColumn<QString>("fe3");
  QTest::addColumn<QString>("message");

  const QString x = QStringLiteral("Coefficient de x incorrect.");
  const QString y = QStringLiteral("Coefficient de y incorrect (n'oubliez pas le signe).");
  const QString c = QStringLiteral("Résultat final incorrect.");
  // Subtracting gives 0, +17, -51.
  const Fixture f = Fixture::Subtract;
  QTest::newRow("x: +0") << f << "+0"
                         << "+17"
                         << "-51" << x;
  QTest::newRow("x: leading space") << f << " 0"
                                    << "+17"
                                    << "-51" << x;
  QTest::newRow("x: empty") << f << ""
                            << "+17"
                            << "-51" << x;
  QTest::newRow("x is checked first") << f << "1"
                                      << "17"
                                      << "51" << x;
  QTest::newRow("y: no sign") << f << "0"
                              << "17"
                              << "-51" << y;
  QTest::newRow("y: trailing space") << f << "0"
                                     << "+17 "
                                     << "-51" << y;
  QTest::newRow("y is checked before the result") << f << "0"
                                                  << "-17"
                                                  << "51" << y;
  QTest::newRow("result: wrong sign") << f << "0"
                                      << "+17"
                                      << "51" << c;
  QTest::newRow("result: plus sign") << f << "0"
                                     << "+17"
                                     << "+-51" << c;
  // Adding gives 9, +0, 18: a zero coefficient of y is written +0.
  const Fixture z = Fixture::ZeroY;
  QTest::newRow("y: 0 without its sign") << z << "9"
                                         << "0"
                                         << "18" << y;
  QTest::newRow("y: -0") << z << "9"
                         << "-0"
                         << "18" << y;
  QTest::newRow("x: +9") << z << "+9"
                         << "+0"
                         << "18" << x;
  QTest::newRow("result: +18") << z << "9"
                               << "+0"
                               << "+18" << c;
}

void WrongAnswersTest::column() {
  QFETCH(Fixture, fixture);
  QFETCH(QString, fe1);
  QFETCH(QString, fe2);
  QFETCH(QString, fe3);
  QFETCH(QString, message);

  Scene scene(DrawsOf(fixture), PlanOf(fixture));
  QVERIFY2(scene.Reach(Step::Column), qPrintable(scene.error()));
  Tfm& form = scene.form;
  drive::Type(form.fe1, fe1);
  drive::Type(form.fe2, fe2);
  Refuse(form, form.fe3, form.Button3, fe3, message);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(form.fe1->text(), fe1);
  QCOMPARE(form.fe2->text(), fe2);
  QCOMPARE(form.fe3->text(), fe3);
  // The box the message names.
  TypingReplaces(form, message.startsWith(QLatin1String("Coefficient de x"))   ? form.fe1
                       : message.startsWith(QLatin1String("Coefficient de y")) ? form.fe2
                                                                               : form.fe3);
}

// --- The rows of the solution ------------------------------------------------------

void WrongAnswersTest::rows_data() {
  QTest::addColumn<Fixture>("fixture");
  QTest::addColumn<Step>("step");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("message");

  const Fixture s = Fixture::Subtract;
  // The division that gives y: -51:17. The message ends with a period.
  const QString division = QStringLiteral("Ce n'est pas l'opération attendue.");
  QTest::newRow("division: positive divisor in parentheses")
      << s << Step::Division << "-51:(17)" << division;
  QTest::newRow("division: slash") << s << Step::Division << "-51/17" << division;
  QTest::newRow("division: spaces") << s << Step::Division << "-51 : 17" << division;
  QTest::newRow("division: the value") << s << Step::Division << "-3" << division;
  QTest::newRow("division: negative divisor without parentheses")
      << Fixture::Add << Step::Division << "51:-17" << division;
  // The value of y: -3. No final punctuation, unlike the rewrite's message.
  QTest::newRow("value: parentheses") << s << Step::Value << "(-3)" << kTryAgain;
  QTest::newRow("value: leading space") << s << Step::Value << " -3" << kTryAgain;
  QTest::newRow("value: leading zero") << s << Step::Value << "-03" << kTryAgain;
  QTest::newRow("value: the quotient") << s << Step::Value << "-51:17" << kTryAgain;
  QTest::newRow("value at once: plus sign")
      << Fixture::UnitCoefficient << Step::Value << "+3" << kTryAgain;
  // Into equation 1, 3x+5y=-9: the term +15 changes side.
  const QString transpose = QStringLiteral(
      "Le nombre à ajouter ou à soustraire à %1 n'est pas correct. N'oubliez pas le signe.");
  QTest::newRow("transpose: no sign") << s << Step::Transpose << "15" << transpose.arg(-9);
  QTest::newRow("transpose: space") << s << Step::Transpose << "+ 15" << transpose.arg(-9);
  QTest::newRow("transpose: wrong sign") << s << Step::Transpose << "-15" << transpose.arg(-9);
  // Into equation 2, 6x-7y=33: the term -21 changes side.
  QTest::newRow("transpose into eq2: wrong sign")
      << Fixture::Add << Step::Transpose << "+21" << transpose.arg(33);
  QTest::newRow("sum: plus sign") << s << Step::Sum << "+6"
                                  << "La somme n'est pas correcte";
  QTest::newRow("sum: the sum unsummed") << s << Step::Sum << "-9+15"
                                         << "La somme n'est pas correcte";
  // The second division, 6:3, has its message without the period.
  const QString secondDivision = QStringLiteral("Ce n'est pas l'opération attendue");
  QTest::newRow("second division: parentheses")
      << s << Step::SecondDivision << "6:(3)" << secondDivision;
  QTest::newRow("second division: the value") << s << Step::SecondDivision << "2" << secondDivision;
  QTest::newRow("second value: plus sign") << s << Step::SecondValue << "+2" << kTryAgain;
  const QString couple = QStringLiteral("Votre conclusion n'est pas correctement présentée");
  QTest::newRow("couple: space") << s << Step::Couple << "(2; -3)" << couple;
  QTest::newRow("couple: space inside") << s << Step::Couple << "( 2;-3)" << couple;
  QTest::newRow("couple: comma") << s << Step::Couple << "(2,-3)" << couple;
  QTest::newRow("couple: no parentheses") << s << Step::Couple << "2;-3" << couple;
  QTest::newRow("couple: y first") << s << Step::Couple << "(-3;2)" << couple;
}

void WrongAnswersTest::rows() {
  QFETCH(Fixture, fixture);
  QFETCH(Step, step);
  QFETCH(QString, answer);
  QFETCH(QString, message);

  Scene scene(DrawsOf(fixture), PlanOf(fixture));
  QVERIFY2(scene.Reach(step), qPrintable(scene.error()));
  Tfm& form = scene.form;
  QLineEdit* edit = nullptr;
  switch (step) {
    case Step::Division:
      edit = form.fe4;
      break;
    case Step::Value:
      edit = form.fe5;
      break;
    case Step::Transpose:
      edit = form.fe6;
      break;
    case Step::Sum:
      edit = form.fe7;
      break;
    case Step::SecondDivision:
      edit = form.fe8;
      break;
    case Step::SecondValue:
      edit = form.fe9;
      break;
    default:
      edit = form.couple;
      break;
  }
  QPushButton* button = step == Step::Division || step == Step::Value ? form.Button5 : form.Button6;
  Refuse(form, edit, button, answer, message);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(edit->text(), answer);
  TypingReplaces(form, edit);

  // The right answer is still taken afterwards: the row stayed open.
  QVERIFY2(scene.pupil.Finish(step), qPrintable(scene.pupil.error()));
}

void WrongAnswersTest::bravoAgain() {
  Scene scene(DrawsOf(Fixture::Subtract), PlanOf(Fixture::Subtract));
  QVERIFY2(scene.Reach(Step::Done), qPrintable(scene.error()));
  Tfm& form = scene.form;
  // The exercise is over; the button stays at the conclusion and says it again.
  Refuse(form, nullptr, form.Button6, QString(), QStringLiteral("Bravo !"));
  QCOMPARE(form.couple->text(), QStringLiteral("(2;-3)"));
}

void WrongAnswersTest::tickingWithTheMouseAsksTheMultiplier() {
  Scene scene(DrawsOf(Fixture::Subtract), PlanOf(Fixture::Subtract));
  QVERIFY2(scene.Reach(Step::Multipliers), qPrintable(scene.error()));
  Tfm& form = scene.form;
  drive::Click(form.M1);
  QCOMPARE(drive::Focused(&form), static_cast<QWidget*>(form.co1));
  QTest::keyClicks(form.co1, QStringLiteral("2"));
  QCOMPARE(form.co1->text(), QStringLiteral("2"));
  // Ticked again after unticking, the text typed is there, selected.
  drive::Click(form.M1);
  drive::Click(form.M1);
  QCOMPARE(drive::Focused(&form), static_cast<QWidget*>(form.co1));
  QCOMPARE(form.co1->selectedText(), QStringLiteral("2"));
  // With Space the focus stays on the box, for the keyboard's Tab.
  form.M2->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form.M2, Qt::Key_Space);
  QVERIFY(form.M2->isChecked());
  QCOMPARE(drive::Focused(&form), static_cast<QWidget*>(form.M2));
}

QTEST_MAIN(WrongAnswersTest)
#include "wrong_answers_test.moc"
