// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window on screens other than the design's: scaled (ctest runs this
// program with QT_SCALE_FACTOR 1, 1.5 and 2) and smaller than the layout.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <map>

#include "jeu/feedback_panel.h"
#include "jeu/jeu.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "support/scripted_random.h"

namespace {

// Every named control's place in its parent, in device-independent pixels.
std::map<QString, QRect> Geometries(const Tfm& form) {
  std::map<QString, QRect> seen;
  for (const QWidget* widget : form.findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) seen[name] = widget->geometry();
  }
  return seen;
}

// The whole widget can be seen through the scroll area's viewport.
bool InView(const QScrollArea* area, const QWidget* widget) {
  const QRect r(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
  return area->viewport()->rect().contains(r);
}

QString Describe(const QScrollArea* area, const QWidget* widget) {
  if (!widget) return QStringLiteral("no focus");
  const QRect r(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
  return QStringLiteral("%1 at (%2,%3 %4x%5) in a viewport of %6x%7")
      .arg(widget->objectName())
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .arg(area->viewport()->width())
      .arg(area->viewport()->height());
}

// The rightmost and lowest controls of the layout end here.
constexpr int kUsedWidth = 1001;
constexpr int kUsedHeight = 681;

}  // namespace

class ScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void scaleIsApplied();
  void positionsHoldOnScreen();
  void rowsFollowTheSteps_data();
  void rowsFollowTheSteps();
  void maximizedOnASmallScreen();
  void focusScrollsIntoView();
  void explanationScrollsIntoView();
};

void ScreensTest::initTestCase() {
  IgnorePlatformChatter();
  RefuseUnexpectedBoxes();
}

void ScreensTest::scaleIsApplied() {
  // Otherwise the runs at other scales would all test the same thing.
  const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
  Tfm form(TestDialogs());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.devicePixelRatio(), scale);
}

void ScreensTest::positionsHoldOnScreen() {
  // Before it is shown the window holds the inventory's positions (the start
  // screen test checks them); on a scaled screen they must not move.
  Tfm form(TestDialogs());
  const auto designed = Geometries(form);
  form.showMaximized();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCoreApplication::processEvents();
  const auto shown = Geometries(form);
  for (const auto& [name, rect] : designed) {
    if (name == QLatin1String("client")) continue;  // the content widget may grow
    // The word of welcome fills the panel once the panel has its size, which
    // a hidden window receives when it is shown.
    if (name == QLatin1String("conseilAccueil")) continue;
    // The side column narrows with a narrow window (see the classroom test):
    // its controls keep their rows and stay within the client area.
    if (name == QLatin1String("conseil") || name == QLatin1String("indice") ||
        name == QLatin1String("menu") || name == QLatin1String("niveauCourant") ||
        name == QLatin1String("eleveCourant") || name == QLatin1String("graphe") ||
        name == QLatin1String("conseilTitre") || name == QLatin1String("conseilAccueil")) {
      const QRect now = shown.at(name);
      QCOMPARE(now.y(), rect.y());
      QCOMPARE(now.height(), rect.height());
      // The word of welcome stands inside the panel, in its coordinates.
      const QWidget* parent = form.findChild<QWidget*>(name)->parentWidget();
      const int left = parent == form.ClientArea()
                           ? now.x()
                           : parent->mapTo(form.ClientArea(), now.topLeft()).x();
      QVERIFY(left >= 1016 && left + now.width() - 1 < form.ClientArea()->width() - 7);
      continue;
    }
    QCOMPARE(shown.at(name), rect);
  }
  // A few anchors in window coordinates, with the view scrolled to the origin.
  QCOMPARE(form.Button1->mapTo(&form, QPoint(0, 0)), QPoint(16, 8));
  QCOMPARE(form.Button12->mapTo(&form, QPoint(0, 0)), QPoint(856, 8));
  QCOMPARE(form.Edit3->mapTo(&form, QPoint(0, 0)), QPoint(576 + 288, 576 + 32));
}

void ScreensTest::rowsFollowTheSteps_data() {
  QTest::addColumn<QList<int>>("draws");  // x, y, a1, b1, a2, b2
  QTest::addColumn<int>("equation");
  // 3x+5y=-9, 6x-7y=33: division row, then every row of Button6.
  QTest::newRow("division row") << QList<int>{2, -3, 3, 5, 6, -7} << 1;
  // 4x+3y=5, 6x+5y=7: the coefficient left is -1, Button5 starts on the value row.
  QTest::newRow("value row at once") << QList<int>{2, -1, 4, 3, 6, 5} << 0;
}

void ScreensTest::rowsFollowTheSteps() {
  QFETCH(QList<int>, draws);
  QFETCH(int, equation);
  // The pupil clicks through the window's coordinates (scaled and back) and
  // checks at every step that Button5 and Button6 stand on their row and
  // validate that row.
  Pupil::Plan plan;
  plan.multiply = Pupil::Multiply::Both;
  plan.equation = equation;
  Scene scene(SystemOf(draws), plan, QSize(1024, 712));
  QVERIFY(QTest::qWaitForWindowActive(&scene.form));
  QVERIFY2(scene.pupil.Play(plan), qPrintable(scene.pupil.error()));
}

