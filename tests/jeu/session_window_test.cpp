// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The record of the session as the window feeds it while a pupil works, and
// the two commands that open the worksheet dialog and the record's window.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "jeu/jeu.h"
#include "records/record_window.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "support/scripted_random.h"

using exercise::Row;
using Step = Pupil::Step;

namespace {

// Takes the row's enum value as the index into the counts, so the record must keep its rows in the
// enum's order.
int Refusals(Tfm& form, Row row) {
  return form.sessionRecord().RefusalsByRow()[static_cast<int>(row)];
}

}  // namespace

// QTest keeps column values as Qt metatypes, so both types are declared to it for addColumn and
// QFETCH. The macro belongs at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Row)

class SessionWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }

  // Pairs the step the pupil is stopped at with the row that must be charged. The test's switch
  // sends a step it does not name to the couple's box, so a new step here needs its own case
  // there.
  void aWrongAnswerIsCountedAtItsRow_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<Row>("row");
    QTest::newRow("multipliers") << Step::Multipliers << Row::Multipliers;
    QTest::newRow("first equation") << Step::FirstEquation << Row::FirstEquation;
    QTest::newRow("operation") << Step::Operation << Row::Operation;
    QTest::newRow("column") << Step::Column << Row::Column;
    QTest::newRow("division") << Step::Division << Row::Division;
    QTest::newRow("transpose") << Step::Transpose << Row::Transpose;
    QTest::newRow("couple") << Step::Couple << Row::Couple;
  }

  // Brings the worked example to the step, gives one wrong answer there, then reads the form's
  // record to see which row was charged.
  void aWrongAnswerIsCountedAtItsRow() {
    QFETCH(Step, step);
    QFETCH(Row, row);
    Scene scene = WorkedExample();
    QVERIFY2(scene.Reach(step), qPrintable(scene.error()));
    Tfm& form = scene.form;
    {
      // The catcher lives only as long as this block, so its boxes have to be checked before the
      // closing brace.
      ModalCatcher catcher;
      switch (step) {
        case Step::Multipliers:
          form.Button2->click();  // neither equation multiplied: nothing cancels
          break;
        case Step::FirstEquation:
          // The worked system is 3x+5y=-9 and 6x-7y=33. Doubling the first gives 6x+10y=-18, and
          // subtracting the second leaves 17y=-51. The answer typed here is the first equation
          // left undoubled.
          drive::Type(form.rep, QStringLiteral("3x+5y=-9"));
          form.Button4->click();
          break;
        case Step::Operation:
          drive::ClickItem(form.RG1, 1);  // adding cancels nothing here
          break;
        case Step::Column:
          // 12 is what adding 6x and 6x would give; the subtraction gives 0. The same answer is
          // validated twice, and both refusals must count.
          drive::Type(form.fe1, QStringLiteral("12"));
          form.Button3->click();
          form.Button3->click();
          break;
        case Step::Division:
          // The right division is -51:17; here its terms are swapped.
          drive::Type(form.fe4, QStringLiteral("17:-51"));
          form.Button5->click();
          break;
        case Step::Transpose:
          // With y=-3 the first equation reads 3x-15=-9, so the term that changes side is +15.
          // Leaving out the sign is a refusal too.
          drive::Type(form.fe6, QStringLiteral("15"));
          form.Button6->click();
          break;
        default:
          drive::Type(form.couple, QStringLiteral("(-3;2)"));
          form.Button6->click();
          break;
      }
      QVERIFY(!catcher.boxes().empty());
    }
    const exercise::SessionRecord& record = form.sessionRecord();
    QCOMPARE(record.Started(), 1);
    QCOMPARE(record.Finished(), 0);
    QCOMPARE(record.TotalRefusals(), step == Step::Column ? 2 : 1);
    // Equality with the total shows that no other row was charged.
    QCOMPARE(Refusals(form, row), record.TotalRefusals());
    // QCOMPARE wants the same type on both sides, hence the explicit std::int16_t.
    QCOMPARE(record.Exercises().front().system.a1, std::int16_t{3});
  }

  void aPupilsExercisesAreRecordedToBravo() {
    Scene scene = WorkedExample();
    Tfm& form = scene.form;
    QVERIFY2(scene.Reach(Step::Column), qPrintable(scene.error()));
    {
      ModalCatcher catcher;
      drive::Type(form.fe1, QStringLiteral("0"));
      drive::Type(form.fe2, QStringLiteral("17"));  // the sign forgotten
      form.Button3->click();
    }
    // Two hints asked on the column before the pupil goes on.
    QTest::mouseClick(form.findChild<QPushButton*>("indice"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QPushButton*>("indice"), Qt::LeftButton);
    const exercise::StepRecord& refused =
        form.sessionRecord().Exercises().back().steps[static_cast<std::size_t>(Row::Column)];
    QCOMPARE(refused.diagnoses.size(), std::size_t{1});
    const std::string diagnosed = refused.diagnoses.front();
    QVERIFY2(scene.pupil.Finish(Step::Column), qPrintable(scene.pupil.error()));
    {
      // "Bravo !" again changes nothing, nor a wrong couple typed after it:
      // the exercise is finished.
      ModalCatcher catcher;
      form.Button6->click();
      QCOMPARE(catcher.single().text, QStringLiteral("Bravo !"));
      catcher.clear();
      drive::Type(form.couple, QStringLiteral("(-3;2)"));
      form.Button6->click();
      QCOMPARE(catcher.single().text,
               QStringLiteral("Votre conclusion n'est pas correctement présentée"));
    }
    QCOMPARE(Refusals(form, Row::Couple), 0);
    const exercise::SessionRecord& record = form.sessionRecord();
    QCOMPARE(record.Started(), 1);
    QCOMPARE(record.Finished(), 1);
    QCOMPARE(Refusals(form, Row::Column), 1);
    const exercise::ExerciseRecord& first = record.Exercises().front();
    // The record names the mistake as the panel diagnosed it, and counts the hints.
    const auto& column = first.steps[static_cast<std::size_t>(Row::Column)];
    QCOMPARE(column.diagnoses, std::vector<std::string>{diagnosed});
    QVERIFY(!diagnosed.empty());
    QCOMPARE(column.hints, 2);
    QCOMPARE(record.TotalHints(), 2);
    QVERIFY(first.bravo);
    QVERIFY(first.endMs.has_value());
    QVERIFY(*first.endMs >= first.startMs);
    QCOMPARE(exercise::LevelText(first.level), QStringLiteral("Niveau 3 — confirmé").toStdString());

    // A second exercise, left unfinished.
    scene.source.DrawFrom(nullptr);
    form.Button1->click();
    QCOMPARE(record.Started(), 2);
    QCOMPARE(record.Finished(), 1);
    QVERIFY(!record.Exercises().back().endMs.has_value());

    // The record's window shows both, and follows the pupil while open.
    form.OpenSessionRecord();
    records::SessionRecordWindow* window = form.sessionRecordWindow();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(window->findChild<QTableWidget*>("bilanTableau")->rowCount(), 2);
    form.Button1->click();
    QCOMPARE(window->findChild<QTableWidget*>("bilanTableau")->rowCount(), 3);
    // Opening it again brings the same window forward.
    form.OpenSessionRecord();
    QCOMPARE(form.findChildren<records::SessionRecordWindow*>().size(), qsizetype(1));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(form.sessionRecordWindow() == nullptr);  // closed and deleted
  }

  // The flag says which count the refusal belongs to: true when only the writing is at fault, as
  // "15" for "+15", false for a wrong value such as "+16". An empty box goes with the writings.
  void aRightAnswerRefusedForItsWritingIsCountedApart_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("writing");
    QTest::addColumn<Row>("row");
    QTest::newRow("15 for +15") << Step::Transpose << "15" << true << Row::Transpose;
    QTest::newRow("a wrong term") << Step::Transpose << "+16" << false << Row::Transpose;
    QTest::newRow("an empty box") << Step::Sum << "" << true << Row::Sum;
    QTest::newRow("spaces in the couple") << Step::Couple << "(2 ; -3)" << true << Row::Couple;
    QTest::newRow("the couple swapped") << Step::Couple << "(-3;2)" << false << Row::Couple;
    QTest::newRow("a space in the division")
        << Step::Division << "-51: 17" << true << Row::Division;
  }

  void aRightAnswerRefusedForItsWritingIsCountedApart() {
    QFETCH(Step, step);
    QFETCH(QString, typed);
    QFETCH(bool, writing);
    QFETCH(Row, row);
    Scene scene = WorkedExample();
    QVERIFY2(scene.Reach(step), qPrintable(scene.error()));
    Tfm& form = scene.form;
    // Steps other than these three fall through to the couple's box, and the button below is
    // chosen in the same way; a new step in the data needs both choices looked at.
    QLineEdit* edit = step == Step::Transpose  ? form.fe6
                      : step == Step::Sum      ? form.fe7
                      : step == Step::Division ? form.fe4
                                               : form.couple;
    QPushButton* validate = step == Step::Division ? form.Button5 : form.Button6;
    {
      ModalCatcher catcher;
      drive::Type(edit, typed);
      validate->click();
      QCOMPARE(int(catcher.boxes().size()), 1);
    }
    const exercise::SessionRecord& record = form.sessionRecord();
    const int at = static_cast<int>(row);
    // A refusal goes to one count and never to both: "15" gives 1 writing and 0 mistakes, "+16"
    // gives 0 and 1, and the total is 1 either way.
    QCOMPARE(record.WritingsByRow()[at], writing ? 1 : 0);
    QCOMPARE(record.MistakesByRow()[at], writing ? 0 : 1);
    QCOMPARE(record.TotalRefusals(), 1);
  }

  void theWorksheetCommandOpensItsDialog() {
    Tfm form(TestDialogs());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.SetLevel(exercise::Level::One, false);
    form.OpenWorksheetDialog();
    auto* dialog = form.findChild<QDialog*>(QStringLiteral("ficheDialogue"));
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->findChild<QComboBox*>("ficheNiveau")->currentText(),
             QStringLiteral("Niveau 1 — premiers pas"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(form.findChild<QDialog*>(QStringLiteral("ficheDialogue")) == nullptr);
  }
};

QTEST_MAIN(SessionWindowTest)
#include "session_window_test.moc"
