// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What the window records of an exercise, read from the session's events:
// nothing after "Bravo !", a refusal before its box closes, and one pupil's
// exercise never continued by the next pupil.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <set>

#include "jeu/jeu.h"
#include "pupils/pupil_store.h"
#include "storage/pupil_name.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/quiet.h"
#include "support/scene.h"

using Step = Pupil::Step;
using storage::EventKind;

Q_DECLARE_METATYPE(Step)

namespace {

int Count(const Tfm& form, EventKind kind) {
  int count = 0;
  for (const storage::Event& event : form.sessionEvents()) count += event.kind == kind ? 1 : 0;
  return count;
}

}  // namespace

class OneHistoryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }

  void init() { QSettings(QStringLiteral("Duvara"), QStringLiteral("Duvara")).clear(); }

  void afterBravoNothingTypedOrClickedIsRecorded() {
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    QVERIFY2(scene.Reach(Step::Done), qPrintable(scene.error()));
    const std::size_t events = form.sessionEvents().size();
    QCOMPARE(Count(form, EventKind::Bravo), 1);
    // Return now starts the next exercise.
    QTRY_COMPARE(QApplication::focusWidget(), form.Button1);
    {
      ModalCatcher catcher;
      // The couple checked again shows "Bravo !" again, and is no event.
      form.Button6->click();
      QCOMPARE(catcher.single().text, QStringLiteral("Bravo !"));
      catcher.clear();
      // Return in the couple's edit, a wrong couple, a hint.
      form.couple->setFocus();
      QTest::keyClick(form.couple, Qt::Key_Return);
      drive::Type(form.couple, QStringLiteral("(-3;2)"));
      QTest::keyClick(form.couple, Qt::Key_Return);
      QCOMPARE(catcher.boxes().size(), std::size_t{2});
      QTest::mouseClick(form.findChild<QPushButton*>("indice"), Qt::LeftButton);
    }
    QCOMPARE(form.sessionEvents().size(), events);
    QCOMPARE(form.pupilStore()->Events().size(), events);
    QCOMPARE(form.sessionRecord().Finished(), 1);
    QCOMPARE(form.sessionRecord().TotalRefusals(), 0);
    QCOMPARE(form.sessionRecord().TotalHints(), 0);

    // Return on the focused "Nouveau système": the next exercise, recorded.
    scene.source.DrawFrom(nullptr);
    form.Button1->setFocus();
    QTest::keyClick(form.Button1, Qt::Key_Return);
    QCOMPARE(Count(form, EventKind::Start), 2);
    QCOMPARE(form.sessionRecord().Started(), 2);
  }

  void aRefusalIsRecordedWhileItsBoxIsOpen_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("typed");
    QTest::newRow("multiplier not a number") << Step::Multipliers << QStringLiteral("deux");
    QTest::newRow("column") << Step::Column << QStringLiteral("9");
    QTest::newRow("couple") << Step::Couple << QStringLiteral("(-3;2)");
  }

  void aRefusalIsRecordedWhileItsBoxIsOpen() {
    QFETCH(Step, step);
    QFETCH(QString, typed);
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    QVERIFY2(scene.Reach(step), qPrintable(scene.error()));
    int boxes = 0;
    int answersWhileOpen = -1;
    const int before = Count(form, EventKind::Answer);
    {
      const BoxAnswer counting([&](QMessageBox&) {
        ++boxes;
        answersWhileOpen = Count(form, EventKind::Answer);
      });
      switch (step) {
        case Step::Multipliers:
          form.M1->setChecked(true);
          drive::Type(form.co1, typed);
          form.Button2->click();
          break;
        case Step::Column:
          drive::Type(form.fe1, typed);
          form.Button3->click();
          break;
        default:
          drive::Type(form.couple, typed);
          form.Button6->click();
          break;
      }
    }
    QCOMPARE(boxes, 1);
    QCOMPARE(answersWhileOpen, before + 1);
    QCOMPARE(form.sessionEvents().back().verdict, storage::Verdict::Mistake);
    // The panel still explains it once the box is closed.
    QVERIFY(!form.findChild<QLabel*>("conseil")->text().isEmpty());
  }

  void anotherPupilStartsAfresh_data() {
    QTest::addColumn<Step>("leftAt");
    QTest::newRow("in the middle") << Step::Column;
    QTest::newRow("after Bravo") << Step::Done;
  }

  void anotherPupilStartsAfresh() {
    QFETCH(Step, leftAt);
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    QVERIFY(form.SetPupil(QStringLiteral("Inès")));
    QVERIFY2(scene.Reach(leftAt), qPrintable(scene.error()));
    {
      ModalCatcher catcher;
      drive::Type(form.fe1, QStringLiteral("9"));
      form.Button3->click();
    }
    const std::string firstExercise = form.sessionEvents().front().exerciseId;
    scene.source.DrawFrom(nullptr);
    QVERIFY(form.SetPupil(QStringLiteral("Lucas")));

    // Nothing of Inès's exercise is left on the screen.
    QCOMPARE(form.progress().row(), exercise::Row::Multipliers);
    QVERIFY(form.fe1->isHidden());
    QVERIFY(form.couple->isHidden());
    QVERIFY(form.findChild<QWidget*>("graphe")->isHidden());
    QVERIFY(form.findChild<QLabel*>("conseil")->text().isEmpty());
    const storage::Event& start = form.sessionEvents().back();
    QCOMPARE(start.kind, EventKind::Start);
    QVERIFY(start.exerciseId != firstExercise);
    QCOMPARE(start.pupilKey, storage::PupilKey(QStringLiteral("Lucas")).toStdString());

    // Lucas's work is his exercise's: each exercise has one pupil.
    QVERIFY2(scene.pupil.ReadShownSystem(), qPrintable(scene.pupil.error()));
    QVERIFY2(scene.pupil.Decide({}), qPrintable(scene.pupil.error()));
    QVERIFY2(scene.pupil.Finish(), qPrintable(scene.pupil.error()));
    std::map<std::string, std::set<std::string>> pupilsOf;
    for (const storage::Event& event : form.sessionEvents()) {
      pupilsOf[event.exerciseId].insert(event.pupilKey);
    }
    QCOMPARE(pupilsOf.size(), std::size_t{2});
    for (const auto& exercise : pupilsOf) QCOMPARE(exercise.second.size(), std::size_t{1});
    QCOMPARE(form.sessionRecord().Started(), 2);
    QCOMPARE(form.sessionRecord().Finished(), leftAt == Step::Done ? 2 : 1);
    // "Mes progrès" of Lucas: one started, one finished.
    int started = 0, finished = 0;
    for (const storage::Event& event : form.pupilStore()->Events()) {
      started += event.kind == EventKind::Start ? 1 : 0;
      finished += event.kind == EventKind::Bravo ? 1 : 0;
    }
    QCOMPARE(started, 1);
    QCOMPARE(finished, 1);
  }
};

QTEST_MAIN(OneHistoryTest)
#include "one_history_test.moc"
