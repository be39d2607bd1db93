// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The side column at every step: its status lines stay under the panel and
// above the level, seen, whatever the plot takes of the column.
#include <QLabel>
#include <QTest>

#include "jeu/jeu.h"
#include "pupils/pupil_store.h"
#include "support/modal_catcher.h"
#include "support/quiet.h"
#include "support/scene.h"

using Step = Pupil::Step;

Q_DECLARE_METATYPE(Step)

class SideColumnTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }

  void theSaveStatusLineStaysInThePanelsColumn_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("width");
    for (int width : {1366, 1280}) {
      const QByteArray wide = QByteArray::number(width);
      QTest::newRow("multipliers, " + wide) << Step::Multipliers << width;
      QTest::newRow("column, " + wide) << Step::Column << width;
      QTest::newRow("after Bravo, " + wide) << Step::Done << width;
    }
  }

  void theSaveStatusLineStaysInThePanelsColumn() {
    QFETCH(Step, step);
    QFETCH(int, width);
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    form.resize(width, 700);
    QTRY_COMPARE(form.width(), width);
    auto* status = form.findChild<QLabel*>(QStringLiteral("etatSauvegarde"));
    auto* panel = form.findChild<QLabel*>(QStringLiteral("conseil"));
    auto* plot = form.findChild<QWidget*>(QStringLiteral("graphe"));
    QVERIFY(status && panel && plot);
    // A fault of the file, said before the exercise and still seen at its end.
    emit form.pupilStore()->statusChanged(
        QStringLiteral("Le fichier des élèves ne répond pas\u00a0: le travail est gardé en "
                       "mémoire et sera écrit dès que possible."));
    QVERIFY2(scene.Reach(step), qPrintable(scene.error()));
    QCOMPARE(plot->isVisible(), step == Step::Done);
    QTRY_VERIFY(status->isVisible());
    const QRect line = status->geometry();
    const QRect column(panel->x(), 0, panel->width(), form.ClientArea()->height());
    QVERIFY2(column.contains(line), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(line.x())
                                                   .arg(line.y())
                                                   .arg(line.width())
                                                   .arg(line.height())));
    QVERIFY(line.height() >= status->heightForWidth(line.width()));
    QVERIFY(line.top() > panel->geometry().bottom());
    if (plot->isVisible()) QVERIFY(line.top() > plot->geometry().bottom());
    QVERIFY(line.bottom() < form.niveauCourant->y());
    QVERIFY(form.eleveCourant->geometry().bottom() < form.ClientArea()->height());

    // Said no more, the line gives its room back to the panel.
    const int panelBottom = panel->geometry().bottom();
    emit form.pupilStore()->statusChanged(QString());
    QTRY_VERIFY(panel->geometry().bottom() > panelBottom);
  }
};

QTEST_MAIN(SideColumnTest)
#include "side_column_test.moc"
