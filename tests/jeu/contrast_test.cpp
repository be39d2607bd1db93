// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Contrast for a pupil with low vision, computed from the colours the window
// really uses (its palette after start-up, the plot's and the progress
// window's inks, the edges and the focus ring): 4.5:1 for text, 3:1 for
// edges and the focus ring, as relative luminances give them.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <cmath>

#include "jeu/jeu.h"
#include "jeu/solution_plot.h"
#include "records/progress_window.h"
#include "support/modal_catcher.h"
#include "support/quiet.h"
#include "ui/outlines.h"

namespace {

double Luminance(const QColor& colour) {
  const auto channel = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const QColor rgb = colour.toRgb();
  return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
         0.0722 * channel(rgb.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

class ContrastTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { IgnorePlatformChatter(); }
  void contrastIsEnough_data();
  void contrastIsEnough();
  void measuresAsPublished();
};

void ContrastTest::contrastIsEnough_data() {
  QTest::addColumn<QColor>("ink");
  QTest::addColumn<QColor>("ground");
  QTest::addColumn<double>("least");

  // The palette as the window leaves it once built.
  Tfm form(TestDialogs());
  const QPalette window = form.ClientArea()->palette();
  const QPalette app = QApplication::palette();
  const QLabel* panel = form.FeedbackSide()->panel();
  auto* plot = form.ClientArea()->findChild<jeu::SolutionPlot*>(QStringLiteral("graphe"));
  QVERIFY(plot);
  const QColor plotGround = plot->palette().color(plot->backgroundRole());
  const double text = 4.5, edge = 3.0;

  QTest::newRow("window text") << window.color(QPalette::WindowText)
                               << window.color(QPalette::Window) << text;
  QTest::newRow("typed text") << window.color(QPalette::Text) << window.color(QPalette::Base)
                              << text;
  QTest::newRow("placeholder") << app.color(QPalette::PlaceholderText) << app.color(QPalette::Base)
                               << text;
  QTest::newRow("Conseil panel") << panel->palette().color(panel->foregroundRole())
                                 << panel->palette().color(panel->backgroundRole()) << text;
  QTest::newRow("plot, first line's label") << plot->Style().firstLine << plotGround << text;
  QTest::newRow("plot, second line's label") << plot->Style().secondLine << plotGround << text;
  QTest::newRow("\u2714 acquis") << records::MasteredColour() << window.color(QPalette::Window)
                                 << text;
  QTest::newRow("edge on an edit")
      << ui::Outlines::EdgeColour() << window.color(QPalette::Base) << edge;
  QTest::newRow("edge on the window")
      << ui::Outlines::EdgeColour() << window.color(QPalette::Window) << edge;
  QTest::newRow("focus ring on an edit")
      << ui::Outlines::RingColour() << window.color(QPalette::Base) << edge;
  QTest::newRow("focus ring on a button")
      << ui::Outlines::RingColour() << window.color(QPalette::Button) << edge;
}

void ContrastTest::contrastIsEnough() {
  QFETCH(QColor, ink);
  QFETCH(QColor, ground);
  QFETCH(double, least);
  const double ratio = Contrast(ink, ground);
  QVERIFY2(
      ratio >= least,
      qPrintable(
          QStringLiteral("%1 on %2: %3:1").arg(ink.name(), ground.name()).arg(ratio, 0, 'f', 2)));
}

// The ratio itself, on the pairs the guidelines publish.
void ContrastTest::measuresAsPublished() {
  QCOMPARE(qRound(Contrast(Qt::black, Qt::white) * 100), 2100);
  QCOMPARE(qRound(Contrast(QColor(0x76, 0x76, 0x76), Qt::white) * 100), 454);
}

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
