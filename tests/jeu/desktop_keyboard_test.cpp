// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window without a mouse: a whole exercise carried through with the keys
// a pupil presses, and Return in the answer edits behaving as the validate
// button of their row and nowhere else.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <numeric>

#include "jeu/jeu.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "support/scripted_random.h"

Q_DECLARE_METATYPE(Pupil::Step)

namespace {

using Int = Pupil::Int;

QString NameOf(const QWidget* widget) {
  return widget ? widget->objectName() : QStringLiteral("nothing");
}

QString Focused() {
  QWidget* widget = QApplication::focusWidget();
  // Radio items have no names of their own; say which group they belong to.
  if (auto* item = qobject_cast<QRadioButton*>(widget)) {
    return NameOf(item->parentWidget()) + QStringLiteral(" item");
  }
  return NameOf(widget);
}

// Keys go to whatever has the focus, as on a real keyboard.
bool Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* widget = QApplication::focusWidget();
  if (!widget) return false;
  QTest::keyClick(widget, key, modifiers);
  return true;
}

bool TypeText(const QString& text) {
  QWidget* widget = QApplication::focusWidget();
  if (!widget) return false;
  QTest::keyClicks(widget, text);
  return true;
}

// Tabs forward until the focus is on one of the targets; the chain holds
// fewer than 40 stops, so more means the target cannot be reached.
bool TabToAny(const QList<QWidget*>& targets) {
  for (int i = 0; i < 40; ++i) {
    if (targets.contains(QApplication::focusWidget())) return true;
    if (!Press(Qt::Key_Tab)) return false;
  }
  return false;
}

bool TabTo(QWidget* target) {
  return TabToAny({target});
}

// On a desktop the window manager gives the focus back to the window once a
// message box closes; the offscreen platform does not, so the test does.
bool Reactivate(QWidget* window) {
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

// Ticks an item of a radio group the way a keyboard user does: Space on the
// item that has the focus, or an arrow key, which moves to the other item and
// ticks it when the item left was ticked. Either way the handler runs, and
// the focus is wherever it sent it.
bool ChooseByKeys(ui::RadioGroup* group, int index) {
  if (QApplication::focusWidget() != group->item(index)) {
    if (!Press(index == 1 ? Qt::Key_Down : Qt::Key_Up)) return false;
    if (group->itemIndex() == index) return true;
  }
  if (QApplication::focusWidget() != group->item(index)) return false;
  return Press(Qt::Key_Space) && group->itemIndex() == index;
}

// What the pupil works out from the system on the screen, with the method
// taught in class: multiply to make the coefficients of one unknown equal or
// opposite, combine, solve, substitute back.
struct Work {
  Int a1 = 0, b1 = 0, c1 = 0, a2 = 0, b2 = 0, c2 = 0;
  Int k1 = 1, k2 = 1;
  bool adding = false;
  Int A = 0, B = 0, C = 0;
  bool yRemains = false;
  Int R = 0, first = 0;  // the coefficient left and the value it gives
  Int x = 0, y = 0;
};

bool WorkOut(const QString& eq1, const QString& eq2, bool eliminateX, Work& w) {
  if (!Pupil::ParseEquation(eq1, w.a1, w.b1, w.c1) ||
      !Pupil::ParseEquation(eq2, w.a2, w.b2, w.c2)) {
    return false;
  }
  const Int p1 = eliminateX ? w.a1 : w.b1;
  const Int p2 = eliminateX ? w.a2 : w.b2;
  const Int g = std::gcd(p1, p2);
  w.k1 = std::abs(p2) / g;
  w.k2 = std::abs(p1) / g;
  // Positive multipliers: same signs cancel by subtracting, opposite by adding.
  w.adding = (p1 > 0) != (p2 > 0);
  const Int s = w.adding ? 1 : -1;
  w.A = w.k1 * w.a1 + s * w.k2 * w.a2;
  w.B = w.k1 * w.b1 + s * w.k2 * w.b2;
  w.C = w.k1 * w.c1 + s * w.k2 * w.c2;
  w.yRemains = w.A == 0;
  w.R = w.yRemains ? w.B : w.A;
  if (w.R == 0 || w.C % w.R != 0) return false;
  w.first = w.C / w.R;
  // The other unknown from equation 1, whichever equation is used later.
  const Int known = w.yRemains ? w.b1 * w.first : w.a1 * w.first;
  const Int other = w.yRemains ? w.a1 : w.b1;
  if ((w.c1 - known) % other != 0) return false;
  (w.yRemains ? w.x : w.y) = (w.c1 - known) / other;
  (w.yRemains ? w.y : w.x) = w.first;
  return true;
}

QString SignedNumber(Int value) {
  return (value >= 0 ? QStringLiteral("+") : QString()) + QString::number(value);
}

// One exercise's result for the Return/click comparison: the boxes shown and
// what changed on the screen.
struct Outcome {
  QStringList boxes;
  QStringList changed;
};

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void wholeExerciseByKeyboard_data();
  void wholeExerciseByKeyboard();
  void returnDoesWhatAClickDoes_data();
  void returnDoesWhatAClickDoes();
  void returnElsewhereDoesNothing_data();
  void returnElsewhereDoesNothing();

 private:
  Outcome Validate(Pupil::Step step, const QString& editName, const QString& text,
                   const QString& buttonName, bool byReturn);
};

