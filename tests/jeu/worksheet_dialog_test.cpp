// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// "Imprimer une fiche…" driven from the keyboard alone, as a teacher without
// a mouse does; the platform's file and print dialogs are replaced by
// choosers that answer at once.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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
    const QStringList order = {"ficheNombre",      "ficheNiveau",  "ficheEspace",
                               "ficheTitre",       "ficheGraine",  "ficheSystemes",
                               "ficheCorrige",     "ficheGraphes", "ficheRectoVerso",
                               "ficheEnregistrer", "ficheImprimer"};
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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // large
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Revisions du 12 mars"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("314"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The teacher's own system, on two lines.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3x+5y=-9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6x-7y=33"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // without the key
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // with the plots
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // one side only

    const jeu::WorksheetOptions options = dialog.Options();
    QCOMPARE(options.count, 12);
    QCOMPARE(options.level, exercise::Level::Two);
    QCOMPARE(options.title, QStringLiteral("Revisions du 12 mars"));
    QCOMPARE(options.seed, std::uint64_t{314});
    QVERIFY(!options.withKey);
    QVERIFY(options.plotsInKey);
    QVERIFY(!options.twoSided);
    QCOMPARE(options.space, jeu::WorkSpace::Large);

    QSignalSpy told(&dialog, &jeu::WorksheetDialog::done);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the default button
    QVERIFY(IsPdf(target + QStringLiteral(".pdf")));
    // Where the sheet went, with its whole path, for the window's panel.
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.at(0).at(0).toString(),
             QStringLiteral("Fiche enregistrée dans «\u00A0%1.pdf\u00A0».").arg(target));
    // The typed system was read and went first on the sheet.
    QCOMPARE(int(dialog.Options().typed.size()), 1);
    QCOMPARE(dialog.Options().typed[0].xsol, std::int16_t(2));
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

  // A typed list with a line at fault: the line is named under the list,
  // the cursor waits on it, and nothing is written.
  void aTypedLineAtFaultIsNamedAndNothingIsWritten() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("fiche.pdf"));
    jeu::WorksheetDialog dialog(exercise::Level::One);
    bool asked = false;
    dialog.SetPathChooser([&](QWidget*, const QString&) {
      asked = true;
      return target;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* list = dialog.findChild<QPlainTextEdit*>("ficheSystemes");
    list->setPlainText(QStringLiteral("# contrôle\n3x+5y=-9 ; 6x-7y=33\n2x+4y=6 ; x+2y=3\n"));
    ModalCatcher catcher;
    dialog.findChild<QPushButton*>("ficheEnregistrer")->click();
    const QString said = dialog.findChild<QLabel*>("ficheErreur")->text();
    QVERIFY2(said.startsWith(QStringLiteral("Ligne 3\u00a0: ce système ne convient pas")),
             qPrintable(said));
    QVERIFY(said.contains(QStringLiteral("proportionnelles")));
    QCOMPARE(list->textCursor().blockNumber(), 2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
    QVERIFY(!asked);
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFile::exists(target));

    // Corrected, the sheet is written and the sentence goes.
    list->setPlainText(QStringLiteral("3x+5y=-9 ; 6x-7y=33\n2x+4y=6 ; x-2y=3\n"));
    dialog.findChild<QPushButton*>("ficheEnregistrer")->click();
    QVERIFY(IsPdf(target));
    QCOMPARE(dialog.findChild<QLabel*>("ficheErreur")->text(), QString());
    QVERIFY(catcher.boxes().empty());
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
    // Qt's Print Support comes with the print module, opened only now.
    QVERIFY(!jeu::PrintModuleLoaded());
    dialog.findChild<QPushButton*>("ficheImprimer")->click();
    QVERIFY(jeu::PrintModuleLoaded());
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
