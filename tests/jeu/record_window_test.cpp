// "Bilan de la séance": what the teacher sees of a known sequence of
// exercises, and what the saved files hold.
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "jeu/record_window.h"
#include "support/modal_catcher.h"
#include "support/quiet.h"

namespace {

using exercise::Row;

exercise::Exercise System(int a1, int b1, int c1, int a2, int b2, int c2) {
  exercise::Exercise ex;
  ex.a1 = static_cast<std::int16_t>(a1);
  ex.b1 = static_cast<std::int16_t>(b1);
  ex.c1 = static_cast<std::int16_t>(c1);
  ex.a2 = static_cast<std::int16_t>(a2);
  ex.b2 = static_cast<std::int16_t>(b2);
  ex.c2 = static_cast<std::int16_t>(c2);
  return ex;
}

// Two exercises: the first finished after three refusals in the column and
// one at the division, the second typed and still open.
exercise::SessionRecord Known() {
  exercise::SessionRecord record;
  record.Start(System(3, 5, -9, 6, -7, 33), exercise::Level::Two, 1'000'000);
  record.Refuse(Row::Column, "signe");
  record.Refuse(Row::Column, "signe");
  record.Refuse(Row::Column, "");
  record.Hint(Row::Column);
  record.Refuse(Row::Division, "quotient inversé");
  record.Bravo(1'095'000);
  record.Start(System(2, 3, 13, 4, -5, -7), std::nullopt, 1'200'000);
  return record;
}

}  // namespace

class RecordWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { IgnorePlatformChatter(); }

  void showsCountsChartAndTable() {
    const exercise::SessionRecord record = Known();
    jeu::SessionRecordWindow window(record);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Bilan de la séance"));
    const QString summary = window.findChild<QLabel*>("bilanResume")->text();
    QVERIFY2(summary.contains(QStringLiteral("Exercices commencés : 2 · terminés : 1")),
             qPrintable(summary));
    const auto* chart = window.findChild<jeu::RefusalChart*>("bilanGraphique");
    QCOMPARE(chart->Counts()[static_cast<int>(Row::Column)], 3);
    QCOMPARE(chart->Counts()[static_cast<int>(Row::Division)], 1);
    QVERIFY(chart->accessibleDescription().contains(QStringLiteral("calcul en colonne : 3")));
    const auto* table = window.findChild<QTableWidget*>("bilanTableau");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("3x+5y=-9 ; 6x-7y=33"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("1 min 35 s"));
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("4"));
    QCOMPARE(table->item(0, 6)->text(), QStringLiteral("oui"));
    QCOMPARE(table->item(0, 7)->text(), QStringLiteral("calcul en colonne : 3 ; division : 1"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("système saisi"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("en cours"));

    // The same window follows the record as pupils go on.
    exercise::SessionRecord growing = Known();
    jeu::SessionRecordWindow live(growing);
    growing.Refuse(Row::Multipliers, "");
    live.Refresh();
    QCOMPARE(live.findChild<jeu::RefusalChart*>()->Counts()[static_cast<int>(Row::Multipliers)], 1);
  }

  void keyboardReachesEverythingWithFrenchNames() {
    const exercise::SessionRecord record = Known();
    jeu::SessionRecordWindow window(record);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const char* name : {"bilanGraphique", "bilanTableau", "bilanEnregistrer", "bilanFermer"}) {
      auto* widget = window.findChild<QWidget*>(name);
      QVERIFY2(widget != nullptr, name);
      QVERIFY2(!widget->accessibleName().isEmpty(), name);
      QVERIFY2(widget->focusPolicy() & Qt::TabFocus, name);
    }
    QCOMPARE(window.findChild<QWidget*>("bilanGraphique")->nextInFocusChain(),
             window.findChild<QWidget*>("bilanTableau"));
    // Escape closes it.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isHidden());
  }

  void savesCsvAndPdfOnlyWhenAsked() {
    QTemporaryDir dir;
    const exercise::SessionRecord record = Known();
    {
      jeu::SessionRecordWindow window(record);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      window.close();
    }
    QVERIFY2(QDir(dir.path()).isEmpty(), "nothing written without saving");

    jeu::SessionRecordWindow window(record);
    QString target = dir.filePath(QStringLiteral("bilan.csv"));
    window.SetPathChooser([&](QWidget*, const QString&) { return target; });
    window.findChild<QPushButton*>("bilanEnregistrer")->click();
    QFile csv(target);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    std::string error;
    const auto lines = exercise::ReadSessionCsv(csv.readAll().toStdString(), &error);
    QVERIFY2(lines.has_value(), error.c_str());
    QCOMPARE(int(lines->size()), 2);
    QCOMPARE((*lines)[0].refusals[static_cast<int>(Row::Column)], 3);
    QCOMPARE((*lines)[0].diagnoses[static_cast<int>(Row::Division)],
             std::vector<std::string>{"quotient inversé"});
    QVERIFY((*lines)[0].bravo);

    target = dir.filePath(QStringLiteral("bilan"));  // no suffix: a PDF
    window.findChild<QPushButton*>("bilanEnregistrer")->click();
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), target + QStringLiteral(".pdf"), QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    QCOMPARE(text.exitCode(), 0);
    const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY(pdf.contains(QStringLiteral("Bilan de la séance")));
    QVERIFY(pdf.contains(QStringLiteral("Exercices commencés : 2")));
    QVERIFY(pdf.contains(QStringLiteral("3x+5y=-9 ; 6x-7y=33")));

    // A folder that does not exist: told in French, nothing written.
    ModalCatcher catcher;
    target = dir.filePath(QStringLiteral("absent/bilan.csv"));
    window.findChild<QPushButton*>("bilanEnregistrer")->click();
    QVERIFY(catcher.single().text.startsWith(QStringLiteral("Impossible d'enregistrer le bilan")));
    QVERIFY(!QFile::exists(target));
  }
};

QTEST_MAIN(RecordWindowTest)
#include "record_window_test.moc"