void KeyboardTest::wholeExerciseByKeyboard_data() {
  QTest::addColumn<QList<int>>("draws");  // x, y, a1, b1, a2, b2; empty: the clock draws
  QTest::addColumn<bool>("eliminateX");
  QTest::addColumn<bool>("wrongOperationFirst");
  QTest::addColumn<int>("equation");  // the item of RG2

  // 3x+5y=-9, 6x-7y=33: equation 1 doubled, equation 2 copied with Alt+2.
  QTest::newRow("one multiplier, subtract, division row")
      << QList<int>{2, -3, 3, 5, 6, -7} << true << false << 0;
  // 3x+4y=14, -5x-6y=-20: both multiplied, the coefficient left is -1 so
  // the division row is skipped; subtracting is tried first and refused.
  QTest::newRow("two multipliers, add after a refusal, value row at once")
      << QList<int>{-2, 5, 3, 4, -5, -6} << false << true << 1;
  // 4x+3y=6, -4x+6y=-24: nothing multiplied, both equations copied.
  QTest::newRow("no multiplier, both copied")
      << QList<int>{3, -2, 4, 3, -4, 6} << true << false << 0;
  QTest::newRow("system from the clock") << QList<int>{} << true << false << 1;
}

void KeyboardTest::wholeExerciseByKeyboard() {
  QFETCH(QList<int>, draws);
  QFETCH(bool, eliminateX);
  QFETCH(bool, wrongOperationFirst);
  QFETCH(int, equation);

  std::unique_ptr<ScriptedRandom> random;
  if (!draws.isEmpty()) {
    random = std::make_unique<ScriptedRandom>(
        ScriptedRandom::System(draws[0], draws[1], draws[2], draws[3], draws[4], draws[5]));
  }
  SwitchableRandom source(random.get());
  Tfm form(TestDialogs(), source);
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));

  // The first control of the tab order starts with the focus.
  QCOMPARE(Focused(), QStringLiteral("Button1"));
  QVERIFY(Press(Qt::Key_Space));
  QVERIFY(!form.eq1->isHidden());
  QCOMPARE(Focused(), QStringLiteral("Button1"));

  Work w;
  QVERIFY2(WorkOut(form.eq1->text(), form.eq2->text(), eliminateX, w),
           qPrintable(form.eq1->text() + QStringLiteral(", ") + form.eq2->text()));

  // Multipliers: tick with Space, type in the edit, validate with Return.
  const struct {
    QCheckBox* box;
    QLineEdit* edit;
    Int k;
  } lines[] = {{form.M1, form.co1, w.k1}, {form.M2, form.co2, w.k2}};
  for (const auto& line : lines) {
    if (line.k == 1) continue;
    QVERIFY2(TabTo(line.box), qPrintable(Focused()));
    QVERIFY(Press(Qt::Key_Space));
    QVERIFY(line.box->isChecked());
    QVERIFY(!line.edit->isHidden());
  }
  if (w.k1 == 1 && w.k2 == 1) {
    QVERIFY2(TabTo(form.Button2), qPrintable(Focused()));
    QVERIFY(Press(Qt::Key_Space));
  } else {
    for (const auto& line : lines) {
      if (line.k == 1) continue;
      QVERIFY2(TabTo(line.edit), qPrintable(Focused()));
      QVERIFY(TypeText(QString::number(line.k)));
    }
    QVERIFY(Press(Qt::Key_Return));
  }
  QVERIFY(form.Button2->isHidden());

  // The two rewritten equations: typed, or copied with Alt+1 / Alt+2 when
  // the equation is not multiplied.
  const struct {
    Int k, a, b, c;
    ui::Label* equation;
    Qt::Key copy;
  } questions[] = {{w.k1, w.a1, w.b1, w.c1, form.eq1, Qt::Key_1},
                   {w.k2, w.a2, w.b2, w.c2, form.eq2, Qt::Key_2}};
  for (const auto& q : questions) {
    QCOMPARE(Focused(), QStringLiteral("rep"));
    if (q.k == 1) {
      QVERIFY(Press(q.copy, Qt::AltModifier));
      QCOMPARE(form.rep->text(), q.equation->text());
    } else {
      QVERIFY(TypeText(Pupil::Equation(q.k * q.a, q.k * q.b, q.k * q.c)));
    }
    QVERIFY(Press(Qt::Key_Return));
  }
  QVERIFY(!form.RG1->isHidden());

  // Subtract or add: Tab into the group, then Space or the arrows.
  QVERIFY2(TabToAny({form.RG1->item(0), form.RG1->item(1)}), qPrintable(Focused()));
  const int operation = w.adding ? 1 : 0;
  if (wrongOperationFirst) {
    ModalCatcher catcher;
    QVERIFY(ChooseByKeys(form.RG1, 1 - operation));
    QCOMPARE(catcher.single().text,
             QString::fromUtf8(w.adding ? "Soustraire ne fera pas disparaître d'inconnue."
                                        : "Additionner ne fera pas disparaître d'inconnue."));
    QVERIFY(Reactivate(&form));
  }
  QVERIFY2(ChooseByKeys(form.RG1, operation), qPrintable(Focused()));

  // The column: three numbers, Tab between them, Return to validate.
  QCOMPARE(Focused(), QStringLiteral("fe1"));
  QVERIFY(TypeText(QString::number(w.A)));
  QVERIFY(Press(Qt::Key_Tab));
  QVERIFY(TypeText(SignedNumber(w.B)));
  QVERIFY(Press(Qt::Key_Tab));
  QVERIFY(TypeText(QString::number(w.C)));
  QVERIFY(Press(Qt::Key_Return));

  // Solving the combined equation.
  if (w.R != 1 && w.R != -1) {
    QCOMPARE(Focused(), QStringLiteral("fe4"));
    QVERIFY(TypeText(Pupil::Quotient(w.R, w.C)));
    QVERIFY(Press(Qt::Key_Return));
  }
  QCOMPARE(Focused(), QStringLiteral("fe5"));
  QVERIFY(TypeText(QString::number(w.first)));
  QVERIFY(Press(Qt::Key_Return));
  QVERIFY(!form.RG2->isHidden());

  // The equation to substitute into.
  QVERIFY2(TabToAny({form.RG2->item(0), form.RG2->item(1)}), qPrintable(Focused()));
  QVERIFY2(ChooseByKeys(form.RG2, equation), qPrintable(Focused()));

  // Substituting back, row after row.
  const Int A = equation == 0 ? w.a1 : w.a2;
  const Int B = equation == 0 ? w.b1 : w.b2;
  const Int C = equation == 0 ? w.c1 : w.c2;
  const Int known = w.yRemains ? B * w.y : A * w.x;
  const Int sought = w.yRemains ? A : B;
  const Int value = w.yRemains ? w.x : w.y;
  const struct {
    const char* edit;
    QString answer;
  } rows[] = {{"fe6", known <= 0 ? SignedNumber(-known) : QString::number(-known)},
              {"fe7", QString::number(C - known)},
              {"fe8", Pupil::Quotient(sought, C - known)},
              {"fe9", QString::number(value)}};
  for (const auto& row : rows) {
    QCOMPARE(Focused(), QString::fromLatin1(row.edit));
    QVERIFY(TypeText(row.answer));
    QVERIFY(Press(Qt::Key_Return));
  }

  QCOMPARE(Focused(), QStringLiteral("couple"));
  QVERIFY(TypeText(QStringLiteral("(%1;%2)").arg(w.x).arg(w.y)));
  ModalCatcher catcher;
  QVERIFY(Press(Qt::Key_Return));
  QCOMPARE(catcher.single().text, QStringLiteral("Bravo !"));
}

