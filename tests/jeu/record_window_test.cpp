// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// "Bilan de la séance": what the teacher sees of a known sequence of
// exercises, and what the saved files hold.
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <ctime>

#include "records/record_window.h"
#include "support/modal_catcher.h"
#include "support/quiet.h"

namespace {

using exercise::Row;

// Drives the session report window over exercise records of known content and compares what it
// shows, draws and saves with figures worked out by hand. Several tests share one path: Known()
// builds the record, a window is made on it, widgets are found by object name, and the save button
// is clicked after SetPathChooser has been given a lambda that supplies the path and the filter.
// Saved files are then judged by their first bytes, or read back through ReadSessionCsv or
// pdftotext. The window goes on reading the record it was given, so the record is declared first
// and outlives it.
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

// Two exercises: the first finished after two mistakes and a writing refusal
// in the column, one mistake at the division and a writing refusal of the
// couple; the second typed and still open.
exercise::SessionRecord Known() {
  using exercise::Refusal;
  exercise::SessionRecord record;
  // Times are in milliseconds: this start and the Bravo at 1'095'000 are 95 s apart, shown as "1
  // min 35 s".
  record.Start(System(3, 5, -9, 6, -7, 33), exercise::Level::Two, 1'000'000);
  // Without a third argument a refusal counts as a mistake. The tally of this exercise is 3
  // mistakes (two in the column, one at the division), 2 writing refusals (column and couple) and
  // 1 hint.
  record.Refuse(Row::Column, "signe");
  record.Refuse(Row::Column, "forme : espaces", Refusal::Writing);
  // An empty diagnosis still counts: it brings the column's mistakes to 2.
  record.Refuse(Row::Column, "");
  record.Hint(Row::Column);
  record.Refuse(Row::Division, "quotient inversé");
  record.Refuse(Row::Couple, "forme : séparateur du couple", Refusal::Writing);
  record.Bravo(1'095'000);
  // No level is given, which the table shows as "système saisi", and no Bravo follows, which it
  // shows as "en cours".
  record.Start(System(2, 3, 13, 4, -5, -7), std::nullopt, 1'200'000);
  return record;
}

// What a file holds, told by its first bytes.
QString FormatOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("absent");
  // Four bytes cover both marks, "%PDF" and the three-byte UTF-8 byte order mark that stands for a
  // CSV here. Other content comes back as its first four characters, so a file still holding
  // "ancien" gives "anci".
  const QByteArray head = file.read(4);
  if (head.startsWith("%PDF")) return QStringLiteral("pdf");
  if (head.startsWith("\xEF\xBB\xBF")) return QStringLiteral("csv");
  return QString::fromLatin1(head);
}

// pdftotext writes the no-break spaces as they are; compared as spaces.
QString Spaced(QString text) {
  return text.replace(QChar(0xA0), QLatin1Char(' '));
}

}  // namespace

class RecordWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    // The daylight-saving fixture is in Paris whatever the machine's zone
    // (ctest sets it too, before Qt starts).
    qputenv("TZ", "Europe/Paris");
    // Makes the C library read TZ again, since changing the environment alone may leave an earlier
    // zone in use.
    tzset();
  }

  void showsMistakesApartFromWritingInCountsChartAndTable() {
    const exercise::SessionRecord record = Known();
    records::SessionRecordWindow window(record, TestDialogs());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Bilan de la séance"));
    const QString summary = Spaced(window.findChild<QLabel*>("bilanResume")->text());
    QVERIFY2(
        summary.contains(QStringLiteral("Exercices commencés : 2 · terminés : 1 · erreurs : 3 · "
                                        "réponses refusées pour l'écriture seulement : 2")),
        qPrintable(summary));
    const auto* chart = window.findChild<records::RefusalChart*>("bilanGraphique");
    QCOMPARE(chart->Mistakes()[static_cast<int>(Row::Column)], 2);
    QCOMPARE(chart->Writings()[static_cast<int>(Row::Column)], 1);
    QCOMPARE(chart->Mistakes()[static_cast<int>(Row::Division)], 1);
    QCOMPARE(chart->Mistakes()[static_cast<int>(Row::Couple)], 0);
    QCOMPARE(chart->Writings()[static_cast<int>(Row::Couple)], 1);
    const QString described = Spaced(chart->accessibleDescription());
    QVERIFY2(described.contains(
                 QStringLiteral("calcul en colonne : 2 erreurs, 1 refus pour l'écriture")),
             qPrintable(described));
    QVERIFY(described.contains(QStringLiteral("couple solution : 1 refus pour l'écriture")));
    QVERIFY(described.contains(QStringLiteral("somme : 0 erreur ;")));
    const auto* table = window.findChild<QTableWidget*>("bilanTableau");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("Erreurs"));
    QCOMPARE(table->horizontalHeaderItem(5)->text(), QStringLiteral("Refus pour l'écriture"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("3x + 5y = −9 ; 6x − 7y = 33"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("1 min 35 s"));
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("3"));
    QCOMPARE(table->item(0, 5)->text(), QStringLiteral("2"));
    QCOMPARE(table->item(0, 6)->text(), QStringLiteral("1"));
    QCOMPARE(table->item(0, 7)->text(), QStringLiteral("oui"));
    QCOMPARE(Spaced(table->item(0, 8)->text()),
             QStringLiteral("calcul en colonne : 2 erreurs, 1 refus pour l'écriture ; division : "
                            "1 erreur ; couple solution : 1 refus pour l'écriture"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("système saisi"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("en cours"));
    // The refusals by step are whole: the column within the table's width,
    // the cell as high as its wrapped lines.
    const QRect cell = table->visualItemRect(table->item(0, 8));
    QVERIFY(cell.right() < table->viewport()->width());
    const QRect needed = table->fontMetrics().boundingRect(
        QRect(0, 0, cell.width() - 8, 10000), Qt::TextWordWrap, table->item(0, 8)->text());
    QVERIFY2(needed.height() <= cell.height(),
             qPrintable(QStringLiteral("%1 > %2").arg(needed.height()).arg(cell.height())));

    // The same window follows the record as pupils go on.
    exercise::SessionRecord growing = Known();
    records::SessionRecordWindow live(growing, TestDialogs());
    growing.Refuse(Row::Multipliers, "", exercise::Refusal::Writing);
    live.Refresh();
    QCOMPARE(
        live.findChild<records::RefusalChart*>()->Writings()[static_cast<int>(Row::Multipliers)],
        1);
  }

  void theChartSplitsEachBar() {
    // One step with only mistakes, one with only writing refusals: each
    // bar's pixels are of its own kind.
    exercise::SessionRecord record;
    record.Start(System(3, 5, -9, 6, -7, 33), exercise::Level::Two, 0);
    for (int i = 0; i < 4; ++i) record.Refuse(Row::Multipliers, "");
    for (int i = 0; i < 4; ++i) record.Refuse(Row::Couple, "", exercise::Refusal::Writing);
    records::RefusalChart chart;
    chart.resize(600, 300);
    chart.SetCounts(record.MistakesByRow(), record.WritingsByRow());
    const QImage image = chart.grab().toImage();
    const int steps = exercise::kRowCount - static_cast<int>(Row::Multipliers);
    const auto colours = [&](Row row) {
      const int i = static_cast<int>(row) - static_cast<int>(Row::Multipliers);
      const int y = image.height() * (2 * i + 1) / (2 * steps);
      QSet<QRgb> seen;
      for (int x = image.width() / 2; x < image.width() * 3 / 4; ++x)
        seen.insert(image.pixel(x, y));
      return seen;
    };
    const QRgb mistake = qRgb(200, 80, 60);
    QVERIFY(colours(Row::Multipliers).contains(mistake));
    QVERIFY(!colours(Row::Couple).contains(mistake));
    QVERIFY2(colours(Row::Couple).size() >= 2, "hatched: two colours at least");
  }

  void keyboardReachesEverythingWithFrenchNames() {
    const exercise::SessionRecord record = Known();
    records::SessionRecordWindow window(record, TestDialogs());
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
      records::SessionRecordWindow window(record, TestDialogs());
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      window.close();
    }
    QVERIFY2(QDir(dir.path()).isEmpty(), "nothing written without saving");

    records::SessionRecordWindow window(record, TestDialogs());
    // Whose record it is, and the days it covers, in the window, the CSV and the PDF.
    window.SetOwner([] { return exercise::RecordOwner{"Inès Dupont", "4e B"}; });
    const QString owner = QStringLiteral("Élève : Inès Dupont · classe : 4e B");
    QCOMPARE(Spaced(window.findChild<QLabel*>(QStringLiteral("bilanEleve"))->text()),
             owner + QStringLiteral(" · exercices le 01/01/1970"));
    QString target = dir.filePath(QStringLiteral("bilan.csv"));
    QString filter = records::SessionRecordWindow::PdfFilter();
    const SaveAnswer saving([&](const ui::SaveQuestion& question) {
      *question.chosenFilter = filter;
      return target;
    });
    window.findChild<QPushButton*>("bilanEnregistrer")->click();
    QFile csv(target);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    std::string error;
    const auto lines = exercise::ReadSessionCsv(csv.readAll().toStdString(), &error);
    QVERIFY2(lines.has_value(), error.c_str());
    QCOMPARE(int(lines->size()), 2);
    for (const exercise::CsvExerciseLine& line : *lines) {
      QCOMPARE(line.pupil, std::string("Inès Dupont"));
      QCOMPARE(line.className, std::string("4e B"));
    }
    QCOMPARE((*lines)[0].mistakes[static_cast<int>(Row::Column)], 2);
    QCOMPARE((*lines)[0].writings[static_cast<int>(Row::Column)], 1);
    QCOMPARE((*lines)[0].diagnoses[static_cast<int>(Row::Division)],
             std::vector<std::string>{"quotient inversé"});
    QVERIFY((*lines)[0].bravo);

    target = dir.filePath(QStringLiteral("bilan"));  // no suffix, the PDF filter
    window.findChild<QPushButton*>("bilanEnregistrer")->click();
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), target + QStringLiteral(".pdf"), QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    QCOMPARE(text.exitCode(), 0);
    const QString pdf = Spaced(QString::fromUtf8(text.readAllStandardOutput()));
    QVERIFY(pdf.contains(QStringLiteral("Bilan de la séance")));
    QVERIFY2(pdf.contains(owner + QStringLiteral(" · exercices le 01/01/1970")), qPrintable(pdf));
    QVERIFY(pdf.contains(QStringLiteral("Exercices commencés : 2")));
    QVERIFY2(pdf.contains(QStringLiteral("3x + 5y = −9 ; 6x − 7y = 33")), qPrintable(pdf));
    QVERIFY(pdf.contains(QStringLiteral("Refus pour")));
    QVERIFY(pdf.contains(QStringLiteral("barre hachurée")));

    // A folder that does not exist: told in French, nothing written.
    ModalCatcher catcher;
    target = dir.filePath(QStringLiteral("absent/bilan.csv"));
    window.findChild<QPushButton*>("bilanEnregistrer")->click();
    QVERIFY(catcher.single().text.startsWith(QStringLiteral("Impossible d'enregistrer le bilan")));
    QVERIFY(!QFile::exists(target));
  }

  void theChosenFilterGivesTheFormatAndTheSuffix_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("csvFilter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("format");
    QTest::newRow("no suffix, CSV") << "essai" << true << "essai.csv"
                                    << "csv";
    QTest::newRow("no suffix, PDF") << "essai" << false << "essai.pdf"
                                    << "pdf";
    // In these two rows the typed suffix wins over the filter and keeps its case, so "notes.PDF"
    // is not renamed to "notes.pdf".
    QTest::newRow("csv typed, PDF filter") << "notes.csv" << false << "notes.csv"
                                           << "csv";
    QTest::newRow("PDF typed, CSV filter") << "notes.PDF" << true << "notes.PDF"
                                           << "pdf";
    // "2026" looks like a suffix to QFileInfo but is not a known format, so ".csv" is added after
    // it instead of replacing it.
    QTest::newRow("another suffix, CSV") << "bilan.2026" << true << "bilan.2026.csv"
                                         << "csv";
  }

  void theChosenFilterGivesTheFormatAndTheSuffix() {
    QFETCH(QString, typed);
    QFETCH(bool, csvFilter);
    QFETCH(QString, written);
    QFETCH(QString, format);
    QTemporaryDir dir;
    const exercise::SessionRecord record = Known();
    records::SessionRecordWindow window(record, TestDialogs());
    const SaveAnswer saving([&](const ui::SaveQuestion& question) {
      // The suggestion leaves the suffix to the filter.
      if (!QFileInfo(question.suggested).suffix().isEmpty()) return QString();
      *question.chosenFilter = csvFilter ? records::SessionRecordWindow::CsvFilter()
                                         : records::SessionRecordWindow::PdfFilter();
      return dir.filePath(typed);
    });
    window.findChild<QPushButton*>("bilanEnregistrer")->click();
    QCOMPARE(FormatOf(dir.filePath(written)), format);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
  }

  void asksBeforeReplacingAFile() {
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("essai.csv"));
    {
      QFile file(existing);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("ancien");
    }
    const exercise::SessionRecord record = Known();
    records::SessionRecordWindow window(record, TestDialogs());
    const SaveAnswer saving([&](const ui::SaveQuestion& question) {
      *question.chosenFilter = records::SessionRecordWindow::CsvFilter();
      return dir.filePath(QStringLiteral("essai"));  // the suffix is added, then the file found
    });
    for (const bool replace : {false, true}) {
      QStringList asked;
      {
        const BoxAnswer answer([&](QMessageBox& box) {
          asked << box.text();
          box.button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        window.findChild<QPushButton*>("bilanEnregistrer")->click();
      }
      QCOMPARE(asked, QStringList{QStringLiteral(
                          "Le fichier «\u00a0essai.csv\u00a0» existe déjà. Le remplacer\u00a0?")});
      QCOMPARE(FormatOf(existing), replace ? QStringLiteral("csv") : QStringLiteral("anci"));
    }
  }

  void timesAreLocalEachWithItsOwnOffset() {
    // Paris, the night summer time begins: 2026-03-29 01:00 UTC.
    constexpr std::int64_t kChange = 1774746000000;
    QCOMPARE(records::LocalUtcOffsetMinutes(kChange - 1), 60);
    QCOMPARE(records::LocalUtcOffsetMinutes(kChange), 120);
    exercise::SessionRecord record;
    record.Start(System(3, 5, -9, 6, -7, 33), exercise::Level::Two, kChange - 10 * 60'000);
    record.Bravo(kChange + 10 * 60'000);
    QTemporaryDir dir;
    records::SessionRecordWindow window(record, TestDialogs());
    const SaveAnswer saving([&](const ui::SaveQuestion& question) {
      *question.chosenFilter = records::SessionRecordWindow::CsvFilter();
      return dir.filePath(QStringLiteral("nuit"));
    });
    window.findChild<QPushButton*>("bilanEnregistrer")->click();
    QFile csv(dir.filePath(QStringLiteral("nuit.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    std::string error;
    const auto lines = exercise::ReadSessionCsv(csv.readAll().toStdString(), &error);
    QVERIFY2(lines.has_value(), error.c_str());
    QCOMPARE((*lines)[0].start, std::string("2026-03-29 01:50:00 +01:00"));
    QCOMPARE((*lines)[0].end, std::string("2026-03-29 03:10:00 +02:00"));
    QCOMPARE((*lines)[0].durationSeconds, std::optional<std::int64_t>(1200));
  }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(RecordWindowTest)
#include "record_window_test.moc"
