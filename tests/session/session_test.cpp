// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The session as any way of working drives it: the writing policy judged by
// the model, the hint ladder, the teacher's modes kept from run to run.
#include <QSettings>
#include <QTest>

#include "exercise/conversion.h"
#include "exercise/system_reader.h"
#include "session/session.h"

using exercise::Row;
using session::Writing;

Q_DECLARE_METATYPE(Writing)

namespace {

// 3x+5y=-9, 6x-7y=33: the first equation times 2 cancels x.
void BeginWorkedExample(session::Session& s) {
  s.Begin(*exercise::ReadSystem("3x+5y=-9", "6x-7y=33").exercise, true);
}

}  // namespace

class SessionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QSettings(QStringLiteral("Duvara"), QStringLiteral("Duvara")).clear(); }

  void theWritingPolicyIsTheModels_data() {
    QTest::addColumn<Writing>("writing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("written");
    QTest::newRow("exact, as written") << Writing::Exact << "6x+10y=-18" << true << "";
    QTest::newRow("exact, spaces") << Writing::Exact << "6x + 10y = -18" << false << "";
    QTest::newRow("equivalent, spaces")
        << Writing::Equivalent << "6x + 10y = -18" << true << "6x+10y=-18";
    QTest::newRow("equivalent, a mistake") << Writing::Equivalent << "6x+10y=18" << false << "";
  }

  void theWritingPolicyIsTheModels() {
    QFETCH(Writing, writing);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, written);
    session::Session s;
    s.settings().SetWriting(writing);
    BeginWorkedExample(s);
    QVERIFY(s.SubmitMultipliers(std::string("2"), std::nullopt).accepted());
    QCOMPARE(s.progress().row(), Row::FirstEquation);
    const exercise::Verdict judged = s.Submit(Row::FirstEquation, {typed.toStdString()});
    QCOMPARE(judged.accepted(), accepted);
    QCOMPARE(s.progress().row(), accepted ? Row::SecondEquation : Row::FirstEquation);
    if (written.isEmpty()) {
      QVERIFY(judged.usual.empty());
    } else {
      QCOMPARE(judged.written, std::vector<std::string>{written.toStdString()});
      QCOMPARE(judged.usual, std::vector<std::string>{written.toStdString()});
      QCOMPARE(
          QString::fromStdString(judged.remark),
          QStringLiteral("Juste. On l'écrit d'habitude\u00a0: «\u00a0%1\u00a0».").arg(written));
    }
  }

  void multipliersInTheirUsualWritingOnlyUnderTheEquivalentPolicy() {
    session::Session s;
    BeginWorkedExample(s);
    QVERIFY_THROWS_EXCEPTION(exercise::ConversionError,
                             s.SubmitMultipliers(std::string("2 "), std::nullopt));
    s.settings().SetWriting(Writing::Equivalent);
    BeginWorkedExample(s);
    const exercise::Verdict judged = s.SubmitMultipliers(std::string("2 "), std::nullopt);
    QVERIFY(judged.accepted());
    QCOMPARE(judged.written, (std::vector<std::string>{"2", ""}));
    QCOMPARE(judged.remark, std::string("Juste. On l'écrit d'habitude\u00a0: «\u00a02\u00a0»."));
    // Not an integer however written: the conversion's own error.
    BeginWorkedExample(s);
    QVERIFY_THROWS_EXCEPTION(exercise::ConversionError,
                             s.SubmitMultipliers(std::string("deux"), std::nullopt));
  }

  void theHintLadderClimbsPerRowAndStartsAgainWithTheExercise() {
    session::Session s;
    BeginWorkedExample(s);
    QCOMPARE(s.NextHint(Row::Multipliers), 1);
    QCOMPARE(s.NextHint(Row::Multipliers), 2);
    QCOMPARE(s.NextHint(Row::Multipliers), 3);
    QCOMPARE(s.NextHint(Row::Multipliers), 3);
    QCOMPARE(s.NextHint(Row::FirstEquation), 1);
    exercise::Diagnosis said;
    said.saysFinalResult = true;
    s.Tell(said);
    QVERIFY(s.told().finalResult);
    QVERIFY(s.Finish());
    QVERIFY(!s.Finish());
    BeginWorkedExample(s);
    QCOMPARE(s.NextHint(Row::FirstEquation), 1);
    QVERIFY(!s.told().finalResult);
    QVERIFY(!s.finished());
  }

  void theModesAreRememberedAndALevelForThisRunOnlyIsNot() {
    {
      session::Settings modes;
      QCOMPARE(modes.level(), exercise::kDefaultLevel);
      QVERIFY(!modes.adapted());
      modes.SetWriting(Writing::Equivalent);
      modes.SetAskPupil(true);
      modes.SetLevel(exercise::Level::One);
      modes.SetAdapted(true);
      // The command line's level: this run draws at it, the next is adapted.
      modes.SetLevel(exercise::Level::Two, false);
      QVERIFY(!modes.adapted());
    }
    session::Settings next;
    QCOMPARE(next.writing(), Writing::Equivalent);
    QVERIFY(next.askPupil());
    QVERIFY(next.adapted());
    QCOMPARE(next.level(), exercise::Level::One);
  }
};

QTEST_GUILESS_MAIN(SessionTest)
#include "session_test.moc"