void ScreensTest::maximizedOnASmallScreen() {
  // The offscreen screen (800 x 800 pixels, fewer at a larger scale) is
  // smaller than the layout, as a netbook's would be.
  Tfm form(TestDialogs());
  form.showMaximized();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QRect available = form.screen()->availableGeometry();
  if (available.width() > kUsedWidth + 50 && available.height() > kUsedHeight + 50) {
    QSKIP("the screen is large enough for the whole layout");
  }
  QTRY_VERIFY(available.contains(form.frameGeometry()));

  auto* area = form.findChild<QScrollArea*>();
  QVERIFY(area);
  // The content keeps its size and scrolls; nothing is squeezed.
  QVERIFY(form.ClientArea()->width() >= kUsedWidth);
  QVERIFY(form.ClientArea()->height() >= kUsedHeight);
  QTRY_COMPARE(area->horizontalScrollBar()->isVisible(),
               area->viewport()->width() < form.ClientArea()->width());
  QTRY_COMPARE(area->verticalScrollBar()->isVisible(),
               area->viewport()->height() < form.ClientArea()->height());
  QVERIFY(area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible());
  // "Quitter", at the top right of the described controls, can be scrolled to.
  area->ensureWidgetVisible(form.Button12, 0, 0);
  QVERIFY2(InView(area, form.Button12), qPrintable(Describe(area, form.Button12)));
}

void ScreensTest::focusScrollsIntoView() {
  Scene scene(ScriptedRandom::System(2, -3, 3, 5, 6, -7), {}, QSize(640, 480));
  Tfm& form = scene.form;
  QVERIFY(QTest::qWaitForWindowActive(&form));
  auto* area = form.findChild<QScrollArea*>();
  QVERIFY(area);
  QVERIFY(area->horizontalScrollBar()->isVisible());
  QVERIFY(area->verticalScrollBar()->isVisible());
  QVERIFY(form.ClientArea()->width() >= kUsedWidth);
  QVERIFY(form.ClientArea()->height() >= kUsedHeight);

  // Tab through every control of the start screen, the calculator at the
  // bottom right and "Quitter" at the top right included.
  form.Button1->setFocus();
  int stops = 0;
  do {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(InView(area, focused), qPrintable(Describe(area, focused)));
    QTest::keyClick(focused, Qt::Key_Tab);
    ++stops;
  } while (QApplication::focusWidget() != form.Button1 && stops < 40);
  QVERIFY(stops >= 10);

  // The focus a step gives to its next edit brings that edit into view:
  // the second value at the bottom left, then the couple on the right.
  Pupil& pupil = scene.pupil;
  Pupil::Plan plan;
  plan.multiply = Pupil::Multiply::First;
  // The pupil clicks, so it needs the window whole until it gets there.
  form.resize(1024, 712);
  QVERIFY2(pupil.ReachStep(Pupil::Step::SecondDivision, plan), qPrintable(pupil.error()));
  form.resize(640, 480);
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  area->verticalScrollBar()->setValue(0);
  QVERIFY(!InView(area, form.fe9));
  drive::Type(form.fe8, pupil.answers().substitution.division);
  QTest::keyClick(form.fe8, Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), form.fe9);
  QVERIFY2(InView(area, form.fe9), qPrintable(Describe(area, form.fe9)));

  drive::Type(form.fe9, pupil.answers().substitution.value);
  QTest::keyClick(form.fe9, Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), form.couple);
  QVERIFY2(InView(area, form.couple), qPrintable(Describe(area, form.couple)));
}

void ScreensTest::explanationScrollsIntoView() {
  // A refusal explained in the side column, out of view on the left of a
  // small window: the explanation is brought into view, its first lines
  // at least (the column is taller than the window).
  Scene scene(ScriptedRandom::System(2, -3, 3, 5, 6, -7), {}, QSize(640, 480));
  Tfm& form = scene.form;
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QVERIFY2(scene.Reach(Pupil::Step::Multipliers), qPrintable(scene.error()));
  auto* area = form.findChild<QScrollArea*>();
  QVERIFY(area);
  const QWidget* panel = form.FeedbackSide()->panel();
  const auto firstLines = [&] {
    const QRect top(panel->mapTo(area->viewport(), QPoint(0, 0)), QSize(panel->width(), 80));
    return area->viewport()->rect().contains(top);
  };
  area->horizontalScrollBar()->setValue(0);
  area->verticalScrollBar()->setValue(0);
  QVERIFY(!firstLines());
  drive::Click(form.M1);
  drive::Type(form.co1, QStringLiteral("7"));
  {
    ModalCatcher refused;
    drive::Click(form.Button2);
    QCOMPARE(refused.boxes().size(), std::size_t{1});
  }
  QVERIFY(!form.FeedbackSide()->panel()->text().isEmpty());
  QVERIFY2(firstLines(), qPrintable(Describe(area, panel)));
}

QTEST_MAIN(ScreensTest)
#include "desktop_screens_test.moc"
