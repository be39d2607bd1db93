// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Who is working and what is kept of it: the pupil's name (the account's,
// the dialog's, the command line's), every step written to the file as it
// happens, what the panel says when the file refuses, and the teacher's
// export and erasure of a pupil's data. Each test has a data folder of its own.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "exercise/steps.h"
#include "history/reducers.h"
#include "jeu/jeu.h"
#include "mastery/mastery.h"
#include "mastery/notebook_skills.h"
#include "pupils/pupil_dialog.h"
#include "pupils/pupil_store.h"
#include "records/progress_window.h"
#include "records/record_window.h"
#include "storage/database.h"
#include "storage/pupil_name.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/quiet.h"
#include "support/scene.h"

using exercise::Row;
using Step = Pupil::Step;

namespace {

pupils::PupilDialog* OpenDialog() {
  return qobject_cast<pupils::PupilDialog*>(QApplication::activeModalWidget());
}

// Sends each character as the text of an unknown key, so accented letters such as "É" arrive
// although no ASCII key gives them. Nothing is cleared first: a caller that wants to replace the
// text selects it with Ctrl+A beforehand.
void TypeKeys(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// The events of the file, read with a connection of the test's own.
struct Row_ {
  QString kind, row, verdict, diagnosis, pupil, system;
  // Kept as QVariant so that an SQL NULL stays distinct from 0: answers must have a null level and
  // a non-null elapsed time. The hint level is a plain int, so NULL reads as 0 there.
  QVariant level, elapsed;
  int hint = 0;
  QString answer;
};
// Returns the pupil's events in the order of seq, so front() is the first one and back() the
// latest. A file that does not open gives an empty list, just like a pupil with no events. Callers
// first flush the store's writer or wait until it keeps nothing back, because only what has
// reached the file is seen here.
std::vector<Row_> EventsInFile(const QString& key) {
  std::vector<Row_> rows;
  const QString name = QStringLiteral("test-reader");
  {
    // The connection and its query live in this inner block because Qt wants both gone before
    // removeDatabase() is called on their name. The name can then be used again by the next call.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(storage::DefaultDatabasePath());
    if (db.open()) {
      QSqlQuery q(db);
      q.prepare(QStringLiteral(
          "SELECT kind, row, verdict, diagnosis, pupil_name, system, level, "
          "elapsed_ms, hint_level, answer FROM events WHERE pupil_key = ? ORDER BY seq"));
      q.addBindValue(key);
      q.exec();
      while (q.next()) {
        // Filled by position: the columns of the SELECT, these indexes 0 to 9 and the field order
        // of Row_ must change together.
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                        q.value(6), q.value(7), q.value(8).toInt(), q.value(9).toString()});
      }
    }
  }
  QSqlDatabase::removeDatabase(name);
  return rows;
}

// Whether the file came to hold every event the window's pupil has: the
// writer works off the window's thread, so a test reads the file once it has.
bool AllWritten(const Tfm& form) {
  const pupils::PupilStore& store = *form.pupilStore();
  return QTest::qWaitFor([&] { return EventsInFile(store.key()).size() == store.Events().size(); });
}

}  // namespace

class PupilsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir data_;

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }

  // Runs before any window or store of the test exists. That order matters, because the settings
  // and the data path have to be in place when they are read.
  void init() {
    // Some choices outlive a window, such as asking for the name at start or the adapted level.
    // Without this, a choice made in one test would change how the next one starts.
    QSettings(QStringLiteral("Duvara"), QStringLiteral("Duvara")).clear();
    // A fresh data folder per test: the file starts empty.
    QDir(data_.path()).removeRecursively();
    // The same path serves every test, so it is made again after being emptied.
    QDir().mkpath(data_.path());
    // On Linux, QStandardPaths takes the user's data folder from this variable, which keeps the
    // tests away from the real one.
    qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
  }

  void theAccountsNameIsShownUnderThePanel() {
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    QVERIFY(form.eleveCourant);
    QCOMPARE(form.eleveCourant->objectName(), QStringLiteral("eleveCourant"));
    QCOMPARE(form.eleveCourant->text(), storage::LoggedInName());
    // Checks that the redirection made in init() works: otherwise the tests would read and write
    // the pupil file of the person running them.
    QVERIFY(storage::DefaultDatabasePath().startsWith(data_.path()));
    // Under the level, in the side column, covering no control at any step.
    QVERIFY(form.eleveCourant->y() >= form.niveauCourant->geometry().bottom());
    // Each step is reached in a new scene, from the start of the exercise. Every direct child that
    // is not hidden is compared with the name label; the label itself and "eleveTitre" are left
    // out.
    for (Step step : {Step::Multipliers, Step::Column, Step::Transpose, Step::Done}) {
      Scene at = WorkedExample();
      QVERIFY2(at.Reach(step), qPrintable(at.error()));
      for (QWidget* w : at.form.ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == at.form.eleveCourant || w->isHidden() || w->objectName() == "eleveTitre") continue;
        QVERIFY2(!w->geometry().intersects(at.form.eleveCourant->geometry()),
                 qPrintable(w->objectName()));
      }
    }
    // Seen whole in the classroom laptop's window, with no scroll bar.
    form.showNormal();
    form.resize(1366, 700);
    QTRY_COMPARE(form.size(), QSize(1366, 700));
    auto* area = form.findChild<QScrollArea*>();
    QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
    // The label's rectangle is translated into the viewport's coordinates, so the test is about
    // what is seen and not about the position in the scrolled content. contains() needs the whole
    // rectangle inside, not a part of it.
    const QRect r(form.eleveCourant->mapTo(area->viewport(), QPoint(0, 0)),
                  form.eleveCourant->size());
    QVERIFY(area->viewport()->rect().contains(r));
  }

  void theDialogIsDrivenByTheKeyboard() {
    {
      // Two pupils already known here.
      pupils::PupilStore store(storage::DefaultDatabasePath());
      for (const char* name : {"Élodie Martin", "Hugo Petit"}) {
        store.SetPupil(QString::fromUtf8(name));
        store.Start(exercise::Exercise{}, exercise::Level::One);
      }
    }
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* action = form.findChild<QAction*>(QStringLiteral("actionEleve"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Changer d'é&lève…"));
    QTRY_VERIFY(form.pupilStore()->KnownPupils().size() == 3);

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_L,
                    Qt::ControlModifier);
    QTRY_VERIFY(OpenDialog());
    pupils::PupilDialog* dialog = OpenDialog();
    QVERIFY(dialog->isModal());
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("nomEleve"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("listeEleves"));
    QVERIFY(name && list && dialog->findChild<QDialogButtonBox*>());
    QCOMPARE(list->count(), 3);
    QTRY_COMPARE(QApplication::focusWidget(), name);

    // An empty name is refused in French, and the dialog stays.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    TypeKeys(name, QStringLiteral("   "));
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->errorLabel()->text().startsWith(QStringLiteral("Le nom est vide")));

    // "elo" keeps Élodie only; Down goes into the list, Return chooses her.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(name, QStringLiteral("ELO"));
    QVERIFY(dialog->errorLabel()->text().isEmpty());
    int shown = 0;
    for (int i = 0; i < list->count(); ++i) shown += list->item(i)->isHidden() ? 0 : 1;
    QCOMPARE(shown, 1);
    QTest::keyClick(name, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!OpenDialog());
    QCOMPARE(form.eleveCourant->text(), QStringLiteral("Élodie Martin"));

    // A name in another spelling is the same pupil, written as first known.
    action->trigger();
    QTRY_VERIFY(OpenDialog());
    name = OpenDialog()->findChild<QLineEdit*>(QStringLiteral("nomEleve"));
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(name, QStringLiteral(" HUGO   petit "));
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_VERIFY(!OpenDialog());
    QCOMPARE(form.eleveCourant->text(), QStringLiteral("Hugo Petit"));

    // Escape changes nothing.
    action->trigger();
    QTRY_VERIFY(OpenDialog());
    name = OpenDialog()->findChild<QLineEdit*>(QStringLiteral("nomEleve"));
    TypeKeys(name, QStringLiteral("Zoé"));
    QTest::keyClick(name, Qt::Key_Escape);
    QTRY_VERIFY(!OpenDialog());
    QCOMPARE(form.eleveCourant->text(), QStringLiteral("Hugo Petit"));
  }

  void theNameIsAskedAtStartOnlyWhenTheTeacherWantsIt() {
    {
      Tfm form(TestDialogs());
      auto* ask = form.findChild<QAction*>(QStringLiteral("actionDemanderEleve"));
      QVERIFY(ask && ask->isCheckable() && !ask->isChecked());
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      QTRY_VERIFY(form.pupilStore()->Opened());
      QVERIFY(!OpenDialog());
      ask->trigger();
    }
    {
      Tfm form(TestDialogs());
      QVERIFY(form.findChild<QAction*>(QStringLiteral("actionDemanderEleve"))->isChecked());
      form.show();
      QTRY_VERIFY(OpenDialog());
      OpenDialog()->reject();
    }
    {
      // A name given on the command line is not asked again.
      Tfm form(TestDialogs());
      QVERIFY(form.SetPupil(QStringLiteral("Inès")));
      QString problem;
      QVERIFY(!form.SetPupil(QStringLiteral("\t"), &problem));
      QVERIFY(!problem.isEmpty());
      form.show();
      QTRY_VERIFY(form.pupilStore()->Opened());
      QTest::qWait(0);
      QVERIFY(!OpenDialog());
      QCOMPARE(form.eleveCourant->text(), QStringLiteral("Inès"));
    }
  }

  void everyStepIsWrittenAsItHappens() {
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    QVERIFY(form.SetPupil(QStringLiteral("Inès Diallo")));
    QVERIFY2(scene.Reach(Step::Column), qPrintable(scene.error()));
    {
      ModalCatcher catcher;
      // -(-7y) taken for -7y: a mistake, not a writing.
      drive::Type(form.fe1, QStringLiteral("0"));
      drive::Type(form.fe2, QStringLiteral("+3"));
      drive::Type(form.fe3, QStringLiteral("-51"));
      form.Button3->click();
    }
    QTest::mouseClick(form.findChild<QPushButton*>("indice"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QPushButton*>("indice"), Qt::LeftButton);
    QVERIFY2(scene.pupil.Finish(Step::Column), qPrintable(scene.pupil.error()));
    QVERIFY(AllWritten(form));

    const std::vector<Row_> rows = EventsInFile(QStringLiteral("ines diallo"));
    QVERIFY(rows.size() > 10);
    QCOMPARE(rows.front().kind, QStringLiteral("start"));
    QCOMPARE(rows.front().system, QStringLiteral("3x+5y=-9 ; 6x-7y=33"));
    QCOMPARE(rows.front().level.toInt(), 3);
    QCOMPARE(rows.front().pupil, QStringLiteral("Inès Diallo"));
    QCOMPARE(rows.back().kind, QStringLiteral("bravo"));
    QStringList trail;
    for (const Row_& row : rows) {
      if (row.kind == QLatin1String("answer")) {
        trail << row.row + QLatin1Char(':') + row.verdict;
        QVERIFY(!row.elapsed.isNull());
        QVERIFY(row.level.isNull());
      } else if (row.kind == QLatin1String("hint")) {
        trail << QStringLiteral("hint:%1:%2").arg(row.row).arg(row.hint);
      }
    }
    const QStringList expected = {
        "multipliers:accepted", "first_equation:accepted",  "second_equation:accepted",
        "operation:accepted",   "column:mistake",           "hint:column:1",
        "hint:column:2",        "column:accepted",          "division:accepted",
        "value:accepted",       "equation:accepted",        "transpose:accepted",
        "sum:accepted",         "second_division:accepted", "second_value:accepted",
        "couple:accepted"};
    QCOMPARE(trail, expected);
    const auto mistake = std::find_if(rows.begin(), rows.end(), [](const Row_& r) {
      return r.verdict == QLatin1String("mistake");
    });
    const exercise::StepRecord& column =
        form.sessionRecord().Exercises().back().steps[static_cast<std::size_t>(Row::Column)];
    QCOMPARE(column.diagnoses.size(), std::size_t{1});
    QCOMPARE(mistake->diagnosis, QString::fromStdString(column.diagnoses[0]));
    QVERIFY(!mistake->diagnosis.isEmpty());
    // Each answer with what was typed, refused or accepted.
    QCOMPARE(mistake->answer, QStringLiteral("0 ; +3 ; -51"));
    const auto typedAt = [&rows](const char* row) {
      QString typed;
      for (const Row_& r : rows) {
        if (r.kind == QLatin1String("answer") && r.row == QLatin1String(row)) typed = r.answer;
      }
      return typed;
    };
    QCOMPARE(typedAt("column"), scene.pupil.answers().fe1 + QStringLiteral(" ; ") +
                                    scene.pupil.answers().fe2 + QStringLiteral(" ; ") +
                                    scene.pupil.answers().fe3);
    QCOMPARE(typedAt("value"), scene.pupil.answers().value);
    QCOMPARE(typedAt("couple"), scene.pupil.answers().couple);
    QCOMPARE(typedAt("operation"), form.RG1->itemText(form.RG1->itemIndex()));
    for (const Row_& row : rows) {
      QVERIFY2(row.kind != QLatin1String("answer") || !row.answer.isEmpty(), qPrintable(row.row));
    }
    // The window keeps them too, for the pupil's progress.
    QCOMPARE(form.pupilStore()->Events().size(), rows.size());
  }

  void aRightAnswerBadlyWrittenIsAWritingRefusal() {
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    QVERIFY2(scene.Reach(Step::Couple), qPrintable(scene.error()));
    {
      ModalCatcher catcher;
      drive::Type(form.couple, QStringLiteral("(2,-3)"));
      form.Button6->click();
    }
    QVERIFY(AllWritten(form));
    const std::vector<Row_> rows = EventsInFile(form.pupilStore()->key());
    QCOMPARE(rows.back().row, QStringLiteral("couple"));
    QCOMPARE(rows.back().verdict, QStringLiteral("writing"));
  }

  void aDamagedFileIsSaidInThePanelAndTheWorkGoesOn() {
    const QString path = storage::DefaultDatabasePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QRandomGenerator random(3);
      for (int i = 0; i < 4096; ++i) file.putChar(static_cast<char>(random.bounded(256)));
    }
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    auto* status = form.findChild<QLabel*>(QStringLiteral("etatSauvegarde"));
    QVERIFY(status);
    QTRY_VERIFY(status->isVisible());
    QVERIFY2(status->text().contains(QStringLiteral("mis de côté")), qPrintable(status->text()));
    // The panel's own text keeps its place above the line.
    auto* panel = form.findChild<QLabel*>(QStringLiteral("conseil"));
    QVERIFY(status->geometry().top() > panel->geometry().bottom());
    QVERIFY2(scene.Reach(Step::Done), qPrintable(scene.error()));
    QVERIFY(AllWritten(form));
    QVERIFY(!EventsInFile(form.pupilStore()->key()).empty());
    QCOMPARE(QDir(QFileInfo(path).absolutePath())
                 .entryList({QStringLiteral("duvara.sqlite.endommagee-*")})
                 .size(),
             1);
  }

  void aLockedFileKeepsTheWorkInMemoryThenWritesIt() {
    const QString path = storage::DefaultDatabasePath();
    {
      // The file is created and closed before the lock is taken, so the window meets a sound file
      // that is merely busy.
      storage::Database db(path, QStringLiteral("create"));
      QVERIFY(db.Open().ok());
    }
    QSqlDatabase other =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    other.setDatabaseName(path);
    QVERIFY(other.open());
    QSqlQuery hold(other);
    // While this transaction is open, SQLite lets no other connection write to the file. The
    // ROLLBACK below ends it without having changed anything.
    QVERIFY(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));

    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    QVERIFY2(scene.Reach(Step::Operation), qPrintable(scene.error()));
    auto* status = form.findChild<QLabel*>(QStringLiteral("etatSauvegarde"));
    QTRY_VERIFY_WITH_TIMEOUT(status->isVisible(), 30000);
    QVERIFY2(status->text().contains(QStringLiteral("gardé en mémoire")),
             qPrintable(status->text()));
    QVERIFY(form.pupilStore()->writer().Kept() > 0);

    QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
    QTRY_COMPARE_WITH_TIMEOUT(form.pupilStore()->writer().Kept(), 0, 30000);
    QTRY_VERIFY(status->text().contains(QStringLiteral("répond de nouveau")));
    // Equal counts in the file and in memory, once nothing is kept back, show that the delayed
    // events were neither lost nor written twice.
    QCOMPARE(EventsInFile(form.pupilStore()->key()).size(), form.pupilStore()->Events().size());
    hold.finish();
    other.close();
    // Assigning an empty handle drops this reference to the connection before its name is removed.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
  }

  void progressShowsEverySkillAndWhatToDoNext() {
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    QVERIFY2(scene.Reach(Step::Column), qPrintable(scene.error()));
    {
      ModalCatcher catcher;
      drive::Type(form.fe1, QStringLiteral("0"));
      drive::Type(form.fe2, QStringLiteral("+3"));
      drive::Type(form.fe3, QStringLiteral("-51"));
      form.Button3->click();
    }
    QVERIFY2(scene.pupil.Finish(Step::Column), qPrintable(scene.pupil.error()));
    QTRY_VERIFY(form.pupilStore()->Loaded());

    auto* action = form.findChild<QAction*>(QStringLiteral("actionProgres"));
    QVERIFY(action);
    action->trigger();
    auto* window = form.findChild<records::ProgressWindow*>(QStringLiteral("progres"));
    QVERIFY(window);
    QVERIFY(window->isWindow());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Mes progrès"));
    QVERIFY(window->width() <= 1366 && window->height() <= 700);
    const mastery::Mastery traced = mastery::Trace(form.pupilStore()->Events());
    QCOMPARE(window->advice()->text(), QString::fromStdString(mastery::NextAdvice(traced)));
    QCOMPARE(window->bars().size(), std::size_t{mastery::kSkillCount});
    for (int i = 0; i < mastery::kSkillCount; ++i) {
      QCOMPARE(window->bars()[std::size_t(i)]->known(), traced.Of(static_cast<mastery::Skill>(i)));
    }
    // No line written in the notebook: its skills stay out of sight.
    QCOMPARE(window->notebookBars().size(), std::size_t{mastery::kNotebookSkillCount});
    for (const records::SkillBar* bar : window->notebookBars()) QVERIFY(bar->isHidden());
    // The column, missed at its first attempt, is below the multipliers, right at once.
    QVERIFY(traced.Of(mastery::Skill::Column) < traced.Of(mastery::Skill::Multipliers));
    const std::map<QDate, records::DayCount> days =
        records::ExercisesByDay(form.pupilStore()->Events());
    QCOMPARE(days.size(), std::size_t{1});
    QCOMPARE(days.begin()->second.finished, 1);

    // It follows the work while it stays open, and Escape closes it.
    const std::size_t before = form.pupilStore()->Events().size();
    const exercise::Exercise again = form.Exercise();
    form.StartOnSystem(again);
    QCOMPARE(form.pupilStore()->Events().size(), before + 1);
    // Begun once the pupil does something in it.
    QCOMPARE(records::ExercisesByDay(form.pupilStore()->Events()).begin()->second.started, 1);
    form.findChild<QAction*>(QStringLiteral("actionIndice"))->trigger();
    QCOMPARE(records::ExercisesByDay(form.pupilStore()->Events()).begin()->second.started, 2);
    // The title names the pupil, "de" elided before a vowel.
    auto* title = window->findChild<QLabel*>(QStringLiteral("progresTitre"));
    QVERIFY(title);
    for (const auto& [name, shown] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("Élodie"), QStringLiteral("Les progrès d'Élodie")},
             {QStringLiteral("Inès"), QStringLiteral("Les progrès d'Inès")},
             {QStringLiteral("Paul"), QStringLiteral("Les progrès de Paul")}}) {
      form.pupilStore()->SetPupil(name);
      QTRY_COMPARE(title->text(), shown);
    }
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QPointer<records::ProgressWindow> guard(window);
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(guard.isNull());
  }

  // Lines written in the notebook: its skills appear under the method's,
  // traced from the same history, and the window still fits the laptop.
  void progressShowsTheNotebooksSkillsOnceItHasLines() {
    {
      storage::Database db(storage::DefaultDatabasePath(), QStringLiteral("cahier"));
      QVERIFY(db.Open().ok());
      int n = 0;
      const auto line = [&](mastery::NotebookSkill skill, storage::Verdict verdict) {
        storage::Event event;
        event.id = "cahier-" + std::to_string(++n);
        event.exerciseId = "cahier-1";
        event.pupilKey = storage::PupilKey(storage::LoggedInName()).toStdString();
        event.pupilName = storage::LoggedInName().toStdString();
        event.machine = "poste";
        event.at = "2026-12-01T10:00:00+01:00";
        event.kind = storage::EventKind::Answer;
        event.row = mastery::NotebookRowKey(skill);
        event.verdict = verdict;
        event.diagnosis = verdict == storage::Verdict::Mistake ? "parenthese-signe" : "";
        QVERIFY(db.Write(event).ok());
      };
      line(mastery::NotebookSkill::Isolate, storage::Verdict::Accepted);
      line(mastery::NotebookSkill::Substitute, storage::Verdict::Mistake);
    }
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    QTRY_VERIFY(form.pupilStore()->Loaded());
    form.findChild<QAction*>(QStringLiteral("actionProgres"))->trigger();
    auto* window = form.findChild<records::ProgressWindow*>(QStringLiteral("progres"));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->width() <= 1366 && window->height() <= 700);
    const mastery::NotebookMastery traced = mastery::TraceNotebook(form.pupilStore()->Events());
    QVERIFY(!traced.Empty());
    for (int i = 0; i < mastery::kNotebookSkillCount; ++i) {
      const records::SkillBar* bar = window->notebookBars()[std::size_t(i)];
      QVERIFY(bar->isVisible());
      QCOMPARE(bar->known(), traced.Of(static_cast<mastery::NotebookSkill>(i)));
    }
    const auto bar = [window](mastery::NotebookSkill skill) {
      return window->findChild<records::SkillBar*>(
          QStringLiteral("cahier_%1").arg(QLatin1String(mastery::NotebookSkillKey(skill))));
    };
    QVERIFY(bar(mastery::NotebookSkill::Substitute)->known() <
            bar(mastery::NotebookSkill::Isolate)->known());
    QCOMPARE(bar(mastery::NotebookSkill::Combine)->accessibleDescription(),
             QStringLiteral("pas encore travaillé"));
    // Every bar whole inside the window.
    for (const records::SkillBar* each : window->notebookBars()) {
      QVERIFY(window->rect().contains(QRect(each->mapTo(window, QPoint(0, 0)), each->size())));
    }
    window->close();
  }

  void theAdaptedLevelDrawsForThePupil() {
    {
      Tfm form(TestDialogs());
      auto* adapte = form.findChild<QAction*>(QStringLiteral("actionNiveauAdapte"));
      QVERIFY(adapte && adapte->isCheckable() && !adapte->isChecked());
      auto* three = form.findChild<QAction*>(QStringLiteral("actionNiveau3"));
      QVERIFY(three->isChecked());
      QVERIFY(adapte->actionGroup() && adapte->actionGroup() == three->actionGroup());
      QVERIFY(adapte->actionGroup()->isExclusive());
      adapte->trigger();
      QVERIFY(!three->isChecked());
      QVERIFY(form.Adapted());

      // A pupil with no history starts with level 1's sizes; every draw is valid.
      Pupil pupil(form);
      for (int i = 0; i < 3; ++i) QVERIFY2(pupil.Play(), qPrintable(pupil.error()));
      for (const auto& record : form.sessionRecord().Exercises()) {
        QCOMPARE(record.level, std::optional<exercise::Level>(exercise::Level::One));
      }
      QVERIFY(form.niveauCourant->text().startsWith(QStringLiteral("Adapté à l'élève")));
      QVERIFY(AllWritten(form));
      const std::vector<Row_> rows = EventsInFile(form.pupilStore()->key());
      QCOMPARE(rows.front().level.toInt(), 1);
    }
    {
      // Remembered; a level chosen afterwards takes its place.
      Tfm form(TestDialogs());
      QVERIFY(form.Adapted());
      form.findChild<QAction*>(QStringLiteral("actionNiveau2"))->trigger();
      QVERIFY(!form.Adapted());
      QCOMPARE(form.CurrentLevel(), exercise::Level::Two);
    }
    Tfm form(TestDialogs());
    QVERIFY(!form.Adapted());
  }

  void theRecordReadsThePupilsSessionsFromTheFile() {
    exercise::SessionRecord live;
    {
      Scene scene = WorkedExample();
      Tfm& form = scene.form;
      QVERIFY(form.SetPupil(QStringLiteral("Noé")));
      QVERIFY2(scene.Reach(Step::Division), qPrintable(scene.error()));
      {
        ModalCatcher catcher;
        drive::Type(form.fe4, QStringLiteral("17:-51"));
        form.Button5->click();
        drive::Type(form.fe4, QStringLiteral("-51:17 "));  // right, badly written
        form.Button5->click();
      }
      QTest::mouseClick(form.findChild<QPushButton*>("indice"), Qt::LeftButton);
      QVERIFY2(scene.pupil.Finish(Step::Division), qPrintable(scene.pupil.error()));
      live = form.sessionRecord();
      // What the file gives back is what the window counted.
      const exercise::SessionRecord stored = history::SessionRecordOf(
          form.pupilStore()->Events(), QDate::currentDate().toString(Qt::ISODate).toStdString());
      QCOMPARE(stored.Started(), 1);
      QCOMPARE(stored.Finished(), 1);
      QCOMPARE(stored.RefusalsByRow(), live.RefusalsByRow());
      QCOMPARE(stored.HintsByRow(), live.HintsByRow());
      for (std::size_t row = 0; row < exercise::kRowCount; ++row) {
        QCOMPARE(stored.Exercises()[0].steps[row].diagnoses,
                 live.Exercises()[0].steps[row].diagnoses);
      }
      QCOMPARE(exercise::SystemText(stored.Exercises()[0].system),
               exercise::SystemText(live.Exercises()[0].system));
      QCOMPARE(stored.Exercises()[0].level, live.Exercises()[0].level);
      QVERIFY(history::SessionRecordOf(form.pupilStore()->Events(), "2020-01-01").Empty());
    }
    // The next lesson: the session is new, the pupil's earlier work is in the file.
    Tfm form(TestDialogs());
    QVERIFY(form.SetPupil(QStringLiteral("noe")));
    form.findChild<QAction*>(QStringLiteral("actionBilan"))->trigger();
    records::SessionRecordWindow* window = form.sessionRecordWindow();
    QVERIFY(window);
    auto* scope = window->findChild<QComboBox*>(QStringLiteral("bilanPortee"));
    auto* table = window->findChild<QTableWidget*>(QStringLiteral("bilanTableau"));
    QVERIFY(scope && table);
    QCOMPARE(scope->currentIndex(), 0);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(window->windowTitle(), QStringLiteral("Bilan de la séance"));
    // The title follows what is shown, and the window names the pupil.
    scope->setCurrentIndex(2);
    QTRY_COMPARE(table->rowCount(), 1);
    QCOMPARE(window->windowTitle(), QStringLiteral("Bilan de toutes les séances"));
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("bilanEleve"))
                ->text()
                .startsWith(QStringLiteral("Élève\u00a0: noe")));
    scope->setCurrentIndex(1);
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(window->windowTitle(), QStringLiteral("Bilan de la journée"));
    window->close();
  }

  void theTeacherExportsAndErasesAPupilsData() {
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    QVERIFY(form.SetPupil(QStringLiteral("Zoé")));
    QVERIFY2(scene.Reach(Step::Done), qPrintable(scene.error()));
    QTRY_VERIFY(form.pupilStore()->Loaded());

    QTemporaryDir out;
    const QString csvPath = out.filePath(QStringLiteral("zoe.csv"));
    // The teacher's answer to the file dialog.
    QString chosen = csvPath, suggested;
    const SaveAnswer teacher([&](const ui::SaveQuestion& question) {
      suggested = question.suggested;
      return chosen;
    });
    form.findChild<QAction*>(QStringLiteral("actionExporterEleve"))->trigger();
    // The save dialog opens in the documents folder (the home folder where
    // there is none), then where the teacher saved last.
    QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("duvara-zoe.csv"));
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir(documents).exists()) documents = QDir::homePath();
    QCOMPARE(QFileInfo(suggested).absolutePath(), QDir(documents).absolutePath());
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(bytes.count('\n'), static_cast<qsizetype>(form.pupilStore()->Events().size() + 1));
    const QString exported = QString::fromUtf8(bytes);
    QVERIFY(exported.contains(QStringLiteral("\r\nZoé;zoe;")));
    // In French, with what the pupil typed: the worked example's rewritten
    // first equation and its couple.
    QVERIFY(exported.contains(QStringLiteral(";réponse;")));
    QVERIFY(exported.contains(QStringLiteral(";acceptée;")));
    QVERIFY2(exported.contains(QStringLiteral(";6x+10y=-18;")), qPrintable(exported));
    QVERIFY(!exported.contains(QStringLiteral(";answer;")));
    QVERIFY(!exported.contains(QStringLiteral(";accepted;")));
    // The next export opens where the last one was saved.
    chosen.clear();
    form.findChild<QAction*>(QStringLiteral("actionExporterEleve"))->trigger();
    QCOMPARE(QFileInfo(suggested).absolutePath(), QDir(out.path()).absolutePath());

    auto* erase = form.findChild<QAction*>(QStringLiteral("actionEffacerEleve"));
    QCOMPARE(erase->text(), QStringLiteral("Effacer les &données de cet élève…"));
    // "Non" keeps everything.
    {
      const BoxAnswer no(Clicking(QMessageBox::No));
      erase->trigger();
    }
    QVERIFY(AllWritten(form));
    QVERIFY(!EventsInFile(QStringLiteral("zoe")).empty());
    // "Oui" erases, in the file and in the window.
    QString asked;
    {
      const BoxAnswer yes([&](QMessageBox& box) {
        asked = box.text();
        box.button(QMessageBox::Yes)->click();
      });
      erase->trigger();
    }
    QVERIFY(asked.contains(QStringLiteral("«\u00a0Zoé\u00a0»")));
    QTRY_VERIFY(EventsInFile(QStringLiteral("zoe")).empty());
    QVERIFY(form.pupilStore()->Events().empty());
    // Said in a sentence that names the pupil and what went, and the name
    // leaves the pupils' list at once.
    auto* panel = form.findChild<QLabel*>(QStringLiteral("conseil"));
    QTRY_VERIFY(
        panel->text().contains(QStringLiteral("données de «\u00a0Zoé\u00a0» sont effacées")));
    QVERIFY2(
        panel->text().contains(QStringLiteral("\u00a0: 1 exercice, ses réponses et ses progrès.")),
        qPrintable(panel->text()));
    for (const storage::PupilEntry& pupil : form.pupilStore()->KnownPupils()) {
      QVERIFY(pupil.key != QStringLiteral("zoe"));
    }
  }
};

QTEST_MAIN(PupilsTest)
#include "pupils_test.moc"
