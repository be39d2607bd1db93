// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The plot of the two lines after "Bravo !": shown in the side column without
// covering anything, described for screen readers, withdrawn by "Nouveau
// système"; and its picture, where the marked point is where the lines cross.
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include "jeu/solution_plot.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "systems.h"

using Step = Pupil::Step;

namespace {

// a1 b1 c1 a2 b2 c2 x y
exercise::Exercise System(const QList<int>& s) {
  return exercise::fixtures::MakeSystem(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
}

}  // namespace

class SolutionPlotTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { IgnorePlatformChatter(); }

  void shownAfterBravoBesideTheRestAndWithdrawnByANewSystem() {
    Scene scene = WorkedExample();
    auto* plot = scene.form.findChild<QWidget*>(QStringLiteral("graphe"));
    QVERIFY(plot != nullptr);
    QVERIFY(plot->isHidden());
    auto* panel = scene.form.findChild<QLabel*>(QStringLiteral("conseil"));
    const QRect panelAtStart = panel->geometry();

    QVERIFY2(scene.Reach(Step::Done), qPrintable(scene.error()));
    QVERIFY(!plot->isHidden());
    QCOMPARE(plot->accessibleDescription(),
             QStringLiteral("Les droites d'équations 3x+5y=-9 et 6x-7y=33 se coupent au point "
                            "(2 ; -3)."));
    // In the side column, inside the client area, over no other control.
    QWidget* client = plot->parentWidget();
    QVERIFY(client->rect().contains(plot->geometry()));
    QVERIFY(plot->geometry().left() >= 1016);
    for (QWidget* other : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (other == plot || other->isHidden()) continue;
      QVERIFY2(!other->geometry().intersects(plot->geometry()),
               qPrintable(other->objectName() + " est couvert par le graphique"));
    }

    // A second system for "Nouveau système".
    scene.random.Append(ScriptedRandom::System(2, -3, 3, 5, 6, -7));
    QTest::mouseClick(scene.form.Button1, Qt::LeftButton);
    QTRY_VERIFY(plot->isHidden());
    QCOMPARE(panel->geometry(), panelAtStart);
  }

  // The picture itself: the lines alone, in pure colours, on white. Where
  // the first line's pixels meet the second's is the marked point.
  void theMarkedPointIsWhereTheDrawnLinesCross_data() {
    QTest::addColumn<QList<int>>("system");  // a1 b1 c1 a2 b2 c2 x y
    QTest::newRow("(2 ; -3)") << QList<int>{3, 5, -9, 6, -7, 33, 2, -3};
    QTest::newRow("(-4 ; 3)") << QList<int>{-4, 3, 25, 3, 9, 15, -4, 3};
    QTest::newRow("(999 ; -999)") << QList<int>{10, 1, 8991, 1, 10, -8991, 999, -999};
  }

  void theMarkedPointIsWhereTheDrawnLinesCross() {
    QFETCH(QList<int>, system);
    const exercise::Exercise ex = System(system);
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    jeu::PlotStyle style;
    style.font.setPixelSize(10);
    style.firstLine = QColor(0, 0, 255);
    style.secondLine = QColor(255, 0, 0);
    style.ink = QColor(0, 255, 0);
    style.grid = Qt::white;
    style.lineWidth = 2;
    {
      QPainter p(&image);
      jeu::PaintSolutionPlot(p, QRectF(0, 0, 400, 400), ex, style);
    }
    // The centre of the green dot (the mark), and the pixels near it that
    // are blue and red: each line passes within a few pixels of the centre.
    double sx = 0, sy = 0;
    int dot = 0;
    const auto isGreenDot = [](QRgb c) { return qGreen(c) > 200 && qRed(c) < 60 && qBlue(c) < 60; };
    // The dot is the one green blob thicker than the frame, the axes and the
    // couple's letters: green three pixels away in every direction.
    for (int y = 3; y < image.height() - 3; ++y) {
      for (int x = 3; x < image.width() - 3; ++x) {
        bool inside = true;
        for (const QPoint d :
             {QPoint(0, 0), QPoint(3, 0), QPoint(-3, 0), QPoint(0, 3), QPoint(0, -3), QPoint(2, 2),
              QPoint(-2, 2), QPoint(2, -2), QPoint(-2, -2)}) {
          inside = inside && isGreenDot(image.pixel(x + d.x(), y + d.y()));
        }
        if (inside) {
          sx += x;
          sy += y;
          ++dot;
        }
      }
    }
    QVERIFY2(dot > 0, "aucun point marqué");
    const QPointF mark(sx / dot, sy / dot);
    // The lines run under the dot: their pixels are found on both sides of it.
    const auto near = [&](QRgb wanted) {
      int left = 0, right = 0;
      for (int y = int(mark.y()) - 12; y <= int(mark.y()) + 12; ++y) {
        for (int x = int(mark.x()) - 12; x <= int(mark.x()) + 12; ++x) {
          if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
          const QRgb c = image.pixel(x, y);
          const bool match = qAbs(qRed(c) - qRed(wanted)) < 60 &&
                             qAbs(qGreen(c) - qGreen(wanted)) < 60 &&
                             qAbs(qBlue(c) - qBlue(wanted)) < 60;
          if (!match) continue;
          (x < mark.x() ? left : right) += 1;
        }
      }
      return left > 0 && right > 0;
    };
    QVERIFY2(near(qRgb(0, 0, 255)), "la première droite ne passe pas par le point marqué");
    QVERIFY2(near(qRgb(255, 0, 0)), "la seconde droite ne passe pas par le point marqué");
  }
};

QTEST_MAIN(SolutionPlotTest)
#include "solution_plot_test.moc"
