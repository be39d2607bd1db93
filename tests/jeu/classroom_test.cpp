// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What a class tryout asked of the window: the commands' shortcuts wherever
// the focus is, Return on a focused button, and a window that fits a
// 1280 x 720 projector.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <map>

#include "jeu/jeu.h"
#include "jeu/system_dialog.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "systems.h"

using exercise::Row;
using Step = Pupil::Step;

namespace {

// Runs `action` once a modal "Saisir un système" dialog is open, polling
// for it: the dialog's own loop runs meanwhile.
void WhenDialogOpens(std::function<void(QWidget*)> action) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, action] {
    auto* dialog = qobject_cast<jeu::SystemDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    action(dialog);
    if (dialog->isVisible()) dialog->close();
  });
  poll->start(10);
}

// The whole widget can be seen through the scroll area's viewport.
bool InView(const QScrollArea* area, const QWidget* widget) {
  const QRect r(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
  return area->viewport()->rect().contains(r);
}

// The places of the controls of the exercise and the calculator (not the
// side column's), by name.
std::map<QString, QRect> ControlPlaces(const Tfm& form) {
  std::map<QString, QRect> places;
  const QWidget* side[] = {form.menu,
                           form.niveauCourant,
                           form.eleveCourant,
                           form.findChild<QPushButton*>(QStringLiteral("indice")),
                           form.findChild<QLabel*>(QStringLiteral("conseil")),
                           form.findChild<QWidget*>(QStringLiteral("graphe")),
                           form.findChild<QWidget*>(QStringLiteral("conseilTitre")),
                           form.findChild<QWidget*>(QStringLiteral("conseilAccueil"))};
  for (const QWidget* widget : form.ClientArea()->findChildren<QWidget*>()) {
    if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")) ||
        std::find(std::begin(side), std::end(side), widget) != std::end(side)) {
      continue;
    }
    places[widget->objectName()] = widget->geometry();
  }
  return places;
}

// Shows the window on 3x+5y=-9, 6x-7y=33 and brings it by code to `row`
// (the rewritten equations at most): these tests send their keys to the
// widgets themselves, so they need no active window, which a bare X server
// without a window manager never gives.
void ShowWorkedExample(Tfm& form, Row row) {
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return;
  form.StartOnSystem(exercise::fixtures::MakeSystem(3, 5, -9, 6, -7, 33, 2, -3));
  if (row == Row::Multipliers) return;
  form.M1->setChecked(true);
  form.co1->setText(QStringLiteral("2"));
  form.Button2->click();
  if (row == Row::FirstEquation) return;
  form.rep->setText(QStringLiteral("6x+10y=-18"));
  form.Button4->click();
  if (row == Row::SecondEquation) return;
  form.rep->setText(QStringLiteral("6x-7y=33"));
  form.Button4->click();
  if (row == Row::Operation) return;
  form.RG1->item(0)->click();
}

}  // namespace

class ClassroomTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void shortcutsWorkInAnAnswerEdit();
  void returnPressesAFocusedButton();
  void fitsA1280By720Projector();
};

