// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// "Saisir un système" driven by the keyboard alone: typing, Tab, the label
// mnemonics, Return for OK and Escape for Annuler; a refused system keeps
// the dialog open with its reason under the edits.
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "jeu/system_dialog.h"

namespace {

// Each character as a key press carrying its text, so that "−" (U+2212),
// which no key of the test's keyboard map has, arrives as a layout with it
// would send it.
void Type(const QString& text) {
  for (const QChar ch : text) {
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                        Qt::NoModifier);
  }
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Runs action on the modal dialog once exec() has shown it and made it
// active; a dialog the action leaves open is cancelled, so a failing check
// never leaves exec() waiting.
void WhenOpen(std::function<void(jeu::SystemDialog*)> action) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, action] {
    auto* dialog = qobject_cast<jeu::SystemDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isActiveWindow()) return;
    poll->stop();
    poll->deleteLater();
    action(dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  poll->start(10);
}

}  // namespace

class SystemDialogTest : public QObject {
  Q_OBJECT

 private:
  // A dialog shown and active, its first edit focused, as exec() leaves it.
  struct Shown {
    jeu::SystemDialog dialog;
    QLineEdit* saisie1;
    QLineEdit* saisie2;
    QLabel* saisieErreur;
    Shown() {
      dialog.show();
      dialog.activateWindow();
      saisie1 = dialog.findChild<QLineEdit*>(QStringLiteral("saisie1"));
      saisie2 = dialog.findChild<QLineEdit*>(QStringLiteral("saisie2"));
      saisieErreur = dialog.findChild<QLabel*>(QStringLiteral("saisieErreur"));
    }
  };

 private slots:
  void NamesButtonsAndAccessibleNames() {
    Shown s;
    QVERIFY(QTest::qWaitForWindowActive(&s.dialog));
    QVERIFY(s.saisie1 && s.saisie2 && s.saisieErreur);
    QVERIFY(s.dialog.isModal());
    QCOMPARE(s.dialog.windowTitle(), QStringLiteral("Saisir un système"));
    auto* box = s.dialog.findChild<QDialogButtonBox*>();
    QVERIFY(box);
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
    QCOMPARE(s.saisie1->accessibleName(), QStringLiteral("Première équation"));
    QCOMPARE(s.saisie2->accessibleName(), QStringLiteral("Seconde équation"));
    QCOMPARE(s.saisieErreur->accessibleName(), QStringLiteral("Raison du refus"));
    QVERIFY(s.saisieErreur->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), s.saisie1);
  }

  void KeyboardAloneRefusesThenAccepts() {
    Shown s;
    QVERIFY(QTest::qWaitForWindowActive(&s.dialog));
    Type(QStringLiteral("x+2y=3"));
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), s.saisie2);
    Type(QStringLiteral("2x-y=4"));
    Press(Qt::Key_Return);
    // (11/5 ; 2/5): refused, the dialog stays open with the reason.
    QVERIFY(s.dialog.isVisible());
    QCOMPARE(s.dialog.result(), 0);
    QCOMPARE(s.saisieErreur->text(),
             QStringLiteral(
                 "Ce système ne convient pas, car la solution est (11/5\u00a0; 2/5)\u00a0: la "
                 "méthode guidée demande une solution entière."));
    QCOMPARE(s.saisieErreur->accessibleDescription(), s.saisieErreur->text());
    QVERIFY(!s.dialog.System());

    // Alt+2 reaches the second equation through its label; typing clears
    // the sentence about the text that was refused.
    Press(Qt::Key_2, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), s.saisie2);
    s.saisie2->selectAll();
    Type(QStringLiteral("2x − y = 1"));
    QVERIFY(s.saisieErreur->text().isEmpty());
    Press(Qt::Key_Return);
    QVERIFY(!s.dialog.isVisible());
    QCOMPARE(s.dialog.result(), int(QDialog::Accepted));
    QVERIFY(s.dialog.System());
    QCOMPARE(s.dialog.System()->xsol, 1);
    QCOMPARE(s.dialog.System()->ysol, 1);
    QCOMPARE(s.dialog.System()->a2, 2);
    QCOMPARE(s.dialog.System()->b2, -1);
  }

  void RefusalFocusesTheEquationAtFault_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("first")
        << "2,5x+y=3"
        << "x-y=1"
        << "saisie1"
        << "La première équation ne convient pas, car le nombre 2,5 n'est pas un "
           "entier\u00a0: les coefficients doivent être des nombres entiers.";
    QTest::newRow("second") << "x+y=3"
                            << "3x=7"
                            << "saisie2"
                            << "La seconde équation ne convient pas, car il y manque l'inconnue y.";
    QTest::newRow("system") << "x+y=3"
                            << "2x+2y=5"
                            << "saisie1"
                            << "Ce système ne convient pas, car les deux équations sont "
                               "proportionnelles\u00a0: le système n'a pas de solution unique.";
  }
  void RefusalFocusesTheEquationAtFault() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, focused);
    QFETCH(QString, sentence);
    Shown s;
    QVERIFY(QTest::qWaitForWindowActive(&s.dialog));
    s.dialog.SetTexts(first, second);
    QTest::mouseClick(s.dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    QVERIFY(s.dialog.isVisible());
    QCOMPARE(s.saisieErreur->text(), sentence);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
  }

  void EscapeCancelsAndKeepsTheTexts() {
    QString first = QStringLiteral("3x-2y=7");
    QString second;
    WhenOpen([](jeu::SystemDialog*) {
      QWidget* edit = QApplication::focusWidget();
      QVERIFY(edit && edit->objectName() == QStringLiteral("saisie1"));
      QCOMPARE(qobject_cast<QLineEdit*>(edit)->text(), QStringLiteral("3x-2y=7"));
      QTest::keyClick(edit, Qt::Key_Tab);
      Type(QStringLiteral("5y+3x"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QVERIFY(!jeu::AskForSystem(nullptr, first, second));
    QCOMPARE(first, QStringLiteral("3x-2y=7"));
    QCOMPARE(second, QStringLiteral("5y+3x"));
  }

  void AskForSystemGivesTheAcceptedSystem() {
    QString first = QStringLiteral("x+y=120");
    QString second = QStringLiteral("10x+7y=1065");
    WhenOpen([](jeu::SystemDialog*) { Press(Qt::Key_Return); });
    const auto system = jeu::AskForSystem(nullptr, first, second);
    QVERIFY(system);
    QCOMPARE(system->xsol, 75);
    QCOMPARE(system->ysol, 45);
  }
};

QTEST_MAIN(SystemDialogTest)
#include "system_dialog_test.moc"
