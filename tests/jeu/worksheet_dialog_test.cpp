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
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "classview/class_view.h"
#include "exercise/row.h"
#include "storage/database.h"
#include "storage/pupil_name.h"
#include "support/modal_catcher.h"
#include "support/quiet.h"
#include "ui/program_settings.h"
#include "worksheets/worksheet_dialog.h"

namespace {

// Checks just the five-byte signature. A missing or unreadable file gives false, because open()
// fails before anything is read, and so does a file shorter than five bytes.
bool IsPdf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

// The text of one page of a PDF, or of them all (page 0).
QString PdfText(const QString& pdf, int page = 0) {
  // -layout keeps words that stand side by side on the page on one line of text, which the "Nom :
  // +Élodie Martin" pattern below relies on.
  QStringList arguments = {QStringLiteral("-layout")};
  if (page > 0) {
    arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
              << QString::number(page);
  }
  QProcess process;
  process.start(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).replace(QChar(0xa0), ' ');
}

// An exercise of the pupil's, started and answered once at `row`.
void Record(storage::Database& db, const QString& name, int exercise, const std::string& row,
            storage::Verdict verdict) {
  for (const storage::EventKind kind : {storage::EventKind::Start, storage::EventKind::Answer}) {
    storage::Event event;
    event.id = QStringLiteral("%1-%2-%3").arg(name).arg(exercise).arg(int(kind)).toStdString();
    event.exerciseId = QStringLiteral("%1-%2").arg(name).arg(exercise).toStdString();
    event.pupilKey = storage::PupilKey(name).toStdString();
    event.pupilName = name.toStdString();
    event.machine = "poste";
    event.at = "2026-12-01T10:00:00+01:00";
    event.kind = kind;
    if (kind == storage::EventKind::Start) {
      event.system = "3x+2y=7 ; 5x-2y=9";
      event.level = 2;
    } else {
      event.row = row;
      event.verdict = verdict;
    }
    QVERIFY(db.Write(event).ok());
  }
}

void Record(storage::Database& db, const QString& name, int exercise, exercise::Row row,
            storage::Verdict verdict) {
  Record(db, name, exercise, exercise::RowKey(row), verdict);
}

// Three exercises of each pupil's in the pupils' file, each with a mistake
// at the pupil's problem step.
void RecordProblemMistakes(const QString& file,
                           const std::vector<std::pair<QString, std::string>>& pupils) {
  storage::Database db(file, QStringLiteral("fixture"));
  QVERIFY(db.Open().ok());
  for (int n = 0; n < 3; ++n) {
    for (const auto& [name, row] : pupils) Record(db, name, n, row, storage::Verdict::Mistake);
  }
}

// The pupils' file a test wrote, removed when the test ends.
auto RemovedAtEnd(const QString& file) {
  return qScopeGuard([file] {
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(file + QLatin1String(suffix));
  });
}

// Answers the file dialog with target, keeping the name it suggested.
SaveAnswer AnswerPathWith(const QString& target, QString* suggested) {
  return SaveAnswer([target, suggested](const ui::SaveQuestion& question) {
    *suggested = question.suggested;
    return target;
  });
}

}  // namespace

class WorksheetDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { IgnorePlatformChatter(); }
  // Each test starts without the list an earlier one left in the settings.
  void init() { ui::ProgramSettings().remove(QStringLiteral("fiche/systemes")); }

  void everyControlHasAFrenchNameAndTheTabOrderFollowsTheForm() {
    worksheets::WorksheetDialog dialog(exercise::Level::Two, TestDialogs());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QStringList order = {"ficheNombre",     "ficheNiveau",      "ficheMethode",
                               "ficheEspace",     "ficheTitre",       "ficheGraine",
                               "ficheSystemes",   "ficheCorrige",     "ficheGraphes",
                               "ficheRectoVerso", "ficheEnregistrer", "ficheImprimer"};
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
    worksheets::WorksheetDialog dialog(exercise::Level::Three, TestDialogs());
    QString suggested;
    const SaveAnswer saving([&](const ui::SaveQuestion& question) {
      suggested = question.suggested;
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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);   // the key's method as it is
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

    const render::WorksheetOptions options = dialog.Options();
    QCOMPARE(options.count, 12);
    QCOMPARE(options.level, exercise::Level::Two);
    QCOMPARE(options.title, QStringLiteral("Revisions du 12 mars"));
    QCOMPARE(options.seed, std::uint64_t{314});
    QVERIFY(!options.withKey);
    QVERIFY(options.plotsInKey);
    QVERIFY(!options.twoSided);
    QCOMPARE(options.space, render::WorkSpace::Large);

    QSignalSpy told(&dialog, &worksheets::WorksheetDialog::done);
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

  // The level "Seconde" and a method: the chapter's systems, the key in the
  // notebook's lines, a title that follows the method until the teacher
  // types one.
  void theChaptersSystemsWithTheKeyInTheMethodChosen() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("seconde.pdf"));
    worksheets::WorksheetDialog dialog(exercise::Level::Three, TestDialogs());
    QString suggested;
    const SaveAnswer saving = AnswerPathWith(target, &suggested);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* level = dialog.findChild<QComboBox*>("ficheNiveau");
    auto* method = dialog.findChild<QComboBox*>("ficheMethode");
    auto* title = dialog.findChild<QLineEdit*>("ficheTitre");
    level->setFocus();
    QTest::keyClick(level, Qt::Key_Down);  // after level 3: seconde
    QCOMPARE(level->currentText(), QStringLiteral("Seconde\u00a0: tous les systèmes"));
    QCOMPARE(title->text(), QStringLiteral("Systèmes d'équations"));
    QTest::keyClick(level, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), method);
    QTest::keyClick(method, Qt::Key_Down);  // substitution
    QCOMPARE(title->text(), QStringLiteral("Systèmes d'équations — méthode par substitution"));
    const render::WorksheetOptions options = dialog.Options();
    QVERIFY(options.seconde);
    QCOMPARE(options.keyMethod, notebook::Method::Substitution);

    dialog.findChild<QLineEdit*>("ficheGraine")->setText(QStringLiteral("3"));
    dialog.findChild<QSpinBox*>("ficheNombre")->setValue(40);
    QTest::keyClick(method, Qt::Key_Return);
    QVERIFY(IsPdf(target));
    QVERIFY(suggested.endsWith(QStringLiteral("fiche-seconde-graine3.pdf")));
    const QString text = PdfText(target).simplified();
    for (const char* shown :
         {"Seconde : tous les systèmes", "Résolvez chaque système par substitution", "On isole",
          "impossible, le système n'a pas de solution", "Une infinité de solutions"}) {
      QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
    }

    // A title the teacher typed stays when the method changes.
    worksheets::WorksheetDialog again(exercise::Level::One, TestDialogs());
    auto* typed = again.findChild<QLineEdit*>("ficheTitre");
    typed->setText(QStringLiteral("Devoir"));
    again.findChild<QComboBox*>("ficheMethode")->setCurrentIndex(2);
    QCOMPARE(typed->text(), QStringLiteral("Devoir"));
    QVERIFY(!again.Options().seconde);
    QCOMPARE(again.Options().keyMethod, notebook::Method::Combinaison);
  }

  void aFailedWriteIsToldAndTheDialogStays() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("absent/fiche.pdf"));
    worksheets::WorksheetDialog dialog(exercise::Level::One, TestDialogs());
    const SaveAnswer saving([&](const ui::SaveQuestion&) { return target; });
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
    const SaveAnswer cancelling([](const ui::SaveQuestion&) { return QString(); });
    dialog.findChild<QPushButton*>("ficheEnregistrer")->click();
    QVERIFY(catcher.boxes().empty());
    QVERIFY(dialog.isVisible());
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  }

  // "Problèmes" from the keyboard: the choices that only systems use are
  // greyed, the teacher's saved problem comes first when one is kept, and the
  // sheet holds its statement and, in the key, its answer sentence.
  void aSheetOfProblemsPutsTheTeachersProblemFirst_data() {
    QTest::addColumn<bool>("saved");
    QTest::newRow("problème saisi") << true;
    QTest::newRow("aucun problème saisi") << false;
  }
  void aSheetOfProblemsPutsTheTeachersProblemFirst() {
    QFETCH(bool, saved);
    QSettings settings = ui::ProgramSettings();
    const QStringList keys = {"problemeEnonce",    "problemeQuantiteX", "problemeQuantiteY",
                              "problemeEquation1", "problemeEquation2", "problemeQuestion"};
    const QStringList values = {
        "Léa achète 3 croissants et 2 pains au chocolat pour 6,60 €. Hugo achète 2 croissants "
        "et 4 pains au chocolat pour 8,40 €.",
        "prix d'un croissant (€)",
        "prix d'un pain au chocolat (€)",
        "3x + 2y = 6,6",
        "2x + 4y = 8,4",
        "Combien coûte chaque viennoiserie ?"};
    for (int i = 0; i < keys.size(); ++i) {
      if (saved) {
        settings.setValue(keys[i], values[i]);
      } else {
        settings.remove(keys[i]);
      }
    }
    auto forget = qScopeGuard([&] {
      for (const QString& key : keys) settings.remove(key);
    });

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("problemes.pdf"));
    worksheets::WorksheetDialog dialog(exercise::Level::Two, TestDialogs());
    QString suggested;
    const SaveAnswer saving = AnswerPathWith(target, &suggested);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* teacherFirst = dialog.findChild<QCheckBox*>("ficheProblemeSaisi");
    QVERIFY(!teacherFirst->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(dialog.findChild<QCheckBox*>("ficheProblemes")->isChecked());
    QCOMPARE(teacherFirst->isEnabled(), saved);
    QCOMPARE(teacherFirst->isChecked(), saved);
    QVERIFY(!dialog.findChild<QComboBox*>("ficheNiveau")->isEnabled());
    QVERIFY(!dialog.findChild<QPlainTextEdit*>("ficheSystemes")->isEnabled());
    QCOMPARE(dialog.findChild<QLineEdit*>("ficheTitre")->text(),
             QStringLiteral("Problèmes — systèmes d'équations"));
    dialog.findChild<QSpinBox*>("ficheNombre")->setValue(3);
    dialog.findChild<QPushButton*>("ficheEnregistrer")->click();
    QTRY_VERIFY(IsPdf(target));
    QVERIFY2(suggested.endsWith(QStringLiteral("fiche-problemes-graine") +
                                dialog.findChild<QLineEdit*>("ficheGraine")->text() + ".pdf"),
             qPrintable(suggested));

    const QString text = PdfText(target).simplified();
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("Problème [1-3] "))), 6);
    QCOMPARE(text.contains(QStringLiteral("Léa achète 3 croissants")), saved);
    QCOMPARE(
        text.contains(QStringLiteral(
            "Réponse : Le prix d'un croissant : 1,20 € ; le prix d'un pain au chocolat : 1,50 €.")),
        saved);
    QCOMPARE(text.count(QStringLiteral("Réponse : ")), 3);
  }

  // A typed list with a line at fault: the line is named under the list,
  // the cursor waits on it, and nothing is written.
  void aTypedLineAtFaultIsNamedAndNothingIsWritten() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("fiche.pdf"));
    worksheets::WorksheetDialog dialog(exercise::Level::One, TestDialogs());
    bool asked = false;
    const SaveAnswer saving([&](const ui::SaveQuestion&) {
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

    // At seconde the list is read as the notebook reads it: the system with
    // no solution refused above is taken, and printed as typed.
    list->setPlainText(
        QStringLiteral("# contrôle\n2x+4y=6 ; x+2y=3\nx/2 + y = 3 ; 0,5x − y = 1\n"));
    auto* level = dialog.findChild<QComboBox*>("ficheNiveau");
    level->setCurrentIndex(level->count() - 1);
    QVERIFY(!exercise::LevelFromNumber(level->currentData().toInt()));
    QFile::remove(target);
    dialog.findChild<QPushButton*>("ficheEnregistrer")->click();
    QCOMPARE(dialog.findChild<QLabel*>("ficheErreur")->text(), QString());
    QVERIFY(IsPdf(target));
    const QString text = PdfText(target).simplified();
    for (const char* shown :
         {"2x+4y=6", "x/2 + y = 3", "0,5x − y = 1", "Une infinité de solutions"}) {
      QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
    }
    list->setPlainText(QStringLiteral("3x+5y=-9 ; 6x-7y=33\n2x+4y=6 ; x-2y=3\n"));
    level->setCurrentIndex(0);

    // Opened again, the dialog has the teacher's list as it was left.
    dialog.close();
    worksheets::WorksheetDialog again(exercise::Level::One, TestDialogs());
    QCOMPARE(again.findChild<QPlainTextEdit*>("ficheSystemes")->toPlainText(),
             QStringLiteral("3x+5y=-9 ; 6x-7y=33\n2x+4y=6 ; x-2y=3\n"));
  }

  // One PDF, one sheet per pupil known here, each with the pupil's name,
  // numbered apart and, for two-sided printing, on a sheet of paper of its
  // own; the keys after all the sheets.
  void eachPupilGetsASheetOfTheirOwnInOnePdf() {
    const QString file = storage::DefaultDatabasePath();
    {
      storage::Database db(file, QStringLiteral("fixture"));
      QVERIFY(db.Open().ok());
      for (int n = 0; n < 3; ++n) {
        Record(db, QStringLiteral("Zoé Bernard"), n, exercise::Row::Column,
               storage::Verdict::Mistake);
        Record(db, QStringLiteral("Élodie Martin"), n, exercise::Row::Operation,
               storage::Verdict::Mistake);
      }
    }
    const auto removeFixture = RemovedAtEnd(file);

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("classe.pdf"));
    worksheets::WorksheetDialog dialog(exercise::Level::Two, TestDialogs());
    QString suggested;
    const SaveAnswer saving = AnswerPathWith(target, &suggested);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* who = dialog.findChild<QComboBox*>("ficheDestinataires");
    QCOMPARE(who->currentText(), QStringLiteral("Toute la classe, mêmes systèmes"));
    auto* pupil = dialog.findChild<QComboBox*>("ficheEleve");
    QCOMPARE(pupil->count(), 2);
    QVERIFY(!pupil->isEnabled());
    // The pupil at this machine comes first, however their name was typed;
    // the choice of recipients stays as it was.
    dialog.PreferPupil(QStringLiteral("zoe  BERNARD"));
    QCOMPARE(pupil->currentText(), QStringLiteral("Zoé Bernard"));
    QCOMPARE(who->currentIndex(), 0);
    who->setCurrentIndex(2);
    QCOMPARE(who->currentText(), QStringLiteral("Une fiche par élève"));
    dialog.findChild<QSpinBox*>("ficheNombre")->setValue(3);
    QSignalSpy told(&dialog, &worksheets::WorksheetDialog::done);
    dialog.findChild<QPushButton*>("ficheEnregistrer")->click();
    // The pupils' file is read off the window's thread.
    QTRY_COMPARE(told.size(), 1);
    QVERIFY2(told.at(0).at(0).toString().startsWith(QStringLiteral("Fiches de 2 élèves")),
             qPrintable(told.at(0).at(0).toString()));
    QVERIFY(suggested.endsWith(QStringLiteral(".pdf")));

    // Page 2 is the blank back of Élodie's sheet: Zoé's begins a sheet of paper.
    const QString first = PdfText(target, 1);
    const QString third = PdfText(target, 3);
    QVERIFY2(first.contains(QRegularExpression(QStringLiteral("Élève : +Élodie Martin"))),
             qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("page 1 sur 1")));
    QVERIFY(PdfText(target, 2).trimmed().isEmpty());
    QVERIFY2(third.contains(QRegularExpression(QStringLiteral("Élève : +Zoé Bernard"))),
             qPrintable(third));
    QVERIFY(third.contains(QStringLiteral("page 1 sur 1")));
    const QString all = PdfText(target);
    const qsizetype keys = all.indexOf(QStringLiteral("Corrigé — Élodie Martin"));
    QVERIFY2(keys > all.indexOf(QStringLiteral("Zoé Bernard")), qPrintable(all));
    QVERIFY(all.indexOf(QStringLiteral("Corrigé — Zoé Bernard")) > keys);
  }

  // With problems, one pupil's sheet is drawn for the pupil's problem
  // steps and carries the name; a sheet for each pupil may still be chosen.
  void aPupilsSheetOfProblemsCarriesTheNameAndEachPupilStaysOpen() {
    const QString file = storage::DefaultDatabasePath();
    RecordProblemMistakes(file, {{QStringLiteral("Zoé Bernard"), "translate_sentence"}});
    const auto removeFixture = RemovedAtEnd(file);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("zoe.pdf"));
    worksheets::WorksheetDialog dialog(exercise::Level::Two, TestDialogs());
    QString suggested;
    const SaveAnswer saving = AnswerPathWith(target, &suggested);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* who = dialog.findChild<QComboBox*>("ficheDestinataires");
    who->setCurrentIndex(2);
    dialog.findChild<QCheckBox*>("ficheProblemes")->setChecked(true);
    QCOMPARE(who->currentIndex(), 2);
    auto* model = qobject_cast<QStandardItemModel*>(who->model());
    QVERIFY(model && model->item(2)->isEnabled() && model->item(1)->isEnabled());
    who->setCurrentIndex(1);
    QVERIFY(dialog.findChild<QComboBox*>("ficheEleve")->isEnabled());
    dialog.findChild<QSpinBox*>("ficheNombre")->setValue(3);
    QSignalSpy told(&dialog, &worksheets::WorksheetDialog::done);
    dialog.findChild<QPushButton*>("ficheEnregistrer")->click();
    QTRY_COMPARE(told.size(), 1);
    QVERIFY2(told.at(0).at(0).toString().startsWith(
                 QStringLiteral("Fiche de «\u00a0Zoé Bernard\u00a0» enregistrée")),
             qPrintable(told.at(0).at(0).toString()));
    QVERIFY2(suggested.contains(QStringLiteral("fiche-problemes-")), qPrintable(suggested));
    const QString text = PdfText(target);
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Élève : +Zoé Bernard"))),
             qPrintable(text.left(300)));
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("Problème [1-3]\\b"))), 6);
    // Back to systems, a sheet for each pupil may be chosen still.
    dialog.findChild<QCheckBox*>("ficheProblemes")->setChecked(false);
    QVERIFY(model->item(2)->isEnabled());
  }

  void aSilentClassServerLeavesTheWindowAnswering() {
    // A server that accepts the connection and never says a word, as a
    // frozen PostgreSQL does.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    int reached = 0;
    connect(&silent, &QTcpServer::newConnection, &silent, [&] {
      while (silent.nextPendingConnection() != nullptr) ++reached;
    });
    classview::SaveClass({QStringLiteral("5e A"),
                          QStringLiteral("host=127.0.0.1 port=%1 connect_timeout=2 sslmode=disable")
                              .arg(silent.serverPort())});
    const auto leave = qScopeGuard([] { classview::SaveClass({}); });
    worksheets::WorksheetDialog dialog(exercise::Level::Two, TestDialogs());
    const SaveAnswer saving([](const ui::SaveQuestion&) { return QString(); });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.findChild<QComboBox*>("ficheDestinataires")->setCurrentIndex(2);

    // The event loop's longest pause, from the click to the refusal.
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(5);
    connect(&tick, &QTimer::timeout, &tick, [&] {
      longest = std::max(longest, clock.elapsed() - last);
      last = clock.elapsed();
    });
    ModalCatcher catcher;
    clock.start();
    tick.start();
    dialog.findChild<QPushButton*>("ficheEnregistrer")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!catcher.boxes().empty(), 30000);
    tick.stop();
    QVERIFY2(longest < 500, qPrintable(QStringLiteral("the window waited %1 ms").arg(longest)));
    QVERIFY(reached > 0);
    QVERIFY2(clock.elapsed() >= 1500, "the server was not waited for");
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.findChild<QPushButton*>("ficheEnregistrer")->isEnabled());
  }

  void printsThroughThePrinterChosen() {
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("imprimante.pdf"));
    worksheets::WorksheetDialog dialog(exercise::Level::One, TestDialogs());
    bool asked = false;
    const PrinterAnswer dialogPrinter([&](QWidget*, QPrinter& printer) {
      asked = true;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(output);
      return true;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Qt's Print Support comes with the print module, opened only now.
    QVERIFY(!worksheets::PrintModuleLoaded());
    dialog.findChild<QPushButton*>("ficheImprimer")->click();
    QVERIFY(worksheets::PrintModuleLoaded());
    QVERIFY(asked);
    QVERIFY(IsPdf(output));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // A refused print dialog prints nothing.
    worksheets::WorksheetDialog second(exercise::Level::One, TestDialogs());
    const QString never = dir.filePath(QStringLiteral("jamais.pdf"));
    const PrinterAnswer secondPrinter([&](QWidget*, QPrinter& printer) {
      printer.setOutputFileName(never);
      return false;
    });
    second.findChild<QPushButton*>("ficheImprimer")->click();
    QVERIFY(!QFile::exists(never));
  }

  // (Last of all: printing loads the print module, which
  // printsThroughThePrinterChosen needs still unloaded.)
  // Saved or printed, a problem sheet for each pupil is one document: each
  // pupil's sheet on pages of its own with the name, then the keys, each
  // headed with its pupil, in the same order.
  void eachPupilGetsAProblemSheetOfTheirOwn_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("told");
    QTest::newRow("enregistrée") << QStringLiteral("ficheEnregistrer")
                                 << QStringLiteral("Fiches de 2 élèves enregistrées");
    QTest::newRow("imprimée") << QStringLiteral("ficheImprimer")
                              << QStringLiteral("Fiche envoyée à l'imprimante.");
  }
  void eachPupilGetsAProblemSheetOfTheirOwn() {
    QFETCH(QString, button);
    QFETCH(QString, told);
    const QString file = storage::DefaultDatabasePath();
    RecordProblemMistakes(file, {{QStringLiteral("Zoé Bernard"), "translate_sentence"},
                                 {QStringLiteral("Élodie Martin"), "choose_unknowns"}});
    const auto removeFixture = RemovedAtEnd(file);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("classe.pdf"));
    QString suggested;
    const SaveAnswer saving = AnswerPathWith(target, &suggested);
    const PrinterAnswer printing([&](QWidget*, QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(target);
      return true;
    });
    worksheets::WorksheetDialog dialog(exercise::Level::Two, TestDialogs());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.findChild<QCheckBox*>("ficheProblemes")->setChecked(true);
    dialog.findChild<QComboBox*>("ficheDestinataires")->setCurrentIndex(2);
    dialog.findChild<QSpinBox*>("ficheNombre")->setValue(2);
    QSignalSpy spy(&dialog, &worksheets::WorksheetDialog::done);
    dialog.findChild<QPushButton*>(button)->click();
    // The pupils' file is read off the window's thread.
    QTRY_COMPARE(spy.size(), 1);
    QVERIFY2(spy.at(0).at(0).toString().startsWith(told), qPrintable(spy.at(0).at(0).toString()));

    const QString all = PdfText(target);
    QStringList order;
    static const QRegularExpression heading(
        QStringLiteral("(Élève : +|Corrigé — )(Élodie Martin|Zoé Bernard)"));
    for (auto it = heading.globalMatch(all); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      order << m.captured(1).left(1) + m.captured(2);
    }
    QCOMPARE(order,
             (QStringList{"ÉÉlodie Martin", "ÉZoé Bernard", "CÉlodie Martin", "CZoé Bernard"}));
    QCOMPARE(all.count(QRegularExpression(QStringLiteral("Problème [1-2]\\b"))), 8);
  }
};

QTEST_MAIN(WorksheetDialogTest)
#include "worksheet_dialog_test.moc"