// Runs one step of a fixed exercise to the point where `text` stands in the
// edit, then validates by Return in the edit or by a click on the button.
Outcome KeyboardTest::Validate(Pupil::Step step, const QString& editName, const QString& text,
                               const QString& buttonName, bool byReturn) {
  Outcome outcome;
  // 3x+5y=-9, 6x-7y=33, equation 1 doubled: every row exists.
  Pupil::Plan plan;
  plan.multiply = Pupil::Multiply::First;
  Scene scene(ScriptedRandom::System(2, -3, 3, 5, 6, -7), plan);
  if (!scene.Reach(step)) return {{scene.error()}, {}};
  Tfm& form = scene.form;

  auto* edit = form.findChild<QLineEdit*>(editName);
  auto* button = form.findChild<QPushButton*>(buttonName);
  // The multiplier edit shows once its box is ticked; the calculator needs
  // both numbers before "=" does anything.
  if (editName == QLatin1String("co1")) drive::Click(form.M1);
  if (editName == QLatin1String("Edit2")) drive::Type(form.Edit1, QStringLiteral("6"));
  drive::Type(edit, text);
  edit->setFocus();
  const auto before = drive::Snapshot(form);
  {
    ModalCatcher catcher;
    if (byReturn) {
      QTest::keyClick(edit, Qt::Key_Return);
    } else {
      drive::Click(button);
    }
    for (const ModalCatcher::Box& box : catcher.boxes()) {
      outcome.boxes << QStringLiteral("%1 | %2 | %3 | %4 button(s)%5")
                           .arg(box.title)
                           .arg(box.icon)
                           .arg(box.text)
                           .arg(box.buttonCount)
                           .arg(box.hasOk ? QStringLiteral(", OK") : QString());
    }
  }
  outcome.changed = drive::Changed(before, drive::Snapshot(form));
  return outcome;
}

