// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The teacher's controls through real events: the menu and its shortcuts,
// the level remembered between runs, and typed systems with coefficients 1
// and -1 carried to "Bravo !" by both operations.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <functional>

#include "exercise/system_reader.h"
#include "jeu/jeu.h"
#include "jeu/system_dialog.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"

namespace {

QAction* Action(Tfm& form, const char* name) {
  return form.findChild<QAction*>(QLatin1String(name));
}

// Runs `action` once a popup menu or a modal dialog of the kind asked is
// open; whatever it leaves open is closed, so a failed check never hangs.
void WhenOpen(std::function<QWidget*()> find, std::function<void(QWidget*)> action) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, find, action] {
    QWidget* widget = find();
    // Shown is not enough: a key sent to a popup before its window is on
    // the screen may be lost on a busy machine.
    if (!widget || !widget->isVisible() || !widget->windowHandle() ||
        !widget->windowHandle()->isExposed()) {
      return;
    }
    poll->stop();
    poll->deleteLater();
    action(widget);
    if (widget->isVisible()) widget->close();
  });
  poll->start(10);
}

QWidget* OpenDialog() {
  auto* dialog = qobject_cast<jeu::SystemDialog*>(QApplication::activeModalWidget());
  return dialog && dialog->isActiveWindow() ? dialog : nullptr;
}

void TypeInto(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// A key pressed on the window, where the keyboard focus is (the window
// itself while the focus comes back from a closed popup or box).
void Key(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : &window, key, modifiers);
}

}  // namespace

class CommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QSettings(QStringLiteral("Duvara"), QStringLiteral("Duvara")).clear(); }

  void MenuHoldsEveryCommand() {
    Tfm form(TestDialogs());
    QCOMPARE(form.menu->objectName(), QStringLiteral("menu"));
    QCOMPARE(form.menu->text(), QStringLiteral("&Menu"));
    QCOMPARE(form.menu->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(form.menu->parentWidget(), form.ClientArea());
    QCOMPARE(form.menu->geometry(), QRect(1016, 8, 160, 33));
    QCOMPARE(form.niveauCourant->geometry(), QRect(1016, 621, 332, 41));
    QCOMPARE(form.niveauCourant->text(), QStringLiteral("Niveau 3 — confirmé"));
    QCOMPARE(form.Button12->nextInFocusChain(), form.menu);

    struct Expected {
      const char* name;
      QKeySequence keys;
      bool enabled;
    };
    const Expected expected[] = {
        {"actionNouveau", QKeySequence(Qt::CTRL | Qt::Key_N), true},
        {"actionSaisir", QKeySequence(Qt::CTRL | Qt::Key_E), true},
        {"actionNiveau1", {}, true},
        {"actionNiveau2", {}, true},
        {"actionNiveau3", {}, true},
        {"actionIndice", QKeySequence(Qt::Key_F1), true},
        {"actionFiche", QKeySequence(Qt::CTRL | Qt::Key_P), true},
        {"actionBilan", {}, true},
        {"actionAPropos", {}, true},
        {"actionQuitter", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
    };
    // Every command is reachable from the menu, the level ones in a submenu.
    QList<QAction*> inMenu;
    for (QAction* action : form.menu->menu()->actions()) {
      inMenu << action;
      if (action->menu()) inMenu << action->menu()->actions();
    }
    for (const Expected& e : expected) {
      QAction* action = Action(form, e.name);
      QVERIFY2(action, e.name);
      QVERIFY2(inMenu.contains(action), e.name);
      QCOMPARE(action->shortcut(), e.keys);
      QCOMPARE(action->isEnabled(), e.enabled);
      QVERIFY2(!action->text().isEmpty() && action->text().contains(QLatin1Char('&')), e.name);
    }
    for (const char* name : {"actionNiveau1", "actionNiveau2", "actionNiveau3"}) {
      QVERIFY(Action(form, name)->isCheckable());
      QVERIFY(Action(form, name)->actionGroup()->isExclusive());
    }
    QVERIFY(Action(form, "actionNiveau3")->isChecked());

    QString title, about;
    WhenOpen([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
             [&](QWidget* box) {
               title = box->windowTitle();
               about = static_cast<QMessageBox*>(box)->text();
             });
    Action(form, "actionAPropos")->trigger();
    QCOMPARE(title, QStringLiteral("À propos de Duvara"));
    QVERIFY(about.contains(QStringLiteral("Duvara 1.")));
    QVERIFY(about.contains(QStringLiteral("licence")));
    QVERIFY(about.contains(QStringLiteral("système")));
  }

  // F10 then a letter: two items sharing a letter only move the highlight
  // between them, so each item of every menu level needs a letter of its own.
  void EveryMenuItemHasItsOwnLetter() {
    Tfm form(TestDialogs());
    QList<QMenu*> menus{form.menu->menu()};
    for (int i = 0; i < menus.size(); ++i) {
      QHash<QKeySequence, QString> seen;
      for (QAction* action : menus[i]->actions()) {
        if (action->isSeparator()) continue;
        if (action->menu()) menus << action->menu();
        const QKeySequence letter = QKeySequence::mnemonic(action->text());
        QVERIFY2(!letter.isEmpty(), qPrintable(action->text()));
        QVERIFY2(!seen.contains(letter),
                 qPrintable(seen.value(letter) + QStringLiteral(" / ") + action->text()));
        seen.insert(letter, action->text());
      }
    }

    // A letter with an accent, as a French keyboard types it, opens the problem.
    bool opened = false;
    WhenOpen([] { return QApplication::activePopupWidget(); },
             [&opened](QWidget* popup) {
               opened = true;
               QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier,
                               QStringLiteral("é"));
               QApplication::sendEvent(popup, &press);
             });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    Key(form, Qt::Key_F10);
    QTRY_VERIFY(opened);
    QTRY_VERIFY_WITH_TIMEOUT(form.findChild<QLabel*>(QStringLiteral("enonce")) &&
                                 form.findChild<QLabel*>(QStringLiteral("enonce"))->isVisible(),
                             20000);
  }

  void ShortcutsThroughTheKeyboard() {
    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.eq1->isHidden());
    Key(form, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!form.eq1->isHidden());
    QVERIFY(!form.M1->isHidden());

    // F10 opens the menu; Escape closes it.
    bool opened = false;
    WhenOpen([] { return QApplication::activePopupWidget(); },
             [&](QWidget* popup) {
               opened = popup == form.menu->menu();
               QTest::keyClick(popup, Qt::Key_Escape);
             });
    Key(form, Qt::Key_F10);
    QTRY_VERIFY(opened);

    // In the menu, "N" is the mnemonic of Nouveau système: a multiplier
    // ticked before is gone with the new exercise.
    form.M1->setChecked(true);
    WhenOpen([] { return QApplication::activePopupWidget(); },
             [](QWidget* popup) { QTest::keyClick(popup, Qt::Key_N); });
    Key(form, Qt::Key_F10);
    // The menu closes first, then runs the command: wait for the command's
    // effect, however long a busy machine takes.
    QTRY_VERIFY_WITH_TIMEOUT(!form.M1->isChecked(), 20000);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(!form.eq1->isHidden());

    Key(form, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!form.isVisible());
  }

  void NewExerciseFromAWithdrawnRowFocusesNouveauSysteme() {
    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The calculator stays: the focus stays in it.
    form.Edit1->setFocus();
    Key(form, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.Edit1));

    // The multiplier's edit goes with the exercise, by the shortcut or by a
    // typed system: the focus goes where a click on the button leaves it.
    QTest::mouseClick(form.M1, Qt::LeftButton, {}, QPoint(5, form.M1->height() / 2));
    form.co1->setFocus();
    Key(form, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.Button1));

    QTest::mouseClick(form.M1, Qt::LeftButton, {}, QPoint(5, form.M1->height() / 2));
    form.co1->setFocus();
    WhenOpen(OpenDialog, [](QWidget* dialog) {
      dialog->findChild<QLineEdit*>(QStringLiteral("saisie1"))->setText(QStringLiteral("2x+3y=5"));
      auto* saisie2 = dialog->findChild<QLineEdit*>(QStringLiteral("saisie2"));
      saisie2->setText(QStringLiteral("4x-6y=-2"));
      QTest::keyClick(saisie2, Qt::Key_Return);
    });
    Key(form, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(form.eq1->text(), QStringLiteral("2x+3y=5"));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.Button1));
  }

  void LevelAppliesToTheNextDrawAndIsRemembered() {
    {
      Tfm form(TestDialogs());
      form.show();
      QVERIFY(QTest::qWaitForWindowActive(&form));
      Action(form, "actionNiveau1")->trigger();
      QCOMPARE(form.CurrentLevel(), exercise::Level::One);
      QCOMPARE(form.niveauCourant->text(), QStringLiteral("Niveau 1 — premiers pas"));
      QVERIFY(!Action(form, "actionNiveau3")->isChecked());
      for (int i = 0; i < 200; ++i) {
        Key(form, Qt::Key_N, Qt::ControlModifier);
        const exercise::Exercise& ex = form.Exercise();
        for (const int v : {ex.a1, ex.b1, ex.a2, ex.b2})
          QVERIFY(std::abs(v) >= 2 && std::abs(v) <= 6);
        for (const int v : {ex.xsol, ex.ysol}) QVERIFY(v != 0 && std::abs(v) <= 5);
        QVERIFY(exercise::NeedsExactlyOneMultiplier(ex));
      }
    }
    // The next run starts at the level chosen, its action checked.
    Tfm next(TestDialogs());
    QCOMPARE(next.CurrentLevel(), exercise::Level::One);
    QVERIFY(Action(next, "actionNiveau1")->isChecked());
    // A level given for one run only (the command line) is not remembered.
    next.SetLevel(exercise::Level::Two, false);
    QCOMPARE(Tfm().CurrentLevel(), exercise::Level::One);
  }

  void TypedSystemsToBravo_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("writesOnes");
    QTest::addColumn<int>("equation");
    using Op = Pupil::Operation;
    QTest::newRow("x+y, subtract") << "x+y=5"
                                   << "x−y=1" << int(Op::Subtract) << false << 0;
    QTest::newRow("x+y, add, 1x typed") << "x + y = 5"
                                        << "x - y = 1" << int(Op::Add) << true << 1;
    QTest::newRow("-x, add") << "-x+2y=4"
                             << "3x-y=3" << int(Op::Add) << false << 0;
    QTest::newRow("-x, subtract, 1x typed") << "2y-x=4"
                                            << "3x-y=3" << int(Op::Subtract) << true << 1;
    QTest::newRow("y alone, subtract") << "5x+y=7"
                                       << "3x+y=5" << int(Op::Subtract) << false << 1;
  }
  void TypedSystemsToBravo() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, operation);
    QFETCH(bool, writesOnes);
    QFETCH(int, equation);
    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    bool typed = false;
    WhenOpen(OpenDialog, [&](QWidget* dialog) {
      auto* saisie1 = dialog->findChild<QLineEdit*>(QStringLiteral("saisie1"));
      auto* saisie2 = dialog->findChild<QLineEdit*>(QStringLiteral("saisie2"));
      TypeInto(saisie1, first);
      QTest::keyClick(saisie1, Qt::Key_Tab);
      TypeInto(saisie2, second);
      QTest::keyClick(saisie2, Qt::Key_Return);
      typed = !dialog->isVisible();
    });
    Key(form, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(typed);
    QVERIFY(!form.eq1->isHidden());

    Pupil pupil(form);
    Pupil::Plan plan;
    plan.operation = static_cast<Pupil::Operation>(operation);
    plan.writesOnes = writesOnes;
    plan.equation = equation;
    QVERIFY2(pupil.ReadShownSystem() && pupil.Decide(plan) && pupil.Finish(),
             qPrintable(pupil.error()));

    // "Nouveau système" afterwards draws again, at the level chosen.
    Key(form, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(std::abs(form.Exercise().a1) >= 2);
  }

  void TypedSystemIsShownWithBareLetters() {
    Tfm form(TestDialogs());
    const auto reading = exercise::ReadSystem("5y+3x=-9", "−x+y=-5");
    QVERIFY(reading.exercise);
    form.StartOnSystem(*reading.exercise);
    QCOMPARE(form.eq1->text(), QStringLiteral("3x+5y=-9"));
    QCOMPARE(form.eq2->text(), QStringLiteral("-x+y=-5"));
    QVERIFY(!form.M1->isHidden() && !form.Button2->isHidden());
  }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
