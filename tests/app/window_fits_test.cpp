// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window shown as the program shows it, on a real X server whose size
// ctest chooses (on_bare_x_server.sh), with no window manager to maximize
// it: nothing may fall off the screen or be cut by the window's edge.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <vector>

#include "jeu/jeu.h"
#include "probleme/problem_view.h"
#include "problems/bank.h"
// The chief header by its own name, as a project driving the form includes it.
#include "jeu.h"

namespace {

// Every visible named control of the client area that the viewport does not
// show whole.
QStringList Clipped(const Tfm& form, const QScrollArea& area) {
  QStringList clipped;
  for (const QWidget* widget : form.ClientArea()->findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !widget->isVisibleTo(&form))
      continue;
    const QRect shown(widget->mapTo(area.viewport(), QPoint(0, 0)), widget->size());
    if (!area.viewport()->rect().contains(shown)) {
      clipped << QStringLiteral("%1 (%2,%3 %4x%5)")
                     .arg(name)
                     .arg(shown.x())
                     .arg(shown.y())
                     .arg(shown.width())
                     .arg(shown.height());
    }
  }
  return clipped;
}

}  // namespace

class WindowFitsTest : public QObject {
  Q_OBJECT

 private slots:
  void wholeWindowOnTheScreen();
};

void WindowFitsTest::wholeWindowOnTheScreen() {
  QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
  Tfm form;
  form.ShowOnScreen();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QRect screen = form.screen()->availableGeometry();
  QTRY_VERIFY2(screen.contains(form.frameGeometry()),
               qPrintable(QStringLiteral("window %1x%2+%3+%4 on a screen of %5x%6")
                              .arg(form.frameGeometry().width())
                              .arg(form.frameGeometry().height())
                              .arg(form.frameGeometry().x())
                              .arg(form.frameGeometry().y())
                              .arg(screen.width())
                              .arg(screen.height())));

  auto* area = form.findChild<QScrollArea*>();
  QVERIFY(area);
  // The side column narrows to the screen; nothing needs to scroll.
  QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
  QVERIFY(!area->verticalScrollBar()->isVisible());
  auto* hint = form.findChild<QPushButton*>(QStringLiteral("indice"));
  QVERIFY(hint);
  // "Indice" whole, not cut to "Indic" by the button's or the screen's edge.
  QVERIFY2(hint->sizeHint().width() <= hint->width(),
           qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                          .arg(hint->text())
                          .arg(hint->sizeHint().width())
                          .arg(hint->width())));
  QStringList clipped = Clipped(form, *area);
  QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));

  // The same once an exercise shows its rows.
  form.Button1->click();
  QTRY_VERIFY(form.eq1->isVisible());
  clipped = Clipped(form, *area);
  QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));

  // The notebook while a line is typed, then the longest word problem with
  // its answer row: the page fits beside the side column, and the focus in
  // its lowest box scrolls nothing.
  form.findChild<QAction*>(QStringLiteral("actionCahier"))->trigger();
  auto* line = form.findChild<QLineEdit*>(QStringLiteral("ligneCahier"));
  QVERIFY(line);
  QTRY_VERIFY(line->isVisible());
  line->setFocus();
  QTest::keyClicks(line, QStringLiteral("x = 1"));
  QVERIFY(!area->verticalScrollBar()->isVisible());
  QCOMPARE(area->verticalScrollBar()->value(), 0);
  clipped = Clipped(form, *area);
  QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));

  const std::vector<problems::Template>& bank = problems::Bank();
  const auto longest = std::max_element(
      bank.begin(), bank.end(), [](const problems::Template& a, const problems::Template& b) {
        return problems::Statement(problems::Draw(a, 1)).size() <
               problems::Statement(problems::Draw(b, 1)).size();
      });
  probleme::OpenProblem(form, problems::Draw(*longest, 1));
  auto* answer = form.findChild<QLineEdit*>(QStringLiteral("reponseProbleme"));
  QVERIFY(answer);
  QTRY_VERIFY(answer->isVisible());
  line->setFocus();
  QCoreApplication::processEvents();
  QVERIFY(!area->verticalScrollBar()->isVisible());
  QCOMPARE(area->verticalScrollBar()->value(), 0);
  clipped = Clipped(form, *area);
  QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
}

QTEST_MAIN(WindowFitsTest)
#include "window_fits_test.moc"
