// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The plot of the two lines after "Bravo !": shown in the side column without
// covering anything, described for screen readers, withdrawn by "Nouveau
// système"; and its picture, where the marked point is where the lines cross.
#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <memory>

#include "exercise/levels.h"

#include "jeu/solution_plot.h"
#include "render/plot.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "systems.h"

using Step = Pupil::Step;

namespace {

// a1 b1 c1 a2 b2 c2 x y
exercise::Exercise System(const QList<int>& s) {
  return exercise::fixtures::MakeSystem(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
}

// The first thing a label of the laid-out plot touches, by this test's own
// geometry: each line and axis walked in small steps, each point tried
// against each box widened by the mark's half width. Empty when none does.
QString Clash(const render::SolutionPlotLayout& layout, double lineWidth) {
  std::vector<std::pair<QString, QRectF>> boxes;
  if (layout.firstBox) boxes.emplace_back(layout.firstLabel, *layout.firstBox);
  if (layout.secondBox) boxes.emplace_back(layout.secondLabel, *layout.secondBox);
  boxes.emplace_back(layout.couple, layout.coupleBox);
  std::vector<std::pair<QString, std::pair<QLineF, double>>> marks;
  if (layout.first)
    marks.push_back({QStringLiteral("la première droite"), {*layout.first, lineWidth / 2}});
  if (layout.second)
    marks.push_back({QStringLiteral("la seconde droite"), {*layout.second, lineWidth / 2}});
  // The axes and their graduation marks, half a line wide, two line widths
  // on each side of the axis every graduation.
  marks.push_back({QStringLiteral("l'axe des abscisses"), {layout.xAxis, lineWidth / 4}});
  marks.push_back({QStringLiteral("l'axe des ordonnées"), {layout.yAxis, lineWidth / 4}});
  const double step = layout.square.width() / layout.intervals;
  for (int k = 0; k <= layout.intervals; ++k) {
    const QPointF onX(layout.square.left() + k * step, layout.xAxis.y1());
    const QPointF onY(layout.yAxis.x1(), layout.square.bottom() - k * step);
    const QPointF across(0, 2 * lineWidth), along(2 * lineWidth, 0);
    marks.push_back(
        {QStringLiteral("une graduation"), {QLineF(onX - across, onX + across), lineWidth / 4}});
    marks.push_back(
        {QStringLiteral("une graduation"), {QLineF(onY - along, onY + along), lineWidth / 4}});
  }
  const double frame = lineWidth / 4;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const auto& [name, box] = boxes[i];
    if (!layout.square.adjusted(frame, frame, -frame, -frame).contains(box)) {
      return name + QStringLiteral(" touche le cadre");
    }
    for (const auto& [markName, mark] : marks) {
      const auto& [line, half] = mark;
      const QRectF wide = box.adjusted(-half, -half, half, half);
      const int steps = int(line.length() / (lineWidth / 4)) + 1;
      for (int k = 0; k <= steps; ++k) {
        if (wide.contains(line.pointAt(double(k) / steps))) {
          return name + QStringLiteral(" touche ") + markName;
        }
      }
    }
    const double radius = 2 * lineWidth;
    if (box.adjusted(-radius, -radius, radius, radius).contains(layout.meeting)) {
      return name + QStringLiteral(" couvre le point");
    }
    for (const auto& number : layout.numbers) {
      if (box.intersects(number.box))
        return name + QStringLiteral(" couvre le nombre ") + number.text;
    }
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      if (box.intersects(boxes[j].second))
        return name + QStringLiteral(" couvre ") + boxes[j].first;
    }
  }
  // The graduations' numbers apart from each other, 0 among them on both axes.
  int zeros = 0;
  for (std::size_t i = 0; i < layout.numbers.size(); ++i) {
    zeros += layout.numbers[i].text == QStringLiteral("0") ? 1 : 0;
    for (std::size_t j = i + 1; j < layout.numbers.size(); ++j) {
      if (layout.numbers[i].box.intersects(layout.numbers[j].box)) {
        return layout.numbers[i].text + QStringLiteral(" touche ") + layout.numbers[j].text;
      }
    }
  }
  if (zeros != 2) return QStringLiteral("0 n'est pas écrit sur les deux axes");
  return QString();
}

