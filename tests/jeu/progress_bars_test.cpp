// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// "Mes progrès": a skill never practised shows no bar, only words, so that
// its starting guess is never read as a measure of the pupil.
#include <QImage>
#include <QTest>

#include "mastery/mastery.h"
#include "records/progress_window.h"

namespace {

// The colours painted along the bar's row, right of where its words end.
QSet<QRgb> BarRowColours(records::SkillBar& bar) {
  bar.resize(420, 52);
  const QImage image = bar.grab().toImage();
  QSet<QRgb> colours;
  const int y = 36 * image.height() / 52;  // the middle of the bar
  for (int x = image.width() / 2; x < image.width() - 120 * image.width() / 420; ++x) {
    colours.insert(image.pixel(x, y));
  }
  return colours;
}

}  // namespace

class ProgressBarsTest : public QObject {
  Q_OBJECT

 private slots:
  void notPractisedShowsWordsNotABar_data() {
    QTest::addColumn<double>("known");
    // The priors of the skills lie between these.
    QTest::newRow("low prior") << 0.2;
    QTest::newRow("high prior") << 0.5;
  }

  void notPractisedShowsWordsNotABar() {
    QFETCH(double, known);
    records::SkillBar fresh(mastery::Skill::Column);
    fresh.SetKnown(known, false);
    QCOMPARE(fresh.accessibleDescription(), QStringLiteral("pas encore travaillé"));
    // Nothing painted along the bar's row but the background.
    QCOMPARE(BarRowColours(fresh).size(), 1);

    // Once practised, the same value is a bar.
    records::SkillBar practised(mastery::Skill::Column);
    practised.SetKnown(known, true);
    QVERIFY(practised.accessibleDescription().endsWith(QStringLiteral("\u00a0%")));
    QVERIFY(BarRowColours(practised).size() > 1);
  }
};

QTEST_MAIN(ProgressBarsTest)
#include "progress_bars_test.moc"
