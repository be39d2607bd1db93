// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The notebook in the window, through real key presses: a page solved by
// substitution with a wrong line on the way, which stays in the box with its
// reason in the side panel and no message box, "Bravo !" on the conclusion,
// the guided screen back as it was, the methods remembered, and typed
// systems that the guided window refuses.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "cahier/notebook_view.h"
#include "history/reducers.h"
#include "jeu/jeu.h"
#include "mastery/notebook_skills.h"
#include "notebook/judge.h"
#include "pupils/pupil_store.h"
#include "records/progress_window.h"
#include "records/record_window.h"
#include "support/modal_catcher.h"

namespace {

QAction* Action(Tfm& form, const char* name) {
  return form.findChild<QAction*>(QString::fromLatin1(name));
}

template <typename T>
T* Child(Tfm& form, const char* name) {
  return form.findChild<T*>(QString::fromLatin1(name));
}

// Each character as a key press carrying its text, so that "−" (U+2212)
// arrives as a keyboard layout with it sends it.
void TypeLine(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  for (const QChar ch : text) {
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
  QTest::keyClick(edit, Qt::Key_Return);
}

QString Panel(Tfm& form) {
  return Child<QLabel>(form, "conseil")->text();
}

// What the guided screen shows: every control outside the notebook, with
// its place, its visibility and its text, and the panel's words.
QStringList GuidedScreen(Tfm& form) {
  QStringList shown;
  QWidget* cahier = Child<QWidget>(form, "cahier");
  for (QWidget* widget : form.ClientArea()->findChildren<QWidget*>()) {
    if (widget->objectName().isEmpty() ||
        (cahier && (widget == cahier || cahier->isAncestorOf(widget)))) {
      continue;
    }
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) text = edit->text();
    const QRect place = widget->geometry();
    shown << QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
                 .arg(widget->objectName())
                 .arg(widget->isVisible())
                 .arg(place.x())
                 .arg(place.y())
                 .arg(place.width())
                 .arg(place.height())
                 .arg(text);
  }
  return shown;
}

// The pupil's history, an event a line: its kind, row, verdict, diagnosis
// and what was typed or given.
QStringList History(Tfm& form) {
  QStringList history;
  for (const storage::Event& event : form.pupilStore()->Events()) {
    history << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(QString::fromLatin1(storage::EventKindName(event.kind)),
                        QString::fromStdString(event.row),
                        QString::fromLatin1(storage::VerdictName(event.verdict)),
                        QString::fromStdString(event.diagnosis),
                        QString::fromStdString(event.answer + event.system))
                   .simplified();
  }
  return history;
}

// The controls Tab reaches, in the chain's order.
QStringList TabChain(Tfm& form) {
  QStringList chain;
  QWidget* widget = &form;
  do {
    if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
      chain << widget->objectName();
    }
    widget = widget->nextInFocusChain();
  } while (widget != &form);
  return chain;
}

// What the screen reader was last given to say unasked.
QString Announced(Tfm& form) {
  auto* announcer = form.findChild<QWidget*>(QStringLiteral("annonce"));
  return announcer ? announcer->accessibleName() : QString();
}

}  // namespace

class NotebookWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RefuseUnexpectedBoxes(); }
  void init() {
    QSettings(QStringLiteral("Duvara"), QStringLiteral("Duvara")).clear();
    // A pupils' file of each test's own: the history read back is this
    // test's work only.
    data_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", data_->path().toLocal8Bit());
  }

  // Each line, hint and the conclusion in the pupil's history as they
  // happen, then counted in "Mes progrès" with the notebook's skills and in
  // the session's record.
  void EachLineInTheHistoryMyProgressAndTheRecord() {
    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QString refusal;
    QVERIFY(cahier::OpenNotebookOn(form, QStringLiteral("2x + y = 5"),
                                   QStringLiteral("3x − 2y = 4"), &refusal));
    auto* line = Child<QLineEdit>(form, "ligneCahier");
    auto* lines = Child<QListWidget>(form, "lignesCahier");
    ModalCatcher catcher;
    const QStringList typed = {QStringLiteral("y² = 5"),     QStringLiteral("y = 5 + 2x"),
                               QStringLiteral("y = 5 − 2x"), QStringLiteral("3x − 2(5 − 2x) = 4"),
                               QStringLiteral("7x = 14"),    QStringLiteral("x = 2"),
                               QStringLiteral("y = 1")};
    for (const QString& text : typed) {
      line->clear();
      TypeLine(line, text);
      // The hint after the mistake, as a pupil stuck would ask.
      if (text == typed[1]) Child<QPushButton>(form, "indice")->click();
    }
    QCOMPARE(lines->count(), 5);
    line->setText(QStringLiteral("S = {(2 ; 1)}"));
    QTest::mouseClick(Child<QPushButton>(form, "validerLigne"), Qt::LeftButton);
    QCOMPARE(catcher.single().text, QStringLiteral("Bravo !"));
    // Nothing after the "Bravo !", even a hint asked.
    Child<QPushButton>(form, "indice")->click();

    const QStringList history = History(form);
    // The unreadable line is kept too, on a row no skill reads; the hint is
    // on the row of the line it proposes.
    QCOMPARE(history,
             (QStringList{
                 QStringLiteral("start 2x + y = 5 ; 3x − 2y = 4"),
                 QStringLiteral("answer cahier mistake lecture y² = 5"),
                 QStringLiteral("answer cahier-isolate mistake deplacement-signe y = 5 + 2x"),
                 QStringLiteral("hint cahier-isolate"),
                 QStringLiteral("answer cahier-isolate accepted juste y = 5 − 2x"),
                 QStringLiteral("answer cahier-substitute accepted juste 3x − 2(5 − 2x) = 4"),
                 QStringLiteral("answer cahier-reduce accepted juste 7x = 14"),
                 QStringLiteral("answer cahier-reduce accepted juste x = 2"),
                 QStringLiteral("answer cahier-reduce accepted juste y = 1"),
                 QStringLiteral("answer cahier-conclude accepted conclusion S = {(2 ; 1)}"),
                 QStringLiteral("bravo"),
             }));

    // "Mes progrès": the notebook's bars from this work, the first attempt
    // at isolating a mistake, combining never met; the guided bars untouched.
    Action(form, "actionProgres")->trigger();
    auto* window = form.findChild<records::ProgressWindow*>(QStringLiteral("progres"));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const auto bar = [window](mastery::NotebookSkill skill) {
      return window->findChild<records::SkillBar*>(
          QStringLiteral("cahier_%1").arg(QLatin1String(mastery::NotebookSkillKey(skill))));
    };
    const QString never = QStringLiteral("pas encore travaillé");
    for (const records::SkillBar* each : window->notebookBars()) QVERIFY(each->isVisible());
    QCOMPARE(bar(mastery::NotebookSkill::Combine)->accessibleDescription(), never);
    for (const auto skill : {mastery::NotebookSkill::Isolate, mastery::NotebookSkill::Substitute,
                             mastery::NotebookSkill::Reduce, mastery::NotebookSkill::Conclude}) {
      QVERIFY(bar(skill)->accessibleDescription() != never);
    }
    QVERIFY(bar(mastery::NotebookSkill::Isolate)->known() <
            bar(mastery::NotebookSkill::Substitute)->known());
    for (const records::SkillBar* each : window->bars()) {
      QCOMPARE(each->accessibleDescription(), never);
    }
    // The advice and the totals count the notebook's skills too.
    QCOMPARE(window->advice()->text(),
             QStringLiteral("Entraînez-vous dans le cahier à isoler une inconnue."));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("progresResume"))->text(),
             QStringLiteral("En tout\u00a0: 1 exercice terminé sur 1 commencé · 0 compétence "
                            "acquise sur 13."));
    window->close();

    // A second page, on a system whose solution is no pair of integers: the
    // guided window could not hold it, the record does. Left unfinished.
    QVERIFY(cahier::OpenNotebookOn(form, QStringLiteral("x + y = 1"), QStringLiteral("x − y = 2"),
                                   &refusal));
    line->clear();
    TypeLine(line, QStringLiteral("x = 1 − y"));
    line->clear();
    TypeLine(line, QStringLiteral("1 + y − y = 2"));
    QVERIFY(!line->text().isEmpty());

    // The session's record as the window keeps it and as the file gives it
    // back: each page an exercise, its refused lines and hints counted.
    const auto summary = [](const exercise::SessionRecord& record) {
      QStringList rows;
      for (const exercise::ExerciseRecord& ex : record.Exercises()) {
        int mistakes = 0;
        int hints = 0;
        for (const exercise::StepRecord& step : ex.steps) {
          mistakes += step.mistakes;
          hints += step.hints;
        }
        rows << QStringLiteral("%1 : %2 erreurs, %3 indice, %4")
                    .arg(QString::fromStdString(exercise::SystemText(ex)))
                    .arg(mistakes)
                    .arg(hints)
                    .arg(ex.bravo ? QStringLiteral("bravo") : QStringLiteral("en cours"));
      }
      return rows;
    };
    const QStringList expected = {
        QStringLiteral("2x + y = 5 ; 3x − 2y = 4 : 2 erreurs, 1 indice, bravo"),
        QStringLiteral("x + y = 1 ; x − y = 2 : 1 erreurs, 0 indice, "
                       "en cours")};
    const exercise::SessionRecord& live = form.sessionRecord();
    QCOMPARE(summary(live), expected);
    QCOMPARE(live.Started(), 2);
    QCOMPARE(live.Finished(), 1);
    const exercise::SessionRecord stored = history::SessionRecordOf(
        form.pupilStore()->Events(), QDate::currentDate().toString(Qt::ISODate).toStdString());
    QCOMPARE(summary(stored), expected);
    QCOMPARE(stored.TotalMistakes(), 3);
    // The "Bilan de la séance" names where the refusals were.
    form.OpenSessionRecord();
    auto* table = form.sessionRecordWindow()->findChild<QTableWidget*>();
    QVERIFY(table && table->rowCount() == 2);
    QCOMPARE(table->item(0, table->columnCount() - 1)->text(),
             QStringLiteral("lignes du cahier\u00a0: 2 erreurs"));
    form.sessionRecordWindow()->close();

    // A system drawn at the chapter's level is an exercise too, and ends the
    // page left unfinished.
    Action(form, "actionNiveauSeconde")->trigger();
    const storage::Event& drawn = form.pupilStore()->Events().back();
    QCOMPARE(drawn.kind, storage::EventKind::Start);
    QVERIFY(!drawn.system.empty());
    QCOMPARE(live.Started(), 3);
    QVERIFY(live.Exercises()[1].endMs.has_value());
    // The typed pages are typed systems, the drawn one the chapter's level.
    QCOMPARE(exercise::LevelText(live.Exercises()[1]), std::string("système saisi"));
    QCOMPARE(exercise::LevelText(live.Exercises()[2]),
             std::string("Seconde\u00a0: tous les systèmes"));
  }

  void APageSolvedLineByLine() {
    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QStringList guided = GuidedScreen(form);
    // Until it is opened the window holds the guided controls only.
    QVERIFY(!Child<QWidget>(form, "cahier"));
    QVERIFY(Action(form, "actionCahier")->isEnabled());
    QVERIFY(!Action(form, "actionGuide")->isEnabled());

    QString refusal;
    QVERIFY(cahier::OpenNotebookOn(form, QStringLiteral("2x + y = 5"),
                                   QStringLiteral("3x − 2y = 4"), &refusal));
    auto* cahier = Child<QWidget>(form, "cahier");
    QVERIFY(cahier->isVisible());
    QVERIFY(form.isAncestorOf(cahier));
    // The guided controls underneath are out of reach of Tab and clicks.
    QVERIFY(!form.Button1->isVisible());
    QVERIFY(form.menu->isVisible());
    // The guided screen's "click « Nouveau système »" is false over a page
    // already begun; it comes back with the guided screen.
    auto* welcome = Child<QLabel>(form, "conseilAccueil");
    QVERIFY(!welcome->isVisible());
    auto* line = Child<QLineEdit>(form, "ligneCahier");
    auto* lines = Child<QListWidget>(form, "lignesCahier");
    QVERIFY(line && lines && Child<QPushButton>(form, "validerLigne") &&
            Child<QWidget>(form, "grapheCahier"));
    // Neither the plot nor what a screen reader hears of it gives the
    // answer before the page is solved.
    auto* plot = Child<QWidget>(form, "grapheCahier");
    QCOMPARE(plot->accessibleDescription(),
             QStringLiteral("Les droites d'équations 2x + y = 5 et 3x − 2y = 4 sont tracées, "
                            "avec celles des lignes écrites sur la page."));

    ModalCatcher catcher;
    // A wrong line: no item, the line kept, the reason in the panel, no box.
    TypeLine(line, QStringLiteral("y = 5 + 2x"));
    QCOMPARE(lines->count(), 0);
    QCOMPARE(line->text(), QStringLiteral("y = 5 + 2x"));
    QCOMPARE(Panel(form),
             QStringLiteral("Vous avez fait passer «\u00a02x\u00a0» de l'autre côté du signe = "
                            "sans changer son signe. Un terme qui change de membre change de "
                            "signe."));
    // An unreadable one likewise.
    line->clear();
    TypeLine(line, QStringLiteral("y² = 5"));
    QCOMPARE(lines->count(), 0);
    QVERIFY(Panel(form).startsWith(QStringLiteral("Un carré")));
    QVERIFY(catcher.boxes().empty());

    // The hint's levels in the panel, from the side column's button.
    Child<QPushButton>(form, "indice")->click();
    QVERIFY(Panel(form).startsWith(QStringLiteral("Méthode par substitution")));

    const QStringList right = {QStringLiteral("  y = 5 − 2x "),
                               QStringLiteral("3x − 2(5 − 2x) = 4"), QStringLiteral("7x = 14"),
                               QStringLiteral("x = 2"), QStringLiteral("y = 1")};
    for (const QString& text : right) {
      line->clear();
      TypeLine(line, text);
      QVERIFY2(line->text().isEmpty(), qPrintable(Panel(form)));
    }
    QCOMPARE(lines->count(), right.size());
    QCOMPARE(lines->item(0)->text(), QStringLiteral("y = 5 − 2x"));
    QVERIFY(catcher.boxes().empty());
    // The plot is centred on the origin, not on the solution; its point
    // (pure black, as the graduations' numbers) is painted once the
    // conclusion is right, and not before, though every line of the page is
    // already drawn.
    const auto blackPixels = [plot] {
      const QImage image = plot->grab().toImage();
      int count = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == Qt::black;
      }
      return count;
    };
    const int beforeTheEnd = blackPixels();
    QVERIFY(!plot->accessibleDescription().contains(QStringLiteral("(2")));
    // The conclusion by the button: "Bravo !" and the exercise over.
    line->setText(QStringLiteral("S = {(2 ; 1)}"));
    Child<QPushButton>(form, "validerLigne")->click();
    QCOMPARE(catcher.single().text, QStringLiteral("Bravo !"));
    QCOMPARE(catcher.single().title, QStringLiteral("Duvara"));
    QCOMPARE(lines->count(), right.size() + 1);
    QVERIFY(blackPixels() > beforeTheEnd + 20);
    QCOMPARE(plot->accessibleDescription(),
             QStringLiteral("Les droites d'équations 2x + y = 5 et 3x − 2y = 4 se coupent au "
                            "point (2\u00a0; 1)."));

    // Back to the guided screen, as it was.
    Action(form, "actionGuide")->trigger();
    QVERIFY(!cahier->isVisible());
    QCOMPARE(GuidedScreen(form), guided);
    QVERIFY(Action(form, "actionNiveau3")->isChecked());
    QVERIFY(welcome->isVisible());
  }

  // Opened from the command line, before the window is on the screen, the
  // page covers the same controls as when opened later; F3 reads the page,
  // F4 goes to its box, and after "Bravo !" the focus is on a control in
  // view that starts the next exercise.
  void OpenedBeforeTheWindowIsShownReadAndFinished() {
    QStringList later;
    {
      Tfm form(TestDialogs());
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      Action(form, "actionCahier")->trigger();
      later = TabChain(form);
    }
    Tfm form(TestDialogs());
    QString refusal;
    QVERIFY(cahier::OpenNotebookOn(form, QStringLiteral("2x + y = 5"),
                                   QStringLiteral("3x − 2y = 4"), &refusal));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QStringList chain = TabChain(form);
    QCOMPARE(chain, later);
    for (QWidget* covered :
         {static_cast<QWidget*>(form.Button1), static_cast<QWidget*>(form.Button8),
          static_cast<QWidget*>(form.Button11)}) {
      QVERIFY2(!covered->isVisible(), qPrintable(covered->objectName()));
    }
    QVERIFY(cahier::NotebookShown(form));
    // The keys go to the page's box from the start, not to a control under it.
    auto* line = Child<QLineEdit>(form, "ligneCahier");
    QTRY_COMPARE(form.focusWidget(), line);

    // The panel says what to do, and each line taken says which it is.
    QCOMPARE(Panel(form), QStringLiteral("Écrivez la solution ligne par ligne dans la case du bas, "
                                         "et validez chaque ligne par Entrée."));
    ModalCatcher catcher;
    TypeLine(line, QStringLiteral("y = 5 − 2x"));
    QCOMPARE(Panel(form), QStringLiteral("Juste\u00a0: ligne 1, «\u00a0y = 5 − 2x\u00a0»."));
    TypeLine(line, QStringLiteral("3x − 2(5 + 2x) = 4"));
    Child<QPushButton>(form, "indice")->setFocus();
    Action(form, "actionRelireExercice")->trigger();
    QCOMPARE(Announced(form),
             QStringLiteral("Système\u00a0: 2 x plus y égale 5, et 3 x moins 2 y égale 4. Ligne "
                            "1\u00a0: y égale 5 moins 2 x, juste. Dans la case, la ligne "
                            "refusée\u00a0: 3 x moins 2 parenthèse 5 plus 2 x fin de parenthèse "
                            "égale 4."));
    Action(form, "actionAllerReponse")->trigger();
    QCOMPARE(form.focusWidget(), line);

    for (const char* text : {"3x − 2(5 − 2x) = 4", "7x = 14", "x = 2", "y = 1", "S = {(2 ; 1)}"}) {
      line->clear();
      TypeLine(line, QString::fromUtf8(text));
    }
    QCOMPARE(catcher.single().text, QStringLiteral("Bravo !"));
    // Then the plot, in words, as the guided window says it.
    QTRY_COMPARE(Announced(form), Child<QWidget>(form, "grapheCahier")->accessibleDescription());
    auto* next = Child<QPushButton>(form, "suivantCahier");
    QVERIFY(next->isVisible());
    QCOMPARE(form.focusWidget(), next);
    Action(form, "actionRelireExercice")->trigger();
    QVERIFY2(Announced(form).endsWith(QStringLiteral(
                 "Ligne 6\u00a0: S égale { parenthèse 2 point-virgule 1 fin de "
                 "parenthèse }, juste. L'exercice est terminé. Exercice suivant\u00a0: "
                 "Ctrl+N.")),
             qPrintable(Announced(form)));
    Action(form, "actionAllerReponse")->trigger();
    QCOMPARE(Announced(form), QStringLiteral("Aucune réponse n'est attendue."));
    QTest::keyClick(next, Qt::Key_Space);
    QVERIFY(!next->isVisible());
    QCOMPARE(Child<QListWidget>(form, "lignesCahier")->count(), 0);
    QVERIFY(line->isEnabled());
    // The next page is typed at once: the focus is in its box.
    QCOMPARE(form.focusWidget(), line);
  }

  void TypedSystemsOfTheWholeChapter() {
    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Action(form, "actionCahier")->trigger();
    QVERIFY(Child<QWidget>(form, "cahier")->isVisible());
    // "Saisir un système…" in the notebook: a refusal keeps the dialog open
    // with its reason; a system with a fractional solution is taken.
    QString refused;
    bool closed = false;
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll->stop();
      auto* first = dialog->findChild<QLineEdit*>(QStringLiteral("saisie1"));
      auto* second = dialog->findChild<QLineEdit*>(QStringLiteral("saisie2"));
      auto* error = dialog->findChild<QLabel*>(QStringLiteral("saisieErreur"));
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      first->setText(QStringLiteral("xy = 1"));
      second->setText(QStringLiteral("x + y = 2"));
      buttons->button(QDialogButtonBox::Ok)->click();
      refused = error->text();
      first->setText(QStringLiteral("3x − 2y = 7"));
      second->setText(QStringLiteral("3x + 5y = -9"));
      buttons->button(QDialogButtonBox::Ok)->click();
      closed = !dialog->isVisible();
      if (!closed) dialog->reject();
    });
    poll->start(10);
    Action(form, "actionSaisir")->trigger();
    QVERIFY(refused.startsWith(QStringLiteral("Première équation\u00a0: un produit d'inconnues")));
    QVERIFY(closed);
    // Written as a system: one brace before both equations, not one on each line.
    const QString shown = Child<QLabel>(form, "systemeCahier")->text();
    QVERIFY(shown.contains(QStringLiteral("3x − 2y = 7")));
    QVERIFY(shown.contains(QStringLiteral("3x + 5y = -9")));
    QCOMPARE(shown.count(QLatin1Char('{')), 1);
    QVERIFY(Child<QWidget>(form, "grapheCahier")
                ->accessibleDescription()
                .endsWith(QStringLiteral("sur la page.")));

    // A textbook form and a system with no solution, from the command line's way in.
    QString refusal;
    QVERIFY(cahier::OpenNotebookOn(form, QStringLiteral("x/2 + y = 3"),
                                   QStringLiteral("0,5x − y = 1"), &refusal));
    QVERIFY(cahier::OpenNotebookOn(form, QStringLiteral("2x + 4y = 6"),
                                   QStringLiteral("x + 2y = 5"), &refusal));
    auto* plot = Child<QWidget>(form, "grapheCahier");
    QVERIFY(!plot->accessibleDescription().contains(QStringLiteral("parallèles")));
    ModalCatcher catcher;
    TypeLine(Child<QLineEdit>(form, "ligneCahier"), QStringLiteral("2x + 4y = 10"));
    TypeLine(Child<QLineEdit>(form, "ligneCahier"), QStringLiteral("0 = −4"));
    TypeLine(Child<QLineEdit>(form, "ligneCahier"), QStringLiteral("pas de solution"));
    QCOMPARE(catcher.single().text, QStringLiteral("Bravo !"));
    QCOMPARE(plot->accessibleDescription(),
             QStringLiteral("Les droites d'équations 2x + 4y = 6 et x + 2y = 5 sont parallèles."));
  }

  // "Adapté à l'élève" in the notebook draws for the notebook's weakest
  // skill: a pupil whose first reductions were wrong on three pages, every
  // other line right, gets systems with fractional solutions.
  void AdaptedDrawsForTheNotebooksWeakestSkill() {
    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    pupils::PupilStore& store = *form.pupilStore();
    for (int page = 0; page < 3; ++page) {
      store.Start("x + y = 1 ; x − y = 2");
      for (int i = 0; i < mastery::kNotebookSkillCount; ++i) {
        const auto skill = static_cast<mastery::NotebookSkill>(i);
        const bool reduce = skill == mastery::NotebookSkill::Reduce;
        store.Answer(mastery::NotebookRowKey(skill),
                     reduce ? storage::Verdict::Mistake : storage::Verdict::Accepted,
                     reduce ? "fraction-addition" : "juste", QStringLiteral("…"));
      }
      store.Bravo();
    }
    Action(form, "actionNiveauAdapte")->trigger();
    Action(form, "actionCahier")->trigger();
    for (int drawn = 0; drawn < 12; ++drawn) {
      if (drawn > 0) Action(form, "actionNouveau")->trigger();
      const storage::Event& start = store.Events().back();
      QCOMPARE(start.kind, storage::EventKind::Start);
      QCOMPARE(start.diagnosis, std::string(storage::kDrawnSecondeForPupil));
      const std::size_t separator = start.system.find(" ; ");
      const auto page = notebook::Page::FromText(start.system.substr(0, separator),
                                                 start.system.substr(separator + 3), nullptr);
      QVERIFY2(page, start.system.c_str());
      const notebook::Solution& s = page->solution();
      QVERIFY2(s.kind == notebook::SolutionKind::One && (s.x.get_den() != 1 || s.y.get_den() != 1),
               start.system.c_str());
    }
  }

  void ReadingThePlotThenCheckingIt() {
    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QString refusal;
    QVERIFY(!cahier::OpenReadingOn(form, QStringLiteral("2x + 4y = 6"),
                                   QStringLiteral("x + 2y = 5"), &refusal));
    QCOMPARE(refusal, QStringLiteral(
                          "La lecture graphique demande deux droites qui se coupent en un point."));
    QVERIFY(cahier::OpenReadingOn(form, QStringLiteral("2x + y = 5"), QStringLiteral("3x − 2y = 4"),
                                  &refusal));
    auto* line = Child<QLineEdit>(form, "ligneCahier");
    auto* lines = Child<QListWidget>(form, "lignesCahier");
    // Each click on the hint button goes one level further.
    QStringList hints;
    for (int level = 1; level <= 3; ++level) {
      Child<QPushButton>(form, "indice")->click();
      hints << Panel(form);
    }
    QVERIFY(hints[0].startsWith(QStringLiteral("Un point se lit")));
    QVERIFY(hints[1].startsWith(QStringLiteral("Ici, les droites se coupent")));
    QVERIFY(hints[2].startsWith(QStringLiteral("Pour vous assurer du couple lu")));
    // The equations are not shown until the couple is read.
    QVERIFY(!Child<QLabel>(form, "systemeCahier")->text().contains(QStringLiteral("2x + y = 5")));
    ModalCatcher catcher;
    TypeLine(line, QStringLiteral("(1 ; 2)"));
    QCOMPARE(lines->count(), 0);
    QVERIFY(Panel(form).startsWith(QStringLiteral("Ce point n'est pas sur les deux droites")));
    for (const QString& text : {QStringLiteral("(2 ; 1)"), QStringLiteral("2 × 2 + 1 = 5")}) {
      line->clear();
      TypeLine(line, text);
      QVERIFY2(line->text().isEmpty(), qPrintable(Panel(form)));
    }
    QVERIFY(Child<QLabel>(form, "systemeCahier")->text().contains(QStringLiteral("2x + y = 5")));
    QVERIFY(catcher.boxes().empty());
    TypeLine(line, QStringLiteral("3 × 2 − 2 × 1 = 4"));
    QCOMPARE(catcher.single().text, QStringLiteral("Bravo !"));
    QCOMPARE(lines->count(), 3);

    // In the history as a page is: the three hints asked, the couple read
    // feeding concluding, its checks by computation calculating; nothing
    // after the "Bravo !".
    Child<QPushButton>(form, "indice")->click();
    QCOMPARE(History(form),
             (QStringList{
                 QStringLiteral("start lecture-graphique 2x + y = 5 ; 3x − 2y = 4"),
                 QStringLiteral("hint cahier-conclude"),
                 QStringLiteral("hint cahier-conclude"),
                 QStringLiteral("hint cahier-conclude"),
                 QStringLiteral("answer cahier-conclude mistake lecture-graphique (1 ; 2)"),
                 QStringLiteral("answer cahier-conclude accepted juste (2 ; 1)"),
                 QStringLiteral("answer cahier-reduce accepted juste 2 × 2 + 1 = 5"),
                 QStringLiteral("answer cahier-reduce accepted conclusion 3 × 2 − 2 × 1 = 4"),
                 QStringLiteral("bravo"),
             }));
    const mastery::NotebookMastery traced = mastery::TraceNotebook(form.pupilStore()->Events());
    const mastery::NotebookMastery fresh;
    QVERIFY(traced.Of(mastery::NotebookSkill::Conclude) <
            fresh.Of(mastery::NotebookSkill::Conclude));
    QVERIFY(traced.Of(mastery::NotebookSkill::Reduce) > fresh.Of(mastery::NotebookSkill::Reduce));
    const exercise::SessionRecord& record = form.sessionRecord();
    QCOMPARE(record.Started(), 1);
    QCOMPARE(record.Finished(), 1);
    QCOMPARE(record.TotalMistakes(), 1);
    // Named in the Bilan for what it is, not as a system the teacher typed.
    QCOMPARE(exercise::LevelText(record.Exercises().front()), std::string("Lecture graphique"));
  }

  void MethodsAndLevelAreExclusiveAndRemembered() {
    {
      Tfm form(TestDialogs());
      const char* const methods[] = {"actionMethodeLibre", "actionMethodeSubstitution",
                                     "actionMethodeCombinaison", "actionMethodeComparaison"};
      for (const char* name : methods) {
        QVERIFY2(Action(form, name) && Action(form, name)->isCheckable(), name);
        QVERIFY(Action(form, name)->actionGroup()->isExclusive());
      }
      QVERIFY(Action(form, "actionMethodeLibre")->isChecked());
      Action(form, "actionMethodeCombinaison")->trigger();
      QVERIFY(!Action(form, "actionMethodeLibre")->isChecked());
      QCOMPARE(Action(form, "actionNiveauSeconde")->actionGroup(),
               Action(form, "actionNiveau1")->actionGroup());
      Action(form, "actionNiveauSeconde")->trigger();
      QVERIFY(Child<QWidget>(form, "cahier")->isVisibleTo(&form));
      QVERIFY(!Action(form, "actionNiveau3")->isChecked());
      QCOMPARE(form.niveauCourant->text(), QStringLiteral("Seconde\u00a0: tous les systèmes"));
      QCOMPARE(form.niveauCourant->accessibleDescription(),
               Action(form, "actionNiveauSeconde")->toolTip());
      // A sheet asked for from here is of the chapter's systems too.
      Action(form, "actionFiche")->trigger();
      auto* sheetLevel = form.findChild<QComboBox*>(QStringLiteral("ficheNiveau"));
      QVERIFY(sheetLevel);
      QCOMPARE(sheetLevel->currentText(), QStringLiteral("Seconde\u00a0: tous les systèmes"));
      sheetLevel->window()->close();
      // The Bilan names the page drawn so, with its system as the page writes it.
      const exercise::ExerciseRecord& page = form.sessionRecord().Exercises().back();
      QCOMPARE(exercise::LevelText(page), std::string("Seconde\u00a0: tous les systèmes"));
      const QStringList written =
          QString::fromStdString(exercise::SystemText(page)).split(QStringLiteral(" ; "));
      QCOMPARE(written.size(), 2);
      for (const QString& equation : written) {
        QVERIFY2(Child<QLabel>(form, "systemeCahier")->text().contains(equation.toHtmlEscaped()),
                 qPrintable(equation));
      }
    }
    {
      // Both kept for the next run; the guided screen has its own level.
      Tfm again(TestDialogs());
      QVERIFY(Action(again, "actionMethodeCombinaison")->isChecked());
      QVERIFY(Action(again, "actionNiveauSeconde")->isChecked());
      QCOMPARE(again.niveauCourant->text(), QStringLiteral("Seconde\u00a0: tous les systèmes"));
      Action(again, "actionCahier")->trigger();
      Action(again, "actionGuide")->trigger();
      QVERIFY(Action(again, "actionNiveau3")->isChecked());
      QCOMPARE(again.niveauCourant->text(), QStringLiteral("Niveau 3 — confirmé"));
      // A guided level chosen in the menu is then the one kept.
      Action(again, "actionNiveau2")->trigger();
    }
    Tfm last(TestDialogs());
    QVERIFY(!Action(last, "actionNiveauSeconde")->isChecked());
    QVERIFY(Action(last, "actionNiveau2")->isChecked());
  }

 private:
  std::unique_ptr<QTemporaryDir> data_;
};

QTEST_MAIN(NotebookWindowTest)
#include "notebook_window_test.moc"