double DistanceTo(const QPointF& p, const QRectF& box) {
  const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
  const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
  return std::hypot(dx, dy);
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
                            "(2\u00a0; -3)."));
    // In the side column, inside the client area, over no other control.
    QWidget* client = plot->parentWidget();
    QVERIFY(client->rect().contains(plot->geometry()));
    QVERIFY(plot->geometry().left() >= 1016);
    for (QWidget* other : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (other == plot || other->isHidden()) continue;
      QVERIFY2(!other->geometry().intersects(plot->geometry()),
               qPrintable(other->objectName() + " est couvert par le graphique"));
    }

    // The notebook opened now shows a system of its own: this plot goes
    // with the guided screen, and comes back with it.
    QAction* notebook = scene.form.findChild<QAction*>(QStringLiteral("actionCahier"));
    QVERIFY(notebook);
    notebook->trigger();
    QVERIFY(plot->isHidden());
    scene.form.findChild<QAction*>(QStringLiteral("actionGuide"))->trigger();
    QVERIFY(!plot->isHidden());

    // A second system for "Nouveau système".
    scene.random.Append(ScriptedRandom::System(2, -3, 3, 5, 6, -7));
    QTest::mouseClick(scene.form.Button1, Qt::LeftButton);
    QTRY_VERIFY(plot->isHidden());
    QCOMPARE(panel->geometry(), panelAtStart);
  }

  // The sentence under the plot wraps at the column's width, and the plot
  // leaves it room for every line, on the screens the window fits.
  void theSentenceFitsUnderThePlot_data() {
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1366 x 700") << QSize(1356, 700);
    QTest::newRow("1280 x 720") << QSize(1280, 720);
  }

  void theSentenceFitsUnderThePlot() {
    QFETCH(QSize, screen);
    Scene scene = WorkedExample();
    scene.form.resize(screen);
    QTRY_COMPARE(scene.form.ClientArea()->width(), screen.width());
    QVERIFY2(scene.Reach(Step::Done), qPrintable(scene.error()));
    auto* plot = scene.form.findChild<jeu::SolutionPlot*>(QStringLiteral("graphe"));
    QVERIFY(plot != nullptr && !plot->isHidden());
    QVERIFY(plot->parentWidget()->rect().contains(plot->geometry()));
    const QRect words = plot->SentenceArea();
    QVERIFY(plot->rect().contains(words));
    QVERIFY(words.top() >= plot->PlotArea().bottom());
    const QRect needed = QFontMetrics(plot->font())
                             .boundingRect(QRect(0, 0, words.width(), 10000),
                                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                           render::SolutionPlotSentence());
    QVERIFY2(needed.height() <= words.height(),
             qPrintable(QStringLiteral("%1 > %2").arg(needed.height()).arg(words.height())));
  }

  // Over thousands of drawn systems of each level, laid out as the window
  // draws them at both its widths and as the answer key prints them: no
  // label touches a line, an axis, the frame, the point or another label,
  // and the couple stands by its point.
  void labelsCollideWithNothing_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("width");
    QTest::newRow("fenêtre 1366") << QStringLiteral("fenêtre") << 332;
    QTest::newRow("fenêtre 1280") << QStringLiteral("fenêtre") << 256;
    QTest::newRow("corrigé") << QStringLiteral("corrigé") << 0;
  }

  void labelsCollideWithNothing() {
    QFETCH(QString, where);
    QFETCH(int, width);
    QBuffer pdf;
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    QPdfWriter writer(&pdf);
    writer.setResolution(600);
    jeu::SolutionPlot widget(nullptr);
    render::PlotStyle style;
    QRectF area;
    QPaintDevice* device = nullptr;
    if (where == QStringLiteral("fenêtre")) {
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setPixelSize(14);
      widget.setFont(font);
      widget.resize(width, 372);
      style = widget.Style();
      area = widget.PlotArea();
      device = &widget;
    } else {
      // As the key prints it: 52 mm high in a small print of 7 points.
      const double mm = 600 / 25.4;
      style.font = QFont(QStringLiteral("DejaVu Sans"));
      style.font.setPointSizeF(7);
      style.lineWidth = 0.35 * mm;
      area = QRectF(0, 0, 52 * mm, 52 * mm);
      device = &writer;
    }
    int systems = 0;
    int far = 0;
    for (const exercise::Level level :
         {exercise::Level::One, exercise::Level::Two, exercise::Level::Three}) {
      for (std::uint64_t seed = 1; seed <= 1200; ++seed) {
        SeededRandom random(seed * 7919 + std::uint64_t(level));
        exercise::Exercise ex;
        exercise::GenerateSystem(ex, random, level);
        const render::SolutionPlotLayout layout =
            render::LayOutSolutionPlot(area, ex, style, device);
        const QString clash = Clash(layout, style.lineWidth);
        const QString system = layout.firstLabel + QStringLiteral(" ; ") + layout.secondLabel;
        QVERIFY2(clash.isEmpty(), qPrintable(system + QStringLiteral(" : ") + clash));
        // Near: the couple's box within a few of its own heights of the
        // point, and within two and a half for all but the most crowded.
        const double heights =
            DistanceTo(layout.meeting, layout.coupleBox) / layout.coupleBox.height();
        QVERIFY2(heights <= 6,
                 qPrintable(system + QStringLiteral(" : le couple est loin de son point")));
        if (heights > 2.5) ++far;
        ++systems;
      }
    }
    QCOMPARE(systems, 3600);
    QVERIFY2(far <= systems / 100, qPrintable(QString::number(far)));
  }

  // The picture itself: the lines alone, in pure colours, on white. Where
  // the first line's pixels meet the second's is the marked point.
  // The chapter's plots, shown before a page is solved, never centre the
  // answer: on the origin when the point is on that grid, else on a frame
  // that holds it off centre, even when it is a round number.
  void theChapterFrameHoldsThePointOffItsCentre_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<double>("cx");
    QTest::addColumn<double>("cy");
    QTest::newRow("on the grid") << 2 << -5 << 0.0 << 0.0;
    QTest::newRow("a problem's volumes") << 30 << 15 << 34.0 << 14.0;
    QTest::newRow("negative and far") << -20 << 6 << -16.0 << 4.0;
    QTest::newRow("at the edge") << 9 << -9 << 14.0 << -6.0;
  }
  void theChapterFrameHoldsThePointOffItsCentre() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(double, cx);
    QFETCH(double, cy);
    notebook::Solution s;
    s.kind = notebook::SolutionKind::One;
    s.x = x;
    s.y = y;
    const render::ChapterFrame frame = render::ChapterFrame::Around(QRectF(0, 0, 120, 120), 12, s);
    QCOMPARE(frame.cx, cx);
    QCOMPARE(frame.cy, cy);
    QVERIFY(std::abs(x - frame.cx) <= 5 && std::abs(y - frame.cy) <= 5);
  }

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
    render::PlotStyle style;
    style.font.setPixelSize(10);
    style.firstLine = QColor(0, 0, 255);
    style.secondLine = QColor(255, 0, 0);
    style.ink = QColor(0, 255, 0);
    style.grid = Qt::white;
    style.lineWidth = 2;
    {
      QPainter p(&image);
      render::PaintSolutionPlot(p, QRectF(0, 0, 400, 400), ex, style);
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