void ClassroomTest::shortcutsWorkInAnAnswerEdit() {
  Tfm form(TestDialogs());
  ShowWorkedExample(form, Row::FirstEquation);
  QCOMPARE(form.progress().row(), Row::FirstEquation);
  // The cursor at the start of a typed text: on an X11 desktop the edit
  // would take Ctrl+E to move it to the end of the line.
  form.rep->setFocus();
  form.rep->setText(QStringLiteral("6x+10y"));
  form.rep->setCursorPosition(0);

  bool opened = false;
  WhenDialogOpens([&](QWidget* dialog) {
    opened = true;
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  QTest::keyClick(form.rep, Qt::Key_E, Qt::ControlModifier);
  QTRY_VERIFY(opened);
  QCOMPARE(form.rep->text(), QStringLiteral("6x+10y"));
  QCOMPARE(form.rep->cursorPosition(), 0);
  QCOMPARE(form.progress().row(), Row::FirstEquation);

  // F1: the hint for the open row, the focus staying in the answer.
  form.rep->setFocus();
  QTest::keyClick(form.rep, Qt::Key_F1);
  auto* panel = form.findChild<QLabel*>(QStringLiteral("conseil"));
  QVERIFY(panel && !panel->text().isEmpty());

  // Ctrl+N: a new exercise, from the calculator's edit too.
  form.Edit1->setFocus();
  form.Edit1->setText(QStringLiteral("12"));
  QTest::keyClick(form.Edit1, Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(form.progress().row(), Row::Multipliers);
  QVERIFY(form.rep->isHidden());
  QCOMPARE(form.Edit1->text(), QStringLiteral("12"));

  // Ctrl+Q from a multiplier's edit closes the window.
  form.M1->setChecked(true);
  form.co1->setFocus();
  QTest::keyClick(form.co1, Qt::Key_Q, Qt::ControlModifier);
  QVERIFY(!form.isVisible());
}

void ClassroomTest::returnPressesAFocusedButton() {
  Tfm form(TestDialogs());
  ShowWorkedExample(form, Row::Multipliers);

  // "continuer", focused after the multiplier is typed.
  form.M1->setChecked(true);
  form.co1->setText(QStringLiteral("2"));
  form.Button2->setFocus();
  QTest::keyClick(form.Button2, Qt::Key_Return);
  QCOMPARE(form.progress().row(), Row::FirstEquation);

  // "Valider", with Enter on the keypad.
  form.rep->setText(QStringLiteral("6x+10y=-18"));
  form.Button4->setFocus();
  QTest::keyClick(form.Button4, Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(form.progress().row(), Row::SecondEquation);

  // A refusal comes in its box, as a click's would.
  {
    ModalCatcher catcher;
    form.rep->setText(QStringLiteral("6x"));
    form.Button4->setFocus();
    QTest::keyClick(form.Button4, Qt::Key_Return);
    QCOMPARE(catcher.single().text, QStringLiteral("Non, essayez à nouveau..."));
    QCOMPARE(form.progress().row(), Row::SecondEquation);
  }

  // "Nouveau système" and the calculator's buttons alike.
  form.Edit1->setText(QStringLiteral("6"));
  form.Edit2->setText(QStringLiteral("7"));
  form.Button10->setFocus();
  QTest::keyClick(form.Button10, Qt::Key_Return);
  form.Button7->setFocus();
  QTest::keyClick(form.Button7, Qt::Key_Return);
  QCOMPARE(form.Edit3->text(), QStringLiteral("42"));
  form.Button1->setFocus();
  QTest::keyClick(form.Button1, Qt::Key_Return);
  QCOMPARE(form.progress().row(), Row::Multipliers);
  // A drawn system may need no multiplier at all; the refusal below needs one.
  ShowWorkedExample(form, Row::Multipliers);
  // Return with a modifier is not a press.
  form.Button2->setFocus();
  QTest::keyClick(form.Button2, Qt::Key_Return, Qt::ControlModifier);
  {
    ModalCatcher catcher;
    QTest::keyClick(form.Button2, Qt::Key_Return);
    // No box ticked, no multiplier: refused as a click is.
    QCOMPARE(catcher.boxes().size(), std::size_t{1});
  }
}

void ClassroomTest::fitsA1280By720Projector() {
  Tfm form(TestDialogs());
  form.resize(1356, 700);
  ShowWorkedExample(form, Row::Column);
  QCOMPARE(form.progress().row(), Row::Column);
  auto* area = form.findChild<QScrollArea*>();
  auto* panel = form.findChild<QLabel*>(QStringLiteral("conseil"));
  auto* hint = form.findChild<QPushButton*>(QStringLiteral("indice"));
  QVERIFY(area && panel && hint);
  const std::map<QString, QRect> laidOut = ControlPlaces(form);
  QCOMPARE(panel->geometry(), QRect(1016, 78, 332, 535));
  QCOMPARE(hint->geometry(), QRect(1188, 8, 160, 33));

  // The whole window on a 1280 x 720 projector: nothing scrolls, the side
  // column narrows beside the exercise and its text wraps.
  form.resize(1280, 720);
  QTRY_COMPARE(form.ClientArea()->width(), 1280);
  QTRY_VERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());
  for (QWidget* side :
       {static_cast<QWidget*>(panel), static_cast<QWidget*>(hint), static_cast<QWidget*>(form.menu),
        static_cast<QWidget*>(form.niveauCourant), static_cast<QWidget*>(form.eleveCourant),
        form.findChild<QWidget*>(QStringLiteral("conseilTitre"))}) {
    QVERIFY2(InView(area, side), qPrintable(side->objectName()));
    QVERIFY2(side->x() >= 1016 && side->geometry().right() < 1280 - 7,
             qPrintable(side->objectName()));
  }
  QVERIFY(form.menu->geometry().right() < hint->x());
  QVERIFY(panel->wordWrap());
  QCOMPARE(panel->width(), 1280 - 8 - 1016);
  // A refusal's explanation stays within the column.
  {
    ModalCatcher catcher;
    form.fe1->setText(QStringLiteral("5"));
    form.Button3->click();
  }
  QVERIFY(!panel->text().isEmpty());
  QVERIFY(panel->heightForWidth(panel->width()) <= panel->height());
  // The 67 controls have not moved.
  QVERIFY(ControlPlaces(form) == laidOut);

  // Narrower still, the side column scrolls into view with the rest.
  form.resize(1100, 720);
  // A window manager may resize the window in more than one step.
  QTRY_COMPARE(form.ClientArea()->width(), 1240);
  QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
  QVERIFY(hint->geometry().right() < form.ClientArea()->width());
  area->ensureWidgetVisible(hint, 0, 0);
  QVERIFY(InView(area, hint));
  QVERIFY(ControlPlaces(form) == laidOut);
}

QTEST_MAIN(ClassroomTest)
#include "classroom_test.moc"
