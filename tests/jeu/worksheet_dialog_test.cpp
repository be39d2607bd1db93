// "Imprimer une fiche…" driven from the keyboard alone, as a teacher without
// a mouse does; the platform's file and print dialogs are replaced by
// choosers that answer at once.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "jeu/worksheet_dialog.h"
#include "support/modal_catcher.h"
#include "support/quiet.h"

namespace {

bool IsPdf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

}  // namespace

class WorksheetDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { IgnorePlatformChatter(); }

  void everyControlHasAFrenchNameAndTheTabOrderFollowsTheForm() {
    jeu::WorksheetDialog dialog(exercise::Level::Two);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QStringList order = {"ficheNombre",  "ficheNiveau",      "ficheTitre",   "ficheGraine",
                               "ficheCorrige", "ficheEnregistrer", "ficheImprimer"};
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused != nullptr);
    // The spin box's inner line edit holds the focus; its owner is the field.
    while (focused != nullptr && focused->objectName().isEmpty()) focused = focused->parentWidget();
    for (const QString& name : order) {
      QVERIFY2(focused != nullptr && focused->objectName() == name,
               qPrintable(name + " attendu, " + (focused ? focused->objectName() : "rien")));
      QVERIFY2(!focused->accessibleName().isEmpty(), qPrintable(name));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      focused = QApplication::focusWidget();
      while (focused != nullptr && focused->objectName().isEmpty()) {
        focused = focused->parentWidget();
      }
    }
    QCOMPARE(dialog.findChild<QComboBox*>("ficheNiveau")->currentText(),
             QStringLiteral("Niveau 2 — entraînement"));
    QCOMPARE(dialog.findChild<QLineEdit*>("ficheTitre")->text(),
             QStringLiteral("Systèmes d'équations — méthode de combinaison"));
  }

  void keyboardAloneWritesThePdf() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("fiche"));
    jeu::WorksheetDialog dialog(exercise::Level::Three);
    QString suggested;
    dialog.SetPathChooser([&](QWidget*, const QString& s) {
      suggested = s;
      return target;  // no suffix: ".pdf" is added
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QWidget* count = QApplication::focusWidget();
    QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(count, QStringLiteral("12"));
    QTest::keyClick(count, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // level 2
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Revisions du 12 mars"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("314"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // without the key

    const jeu::WorksheetOptions options = dialog.Options();
    QCOMPARE(options.count, 12);
    QCOMPARE(options.level, exercise::Level::Two);
    QCOMPARE(options.title, QStringLiteral("Revisions du 12 mars"));
    QCOMPARE(options.seed, std::uint64_t{314});
    QVERIFY(!options.withKey);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the default button
    QVERIFY(IsPdf(target + QStringLiteral(".pdf")));
    QVERIFY(suggested.endsWith(QStringLiteral("fiche-niveau2-graine314.pdf")));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.isHidden());
  }

  void aFailedWriteIsToldAndTheDialogStays() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("absent/fiche.pdf"));
    jeu::WorksheetDialog dialog(exercise::Level::One);
    dialog.SetPathChooser([&](QWidget*, const QString&) { return target; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    ModalCatcher catcher;
    dialog.findChild<QPushButton*>("ficheEnregistrer")->click();
    const ModalCatcher::Box box = catcher.single();
    QVERIFY2(box.text.startsWith(QStringLiteral("Impossible d'écrire le fichier")),
             qPrintable(box.text));
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFile::exists(target));

    // Cancelling the file dialog writes nothing and says nothing.
    catcher.clear();
    dialog.SetPathChooser([](QWidget*, const QString&) { return QString(); });
    dialog.findChild<QPushButton*>("ficheEnregistrer")->click();
    QVERIFY(catcher.boxes().empty());
    QVERIFY(dialog.isVisible());
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  }

  void printsThroughThePrinterChosen() {
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("imprimante.pdf"));
    jeu::WorksheetDialog dialog(exercise::Level::One);
    bool asked = false;
    dialog.SetPrinterChooser([&](QWidget*, QPrinter& printer) {
      asked = true;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(output);
      return true;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.findChild<QPushButton*>("ficheImprimer")->click();
    QVERIFY(asked);
    QVERIFY(IsPdf(output));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // A refused print dialog prints nothing.
    jeu::WorksheetDialog second(exercise::Level::One);
    const QString never = dir.filePath(QStringLiteral("jamais.pdf"));
    second.SetPrinterChooser([&](QWidget*, QPrinter& printer) {
      printer.setOutputFileName(never);
      return false;
    });
    second.findChild<QPushButton*>("ficheImprimer")->click();
    QVERIFY(!QFile::exists(never));
  }
};

QTEST_MAIN(WorksheetDialogTest)
#include "worksheet_dialog_test.moc"