void KeyboardTest::returnDoesWhatAClickDoes_data() {
  QTest::addColumn<Pupil::Step>("step");
  QTest::addColumn<QString>("edit");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("button");

  using S = Pupil::Step;
  QTest::newRow("multiplier not a number") << S::Multipliers << "co1"
                                           << "deux"
                                           << "Button2";
  QTest::newRow("multiplier cancelling nothing") << S::Multipliers << "co1"
                                                 << "7"
                                                 << "Button2";
  QTest::newRow("first equation") << S::FirstEquation << "rep"
                                  << "6x+10y=18"
                                  << "Button4";
  QTest::newRow("second equation") << S::SecondEquation << "rep"
                                   << "6x-7y=-33"
                                   << "Button4";
  // Each of the column's three edits validates the whole column.
  QTest::newRow("column, in fe1") << S::Column << "fe1"
                                  << "3"
                                  << "Button3";
  QTest::newRow("column, in fe2") << S::Column << "fe2"
                                  << "17"
                                  << "Button3";
  QTest::newRow("column, in fe3") << S::Column << "fe3"
                                  << "-51"
                                  << "Button3";
  QTest::newRow("division") << S::Division << "fe4"
                            << "-51/17"
                            << "Button5";
  QTest::newRow("value") << S::Value << "fe5"
                         << "3"
                         << "Button5";
  QTest::newRow("term changing side") << S::Transpose << "fe6"
                                      << "15"
                                      << "Button6";
  QTest::newRow("sum") << S::Sum << "fe7"
                       << "-6"
                       << "Button6";
  QTest::newRow("second division") << S::SecondDivision << "fe8"
                                   << "6:(3)"
                                   << "Button6";
  QTest::newRow("second value") << S::SecondValue << "fe9"
                                << "-2"
                                << "Button6";
  QTest::newRow("couple badly written") << S::Couple << "couple"
                                        << "(2; -3)"
                                        << "Button6";
  QTest::newRow("couple right") << S::Couple << "couple"
                                << "(2;-3)"
                                << "Button6";
  QTest::newRow("calculator without operator") << S::Multipliers << "Edit2"
                                               << "4"
                                               << "Button7";
}

