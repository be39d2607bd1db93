// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The calculator: results, the order in which operands are read, and the
// error boxes, driven by typing and clicks in its frame.
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "jeu/jeu.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/quiet.h"

namespace {

// Stands for the result of an earlier calculation, which a failed one keeps.
const QString kEarlier = QStringLiteral("41");

}  // namespace

// Each private slot below is run by Qt Test as a test, apart from initTestCase, which runs once
// before them, and equals_data, which fills the table for equals. Every run of a test builds its
// own Tfm, so no operand, operator or result carries over from one row to the next.
class CalculatorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void equals_data();
  void equals();
  void choosingAnOperatorChangesOnlyLabel1();
};

void CalculatorTest::equals_data() {
  // The columns are declared in the order in which `add` streams its values, and equals fetches
  // them by these names and types; changing one means changing all three places.
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  QTest::addColumn<QString>("op");  // the operator's button; empty: none chosen
  QTest::addColumn<QString>("result");
  QTest::addColumn<QString>("message");  // empty: no box
  QTest::addColumn<int>("icon");

  constexpr int none = QMessageBox::NoIcon;
  constexpr int critical = QMessageBox::Critical;
  // A row that gives no message expects no box, and its icon is then never compared.
  auto add = [&](const char* tag, const char* first, const char* second, const char* op,
                 const QString& result, const QString& message = QString(),
                 int icon = QMessageBox::NoIcon) {
    QTest::newRow(tag) << QString::fromUtf8(first) << QString::fromUtf8(second)
                       << QString::fromLatin1(op) << result << message << icon;
  };

  add("12 + 5", "12", "5", "Button8", "17");
  add("12 - 5", "12", "5", "Button9", "7");
  add("12 x 5", "12", "5", "Button10", "60");
  add("12 : 5", "12", "5", "Button11", "2");
  add("-12 : 5", "-12", "5", "Button11", "-2");
  add("12 : -5", "12", "-5", "Button11", "-2");
  add("-7 : 2 truncates toward zero", "-7", "2", "Button11", "-3");
  // Operands are 32-bit and results exact: nothing wraps.
  add("200 x 200", "200", "200", "Button10", "40000");
  add("70000 + 1", "70000", "1", "Button8", "70001");
  // The quotient is one more than the largest 32-bit integer, so the division has to be done in a
  // wider type than the operands.
  add("-2147483648 : -1", "-2147483648", "-1", "Button11", "2147483648");
  // "$A" is 10 and "0x10" is 16, hence 10 - 16 = -6. A leading space is accepted, unlike the
  // trailing one further down.
  add("leading space and hexadecimal", " $A", "0x10", "Button9", "-6");

  // An empty edit: nothing at all, whatever the other one holds.
  add("Edit1 empty", "", "5", "Button8", kEarlier);
  // "abc" raises no error here: the check for an empty edit comes before either text is converted.
  add("Edit2 empty", "abc", "", "Button8", kEarlier);
  add("both empty", "", "", "Button8", kEarlier);

  // Edit2 is read first, so its error is the one reported.
  const QString bad = QStringLiteral("'%1' is not a valid integer value.");
  add("abc and xyz name xyz", "abc", "xyz", "Button8", kEarlier, bad.arg("xyz"), critical);
  add("abc and 5 name abc", "abc", "5", "Button8", kEarlier, bad.arg("abc"), critical);
  // Spaces count as text, so this row gets an error box where an empty edit gets none.
  add("spaces only", "   ", "5", "Button8", kEarlier, bad.arg("   "), critical);
  add("trailing space", "3 ", "5", "Button8", kEarlier, bad.arg("3 "), critical);
  // One past the largest 32-bit value; the smallest, -2147483648, is accepted above.
  add("beyond 32 bits", "5", "2147483648", "Button8", kEarlier, bad.arg("2147483648"), critical);
  add("5 : 0", "5", "0", "Button11", kEarlier, QStringLiteral("Division by zero."), critical);

  // Without an operator the edits are still read first.
  const QString noOperator = QStringLiteral("Choisissez d'abord une opération : +, -, x ou :");
  add("no operator", "5", "6", "", kEarlier, noOperator, none);
  add("no operator, Edit2 wrong", "q", "z", "", kEarlier, bad.arg("z"), critical);
  add("no operator, Edit1 wrong", "q", "6", "", kEarlier, bad.arg("q"), critical);
  // The empty edit also wins over the missing operator: no box asks for one.
  add("no operator, an edit empty", "5", "", "", kEarlier);
}

void CalculatorTest::equals() {
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(QString, op);
  QFETCH(QString, message);
  QFETCH(int, icon);

  Tfm form(TestDialogs());
  form.Edit3->setText(kEarlier);
  drive::Type(form.Edit1, first);
  drive::Type(form.Edit2, second);
  if (!op.isEmpty()) drive::Click(form.findChild<QPushButton*>(op));
  const QString chosen = form.Label1->text();

  ModalCatcher catcher;
  drive::Click(form.Button7);

  QTEST(form.Edit3->text(), "result");
  if (message.isEmpty()) {
    QCOMPARE(catcher.boxes().size(), std::size_t{0});
  } else {
    const ModalCatcher::Box box = catcher.single();
    QCOMPARE(box.text, message);
    QCOMPARE(int(box.icon), icon);
    QCOMPARE(box.title, QStringLiteral("Duvara"));
    QCOMPARE(box.buttonCount, 1);
    QVERIFY(box.hasOk);
  }
  // "=" reads the operands and the operator, and writes only the result.
  QCOMPARE(form.Edit1->text(), first);
  QCOMPARE(form.Edit2->text(), second);
  QCOMPARE(form.Label1->text(), chosen);
}

void CalculatorTest::choosingAnOperatorChangesOnlyLabel1() {
  Tfm form(TestDialogs());
  drive::Type(form.Edit1, QStringLiteral("12"));
  drive::Type(form.Edit2, QStringLiteral("5"));
  form.Edit3->setText(kEarlier);
  const struct {
    QPushButton* button;
    const char* caption;
  } operators[] = {
      {form.Button8, "+"}, {form.Button9, "-"}, {form.Button10, "x"}, {form.Button11, ":"}};
  for (const auto& o : operators) {
    const auto before = drive::Snapshot(form);
    ModalCatcher catcher;
    drive::Click(o.button);
    QCOMPARE(form.Label1->text(), QString::fromLatin1(o.caption));
    QCOMPARE(form.Label1->geometry().topLeft(), QPoint(128, 40));
    QVERIFY2(drive::FitsInk(form.Label1->width(), form.Label1, form.Label1->text()),
             qPrintable(QString::number(form.Label1->width())));
    QCOMPARE(catcher.boxes().size(), std::size_t{0});
    const QStringList changed = drive::Changed(before, drive::Snapshot(form));
    for (const QString& line : changed) {
      QVERIFY2(line.startsWith(QLatin1String("Label1:")), qPrintable(line));
    }
  }
  QCOMPARE(form.Edit3->text(), kEarlier);
}

QTEST_MAIN(CalculatorTest)
#include "calculator_test.moc"
