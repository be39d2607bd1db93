// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What a screen reader gets from the window: a French name for every edit
// and button, readable choices and equations, and message boxes that read as
// dialogs with their text.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <set>

#include "jeu/jeu.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "ui/announce.h"
#include "ui/message_box.h"

namespace {

// A message box as a screen reader reads it while it is on the screen.
struct Announced {
  QAccessible::Role role = QAccessible::NoRole;
  QString name;
  QStringList texts;  // value, description and every static text inside
};

void Collect(QAccessibleInterface* iface, QStringList& texts, int depth = 0) {
  if (!iface || depth > 4) return;
  if (iface->role() == QAccessible::StaticText) texts << iface->text(QAccessible::Name);
  for (int i = 0; i < iface->childCount(); ++i) Collect(iface->child(i), texts, depth + 1);
}

// The offscreen platform has no bridge to a screen reader, so Qt sends it no
// events; this shows the box the program opens, reads it through the same
// interfaces a bridge queries, and closes it as the pupil's OK would.
class ScreenReader {
 public:
  ScreenReader() : answer_([this](QMessageBox& box) { Read(box); }) {}
  const std::vector<Announced>& read() const { return read_; }

 private:
  void Read(QMessageBox& box) {
    box.show();
    Announced seen;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box)) {
      seen.role = iface->role();
      seen.name = iface->text(QAccessible::Name);
      seen.texts << iface->text(QAccessible::Value) << iface->text(QAccessible::Description);
      Collect(iface, seen.texts);
    }
    read_.push_back(seen);
    box.close();
  }

  std::vector<Announced> read_;
  BoxAnswer answer_;
};

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  return iface ? iface->text(QAccessible::Name) : QString();
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void everyEditAndButtonIsNamed();
  void choicesAndEquationsAreReadable();
  void messageBoxesAreDialogs_data();
  void messageBoxesAreDialogs();
  void mathematicsIsSpokenInWords_data();
  void mathematicsIsSpokenInWords();
};

void AccessibilityTest::everyEditAndButtonIsNamed() {
  Tfm form(TestDialogs());
  const struct {
    const char* className;
    QAccessible::Role role;
  } kinds[] = {{"QLineEdit", QAccessible::EditableText},
               {"QPushButton", QAccessible::Button},
               {"QCheckBox", QAccessible::CheckBox}};
  // A name says what to type or what the button does: at least one word,
  // never the control's internal name nor a lone sign such as "=" or "+".
  static const QRegularExpression word(QStringLiteral("\\w{4,}"));
  std::set<QString> editNames;
  int checked = 0;
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    for (const auto& kind : kinds) {
      if (!widget->inherits(kind.className)) continue;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
      QVERIFY2(iface, qPrintable(widget->objectName()));
      const QString name = iface->text(QAccessible::Name);
      QVERIFY2(word.match(name).hasMatch(),
               qPrintable(QStringLiteral("%1: \"%2\"").arg(widget->objectName(), name)));
      QVERIFY2(name != widget->objectName(), qPrintable(name));
      QCOMPARE(iface->role(), kind.role);
      // Each edit asks for something else; the same name twice would hide one.
      if (kind.role == QAccessible::EditableText) {
        QVERIFY2(editNames.insert(name).second, qPrintable(name));
      }
      ++checked;
    }
  }
  // 16 edits, 12 push buttons, 2 check boxes and the hint button.
  QCOMPARE(checked, 31);
}

void AccessibilityTest::choicesAndEquationsAreReadable() {
  Scene scene(ScriptedRandom::System(2, -3, 3, 5, 6, -7));
  QVERIFY2(scene.Reach(Pupil::Step::Equation), qPrintable(scene.error()));
  Tfm& form = scene.form;

  // The system, as the pupil reads it before answering.
  QCOMPARE(AccessibleName(form.eq1), QStringLiteral("3x+5y=-9"));
  QCOMPARE(AccessibleName(form.eq2), QStringLiteral("6x-7y=33"));

  for (ui::RadioGroup* group : {form.RG1, form.RG2}) {
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(group);
    QVERIFY(frame);
    QVERIFY2(!frame->text(QAccessible::Name).isEmpty(), qPrintable(group->objectName()));
    for (int i = 0; i < 2; ++i) {
      QAccessibleInterface* item = QAccessible::queryAccessibleInterface(group->item(i));
      QVERIFY(item);
      QCOMPARE(item->role(), QAccessible::RadioButton);
      QCOMPARE(item->text(QAccessible::Name), group->itemText(i));
      QCOMPARE(item->state().checked, group->itemIndex() == i);
    }
  }
  QCOMPARE(AccessibleName(form.RG2->item(1)),
           QString::fromUtf8("Je remplace y par sa valeur dans la seconde équation."));

  // The ticked box reads as ticked.
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(form.M1);
  QVERIFY(box->state().checked);
  QVERIFY(!QAccessible::queryAccessibleInterface(form.M2)->state().checked);
}

void AccessibilityTest::messageBoxesAreDialogs_data() {
  QTest::addColumn<QString>("multiplier");
  QTest::addColumn<QString>("text");

  QTest::newRow("message") << "7"
                           << "Les coefficients retenus ne permettent pas d'annuler une des "
                              "inconnues";
  QTest::newRow("error report") << "sept"
                                << "'sept' is not a valid integer value.";
}

void AccessibilityTest::messageBoxesAreDialogs() {
  QFETCH(QString, multiplier);
  QFETCH(QString, text);

  Scene scene(ScriptedRandom::System(2, -3, 3, 5, 6, -7));
  QVERIFY2(scene.Reach(Pupil::Step::Multipliers), qPrintable(scene.error()));
  Tfm& form = scene.form;
  drive::Click(form.M1);
  drive::Type(form.co1, multiplier);

  ScreenReader reader;
  drive::Click(form.Button2);
  QCOMPARE(reader.read().size(), std::size_t{1});
  const Announced& seen = reader.read().front();
  QVERIFY2(seen.role == QAccessible::Dialog || seen.role == QAccessible::AlertMessage,
           qPrintable(QString::number(seen.role)));
  QCOMPARE(seen.name, QStringLiteral("Duvara"));
  QVERIFY2(seen.texts.contains(text), qPrintable(seen.texts.join(QStringLiteral(" | "))));
}

void AccessibilityTest::mathematicsIsSpokenInWords_data() {
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("said");
  // The three spaces of a substituted equation hold the drawn sign: "fois",
  // while the x before them stays the unknown.
  QTest::newRow("substituted, negative value") << "16x+17   (-8)=-8"
                                               << "16 x plus 17 fois moins 8 égale moins 8";
  QTest::newRow("substituted, x known") << "6   2-7y=33"
                                        << "6 fois 2 moins 7 y égale 33";
  // The combined equation's ten spaces are room for the cancelled unknown.
  QTest::newRow("combined, y remains") << "          -17y=51"
                                       << "moins 17 y égale 51";
  QTest::newRow("combined, x remains") << "51x          =102"
                                       << "51 x égale 102";
  QTest::newRow("a rule is silent") << QString(17, QLatin1Char('_')) << "";
  QTest::newRow("a sign written ×") << "3 × 5 = 15"
                                    << "3 fois 5 égale 15";
  QTest::newRow("a division") << "51:(-17)"
                              << "51 divisé par moins 17";
}

void AccessibilityTest::mathematicsIsSpokenInWords() {
  QFETCH(QString, shown);
  QFETCH(QString, said);
  QCOMPARE(ui::Spoken(shown), said);
}

QTEST_MAIN(AccessibilityTest)
#include "desktop_accessibility_test.moc"