void KeyboardTest::returnDoesWhatAClickDoes() {
  QFETCH(Pupil::Step, step);
  QFETCH(QString, edit);
  QFETCH(QString, text);
  QFETCH(QString, button);

  const Outcome byClick = Validate(step, edit, text, button, false);
  const Outcome byReturn = Validate(step, edit, text, button, true);
  QCOMPARE(byClick.boxes.size(), 1);
  QCOMPARE(byReturn.boxes, byClick.boxes);
  QCOMPARE(byReturn.changed, byClick.changed);
}

void KeyboardTest::returnElsewhereDoesNothing_data() {
  QTest::addColumn<Pupil::Step>("step");
  QTest::addColumn<QString>("edit");
  QTest::addColumn<QString>("text");

  using S = Pupil::Step;
  // "continuer" is gone once the multipliers are accepted; co1 stays shown.
  QTest::newRow("multiplier after continuer") << S::FirstEquation << "co1"
                                              << "2";
  // Button5 has moved to the value row: the division row no longer validates.
  QTest::newRow("division on the value row") << S::Value << "fe4"
                                             << "-51:17";
  QTest::newRow("value once Button5 is gone") << S::Equation << "fe5"
                                              << "-3";
  // Button6 validates one row at a time; the rows above stay shown.
  QTest::newRow("term on the sum row") << S::Sum << "fe6"
                                       << "+15";
  QTest::newRow("sum on the division row") << S::SecondDivision << "fe7"
                                           << "6";
  QTest::newRow("division on the value row 2") << S::SecondValue << "fe8"
                                               << "6:3";
  QTest::newRow("value at the conclusion") << S::Couple << "fe9"
                                           << "2";
}

void KeyboardTest::returnElsewhereDoesNothing() {
  QFETCH(Pupil::Step, step);
  QFETCH(QString, edit);
  QFETCH(QString, text);

  Pupil::Plan plan;
  plan.multiply = Pupil::Multiply::First;
  Scene scene(ScriptedRandom::System(2, -3, 3, 5, 6, -7), plan);
  QVERIFY2(scene.Reach(step), qPrintable(scene.error()));
  Tfm& form = scene.form;

  auto* line = form.findChild<QLineEdit*>(edit);
  QVERIFY(line && !line->isHidden());
  drive::Type(line, text);
  line->setFocus();
  const auto before = drive::Snapshot(form);
  ModalCatcher catcher;
  QTest::keyClick(line, Qt::Key_Return);
  QCOMPARE(catcher.boxes().size(), std::size_t{0});
  QCOMPARE(drive::Changed(before, drive::Snapshot(form)), QStringList());
}

QTEST_MAIN(KeyboardTest)
#include "desktop_keyboard_test.moc"
