// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The class view's numbers on a small class worked out by hand, and its
// exports read back by Python's csv module, not by the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include "classroom/class_database.h"
#include "classroom/class_queries.h"
#include "classroom/sender.h"
#include "history/reducers.h"
#include "support/cluster.h"
#include "support/local_file.h"

namespace {

using classtest::Cluster;
using storage::Verdict;

// Python reads the file as a French spreadsheet would (BOM, ";") and hands
// back its cells.
QJsonArray ReadByPython(const QString& path, const QString& delimiter) {
  // Runs the script in a child process and takes its cells back as JSON, one inner array per row.
  // json.dumps escapes accented letters by default, so the result doesn't depend on the encoding
  // of the child's output.
  QProcess python;
  // utf-8-sig drops the BOM before the first cell, and newline='' leaves line ends to the csv
  // module, so a quoted cell may hold one.
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import csv, json, sys\n"
                               "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                               "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))"),
                path, delimiter});
  python.waitForFinished(60000);
  // If Python is missing or the script fails, there is no output to parse and the array is empty;
  // the callers' ASSERT_EQ on the row count then reports it.
  return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

class ClassQueries : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const Cluster& cluster = Cluster::Get();
    cluster.FreshDatabase(QStringLiteral("vue_classe"));
    QString error;
    ASSERT_TRUE(classroom::Initialise(cluster.Admin(QStringLiteral("vue_classe")), &error));
    folder_ = new QTemporaryDir;
    const QString local = folder_->path() + QStringLiteral("/duvara.sqlite");
    classtest::CreateLocalFile(local);
    const QString now = QDateTime::currentDateTime()
                            .addSecs(-600)
                            .toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                            .toString(Qt::ISODate);
    // Alice: two exercises finished today, a hint before the column of the second.
    alice_ = classtest::Exercise(
        QStringLiteral("Alice"), now,
        {{"multipliers", Verdict::Accepted}, {"column", Verdict::Accepted}}, true);
    const auto second = classtest::Exercise(
        QStringLiteral("Alice"), now,
        {{"multipliers", Verdict::Accepted}, {"column", Verdict::Accepted, "", true}}, true);
    alice_.insert(alice_.end(), second.begin(), second.end());
    // Brahim: one exercise not finished, a sign error twice at the column,
    // a number written with a space (a writing slip), then right.
    brahim_ =
        classtest::Exercise(QStringLiteral("Brahim"), now,
                            {{"multipliers", Verdict::Mistake, "erreur de calcul"},
                             {"multipliers", Verdict::Accepted},
                             {"column", Verdict::Writing, "forme : espaces"},
                             {"column", Verdict::Mistake, "erreur de signe", false, "-2 ; 7 ; 1"},
                             {"column", Verdict::Mistake, "erreur de signe", false, "2 ; -7 ; 1"},
                             {"column", Verdict::Accepted, "", false, "2 ; 7 ; 1"}},
                            false);
    // Another class's pupil, never shown.
    const auto other = classtest::Exercise(
        QStringLiteral("Zoé"), now,
        {{"column", Verdict::Mistake, "erreur de signe", false, "texte de Zoé"}}, true);
    // Chloé finishes an exercise, then presses Return again and again on
    // it: a refusal, a hint, an answer and a second "Bravo !" that must not
    // count. Denis opened an exercise and answered nothing.
    chloe_ = classtest::Exercise(
        QStringLiteral("Chloé"), now,
        {{"multipliers", Verdict::Accepted}, {"column", Verdict::Accepted}}, true);
    QDateTime after = QDateTime::fromString(QString::fromStdString(chloe_.back().at), Qt::ISODate);
    const auto again = [&](storage::EventKind kind, Verdict verdict, const char* diagnosis) {
      storage::Event event = chloe_.back();
      event.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
      after = after.addSecs(1);
      event.at = after.toString(Qt::ISODateWithMs).toStdString();
      event.kind = kind;
      event.row = "sum";  // a step she never reached: a first attempt if it counted
      event.verdict = verdict;
      event.diagnosis = diagnosis;
      chloe_.push_back(event);
    };
    again(storage::EventKind::Answer, Verdict::Mistake, "erreur de signe");
    again(storage::EventKind::Hint, Verdict::Accepted, "");
    again(storage::EventKind::Answer, Verdict::Accepted, "");
    again(storage::EventKind::Bravo, Verdict::Accepted, "");
    classtest::AddEvents(local, chloe_);
    classtest::AddEvents(local, classtest::Exercise(QStringLiteral("Denis"), now, {}, false));
    Send(local, QStringLiteral("4e C"));
    classtest::AddEvents(local, alice_);
    classtest::AddEvents(local, brahim_);
    Send(local, QStringLiteral("4e B"));
    classtest::AddEvents(local, other);
    Send(local, QStringLiteral("3e A"));
    ASSERT_TRUE(classroom::Open(QStringLiteral("teacher"),
                                cluster.Admin(QStringLiteral("vue_classe")), &error));
  }
  static void TearDownTestSuite() {
    QSqlDatabase::database(QStringLiteral("teacher"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("teacher"));
    delete folder_;
  }
  static void Send(const QString& local, const QString& className) {
    classroom::SenderSettings settings;
    settings.localFile = local;
    settings.connection = Cluster::Get().Admin(QStringLiteral("vue_classe"));
    settings.className = className;
    settings.idleMs = 20;
    classroom::Sender sender(settings);
    sender.Start();
    while (classtest::CountLocal(local, false) > 0) QThread::msleep(20);
  }
  static QSqlDatabase Db() { return QSqlDatabase::database(QStringLiteral("teacher"), false); }

  static QTemporaryDir* folder_;
  static std::vector<storage::Event> alice_, brahim_, chloe_;
};

QTemporaryDir* ClassQueries::folder_ = nullptr;
std::vector<storage::Event> ClassQueries::alice_, ClassQueries::brahim_, ClassQueries::chloe_;

TEST_F(ClassQueries, CountsAndMasteryPerPupilAsWorkedOutByHand) {
  QVector<classroom::PupilLine> lines;
  QString error;
  ASSERT_TRUE(classroom::ReadClass(Db(), QStringLiteral("4e B"), &lines, &error))
      << error.toStdString();
  ASSERT_EQ(lines.size(), 2);
  const classroom::PupilLine& alice = lines[0];
  const classroom::PupilLine& brahim = lines[1];
  EXPECT_EQ(alice.name, "Alice");
  EXPECT_EQ(brahim.name, "Brahim");
  EXPECT_EQ(alice.login, "postgres");
  // today, in all, started, hints
  EXPECT_EQ((std::array<int, 4>{alice.today, alice.total, alice.started, alice.hints}),
            (std::array<int, 4>{2, 2, 2, 1}));
  // Brahim's only exercise was begun but not finished: 1 started, 0 today and 0 in all.
  EXPECT_EQ((std::array<int, 4>{brahim.today, brahim.total, brahim.started, brahim.hints}),
            (std::array<int, 4>{0, 0, 1, 0}));
  // Two first attempts at the multipliers and at the column for Alice; one
  // each for Brahim, the writing slip left out.
  const int multipliers = int(mastery::Skill::Multipliers);
  const int column = int(mastery::Skill::Column);
  EXPECT_EQ(alice.observations[multipliers], 2);
  EXPECT_EQ(alice.observations[column], 2);
  EXPECT_EQ(brahim.observations[multipliers], 1);
  // His column has four tries: a writing slip, two sign errors, then the right answer. The slip is
  // skipped, the first sign error is the observation, and the later tries add nothing, hence 1.
  EXPECT_EQ(brahim.observations[column], 1);
  // The same knowledge as the mastery library traces from all the events.
  const mastery::Mastery aliceTraced = mastery::Trace(alice_);
  const mastery::Mastery brahimTraced = mastery::Trace(brahim_);
  for (int skill = 0; skill < mastery::kSkillCount; ++skill) {
    // The loop's index is cast to a Skill, so the mastery values must be stored in the order of
    // that enum.
    EXPECT_NEAR(alice.mastery[skill], aliceTraced.Of(mastery::Skill(skill)), 1e-12) << skill;
    EXPECT_NEAR(brahim.mastery[skill], brahimTraced.Of(mastery::Skill(skill)), 1e-12) << skill;
  }
  EXPECT_GT(alice.mastery[column], brahim.mastery[column]);
}

TEST_F(ClassQueries, TheLessonsMostFrequentMistakesComeFirst) {
  QVector<classroom::Mistake> mistakes;
  QString error;
  ASSERT_TRUE(classroom::ReadMistakes(Db(), QStringLiteral("4e B"),
                                      QDateTime::currentDateTime().addSecs(-3600), 5, &mistakes,
                                      &error));
  // Brahim's three mistakes make two kinds, 2 of sign and 1 of calculation. His writing slip has a
  // diagnosis too, but is not listed.
  ASSERT_EQ(mistakes.size(), 2);
  EXPECT_EQ(mistakes[0].diagnosis, "erreur de signe");
  EXPECT_EQ(mistakes[0].count, 2);  // Zoé's, in another class, not counted
  EXPECT_EQ(mistakes[0].pupils, 1);
  EXPECT_EQ(mistakes[0].step, "column");
  EXPECT_EQ(mistakes[0].example, "Brahim");
  // Of the two wrong texts, "-2 ; 7 ; 1" came first; the accepted "2 ; 7 ; 1" came later still but
  // is no mistake.
  EXPECT_EQ(mistakes[0].typed, "2 ; -7 ; 1");  // the latest as typed
  EXPECT_EQ(mistakes[1].diagnosis, "erreur de calcul");
  EXPECT_EQ(mistakes[1].count, 1);
  EXPECT_EQ(mistakes[1].typed, "");  // sent before the text was kept
  // Nothing in the last minute before the fixture's events.
  ASSERT_TRUE(classroom::ReadMistakes(Db(), QStringLiteral("4e B"),
                                      QDateTime::currentDateTime().addSecs(60), 5, &mistakes,
                                      &error));
  // The list still held two lines from the first reading, so this also shows that ReadMistakes
  // empties it.
  EXPECT_TRUE(mistakes.isEmpty());
}

TEST_F(ClassQueries, APupilsHistoryIsHisEventsInOrder) {
  std::vector<storage::Event> events;
  QString error;
  ASSERT_TRUE(classroom::ReadPupilEvents(Db(), QStringLiteral("4e B"),
                                         QStringLiteral("postgres/brahim"), &events, &error));
  ASSERT_EQ(events.size(), brahim_.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].id, brahim_[i].id);
    EXPECT_EQ(events[i].diagnosis, brahim_[i].diagnosis);
    EXPECT_EQ(events[i].verdict, brahim_[i].verdict);
    EXPECT_EQ(events[i].answer, brahim_[i].answer);
  }
}

TEST_F(ClassQueries, ExportsOpenInASpreadsheetAndInMoodle) {
  QVector<classroom::PupilLine> pupils;
  QVector<classroom::ExerciseLine> exercises;
  QString error;
  ASSERT_TRUE(classroom::ReadClass(Db(), QStringLiteral("4e B"), &pupils, &error));
  ASSERT_TRUE(classroom::ReadExercises(Db(), QStringLiteral("4e B"), &exercises, &error));
  // A name a spreadsheet would run as a formula is written as text.
  pupils[1].name = QStringLiteral("=HYPERLINK(\"x\";\"y\")");
  QTemporaryDir dir;
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  const QByteArray pupilsCsv = classroom::PupilsCsv(pupils);
  EXPECT_TRUE(pupilsCsv.startsWith("\xEF\xBB\xBF"));
  const QJsonArray byPupil = ReadByPython(write(QStringLiteral("eleves.csv"), pupilsCsv), ";");
  ASSERT_EQ(byPupil.size(), 3);
  const QJsonArray header = byPupil[0].toArray();
  EXPECT_EQ(header[0].toString(), "Élève");
  EXPECT_EQ(header.size(), 6 + mastery::kSkillCount + 1);
  const QJsonArray alice = byPupil[1].toArray();
  EXPECT_EQ(alice[0].toString(), "Alice");
  EXPECT_EQ(alice[1].toString(), "2");
  EXPECT_EQ(alice[4].toString(), "1");
  EXPECT_EQ(alice[header.size() - 1].toString(),
            QString::number(classroom::MarkOutOf20(pupils[0].mastery), 'f', 1)
                .replace(QLatin1Char('.'), QLatin1Char(',')));
  EXPECT_EQ(byPupil[2].toArray()[0].toString(), "'=HYPERLINK(\"x\";\"y\")");

  // A system starting with "-" is a formula to a spreadsheet too.
  exercises[0].system = QStringLiteral("-3x+5y=-21 ; 6x-7y=33");
  const QJsonArray byExercise =
      ReadByPython(write(QStringLiteral("exercices.csv"), classroom::ExercisesCsv(exercises)), ";");
  ASSERT_EQ(byExercise.size(), 4);  // header, Alice's two, Brahim's one
  int finished = 0, refused = 0;
  for (int i = 1; i < byExercise.size(); ++i) {
    const QJsonArray row = byExercise[i].toArray();
    EXPECT_EQ(row[2].toString(), i == 1 ? "'-3x+5y=-21 ; 6x-7y=33" : "3x-2y=7 ; 5x+3y=-1");
    finished += row[6].toString() == QLatin1String("oui");
    refused += row[4].toString().toInt();
  }
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(refused, 3);

  const QJsonArray moodle =
      ReadByPython(write(QStringLiteral("moodle.csv"), classroom::MoodleCsv(pupils)), ",");
  ASSERT_EQ(moodle.size(), 3);
  EXPECT_EQ(moodle[0].toArray()[0].toString(), "Identifiant");
  // Two pupils under one account: each line its own identifier.
  EXPECT_EQ(moodle[1].toArray()[0].toString(), "postgres/alice");
  EXPECT_EQ(moodle[2].toArray()[0].toString(), "postgres/brahim");
  const double mark = moodle[1].toArray()[1].toString().toDouble();
  EXPECT_GE(mark, 0);
  EXPECT_LE(mark, 20);
  EXPECT_DOUBLE_EQ(mark, classroom::MarkOutOf20(pupils[0].mastery));
}

TEST_F(ClassQueries, NothingDoneAfterAnExercisesBravoCountsAndNoAnswerGivesNoMark) {
  QVector<classroom::PupilLine> pupils;
  QVector<classroom::Mistake> mistakes;
  QVector<classroom::ExerciseLine> exercises;
  std::vector<storage::Event> history;
  QString error;
  const QString klass = QStringLiteral("4e C");
  ASSERT_TRUE(classroom::ReadClass(Db(), klass, &pupils, &error)) << error.toStdString();
  ASSERT_TRUE(classroom::ReadMistakes(Db(), klass, QDateTime::currentDateTime().addSecs(-3600), 5,
                                      &mistakes, &error));
  ASSERT_TRUE(classroom::ReadExercises(Db(), klass, &exercises, &error));
  ASSERT_TRUE(
      classroom::ReadPupilEvents(Db(), klass, QStringLiteral("postgres/chloé"), &history, &error));
  ASSERT_EQ(pupils.size(), 2);
  const classroom::PupilLine& chloe = pupils[0];
  const classroom::PupilLine& denis = pupils[1];
  ASSERT_EQ(chloe.name, "Chloé");
  // today, in all, started, hints, answers: one exercise, finished once.
  EXPECT_EQ(
      (std::array<int, 5>{chloe.today, chloe.total, chloe.started, chloe.hints, chloe.answers}),
      (std::array<int, 5>{1, 1, 1, 0, 2}));
  EXPECT_TRUE(mistakes.isEmpty());
  ASSERT_EQ(exercises.size(), 2);
  EXPECT_EQ(exercises[0].mistakes + exercises[1].mistakes, 0);
  EXPECT_EQ(exercises[0].hints + exercises[1].hints, 0);
  // Her history stops at the first finish, and her mastery is what the
  // exercise up to it shows, the refusal after it not traced.
  ASSERT_EQ(history.size(), chloe_.size() - 4);
  const mastery::Mastery traced =
      mastery::Trace(std::vector<storage::Event>(chloe_.begin(), chloe_.end() - 4));
  for (int skill = 0; skill < mastery::kSkillCount; ++skill) {
    EXPECT_NEAR(chloe.mastery[skill], traced.Of(mastery::Skill(skill)), 1e-12) << skill;
  }

  // Denis has no answer: no measured skill and no mark, in either export.
  EXPECT_EQ(denis.answers, 0);
  EXPECT_EQ(denis.started, 1);
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("moodle.csv")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(classroom::MoodleCsv(pupils));
  file.close();
  const QJsonArray moodle = ReadByPython(file.fileName(), ",");
  ASSERT_EQ(moodle.size(), 3);
  EXPECT_FALSE(moodle[1].toArray()[1].toString().isEmpty());
  EXPECT_EQ(moodle[2].toArray()[1].toString(), "");
  QFile sheet(dir.filePath(QStringLiteral("eleves.csv")));
  ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
  sheet.write(classroom::PupilsCsv(pupils));
  sheet.close();
  const QJsonArray rows = ReadByPython(sheet.fileName(), ";");
  ASSERT_EQ(rows.size(), 3);
  const QJsonArray denisRow = rows[2].toArray();
  for (int cell = 6; cell < denisRow.size(); ++cell) {
    EXPECT_EQ(denisRow[cell].toString(), "") << cell;
  }
  EXPECT_EQ(chloe.observations[int(mastery::Skill::Sum)], 0);
  // Chloé's column was measured, her sum never.
  const QJsonArray chloeRow = rows[1].toArray();
  EXPECT_FALSE(chloeRow[6 + int(mastery::Skill::Column)].toString().isEmpty());
}

// Two pupils' machines, each sending under its own account as separate
// processes; on Alice's, the name typed is Brahim's for one exercise, and a
// forged "Bravo !" carries the identifier of Brahim's unfinished exercise.
TEST(ClassIdentity, APupilIsHisAccountWhateverNameIsTypedOnIt) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QStringLiteral("identite_classe");
  cluster.FreshDatabase(database);
  QString error;
  ASSERT_TRUE(classroom::Initialise(cluster.Admin(database), &error)) << error.toStdString();
  cluster.Login(QStringLiteral("eleve_alice"), QStringLiteral("a1"), QStringLiteral("duvara_eleve"),
                database);
  cluster.Login(QStringLiteral("eleve_brahim"), QStringLiteral("b2"),
                QStringLiteral("duvara_eleve"), database);
  QTemporaryDir home;
  classtest::UsePasswords(home.path(),
                          {QStringLiteral("eleve_alice:a1"), QStringLiteral("eleve_brahim:b2")});
  const QString at = QDateTime::currentDateTime().addSecs(-300).toString(Qt::ISODate);
  const QString brahimFile = home.filePath(QStringLiteral("brahim.sqlite"));
  const QString aliceFile = home.filePath(QStringLiteral("alice.sqlite"));
  classtest::CreateLocalFile(brahimFile);
  classtest::CreateLocalFile(aliceFile);
  const auto done = classtest::Exercise(QStringLiteral("Brahim Benali"), at,
                                        {{"multipliers", Verdict::Accepted}}, true);
  const auto open =
      classtest::Exercise(QStringLiteral("Brahim Benali"), at,
                          {{"multipliers", Verdict::Mistake, "erreur de calcul"}}, false);
  classtest::AddEvents(brahimFile, done);
  classtest::AddEvents(brahimFile, open);
  classtest::AddEvents(aliceFile, classtest::Exercise(QStringLiteral("Alice"), at,
                                                      {{"multipliers", Verdict::Accepted}}, true));
  auto typed = classtest::Exercise(QStringLiteral("brahim benali"), at,
                                   {{"column", Verdict::Accepted}}, true);
  storage::Event forged = typed.back();
  forged.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  forged.exerciseId = open.front().exerciseId;
  typed.push_back(forged);
  classtest::AddEvents(aliceFile, typed);
  const auto send = [&](const QString& file, const QString& login) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/classroom_send"),
        {file, cluster.Tcp(database, login), QStringLiteral("5e A"), QStringLiteral("50")});
    return process.waitForFinished(60000) && process.exitCode() == 0;
  };
  ASSERT_TRUE(send(brahimFile, QStringLiteral("eleve_brahim")));
  ASSERT_TRUE(send(aliceFile, QStringLiteral("eleve_alice")));

  const QString teacher = QStringLiteral("identity_teacher");
  ASSERT_TRUE(classroom::Open(teacher, cluster.Admin(database), &error));
  {
    QSqlDatabase db = QSqlDatabase::database(teacher, false);
    QVector<classroom::PupilLine> lines;
    ASSERT_TRUE(classroom::ReadClass(db, QStringLiteral("5e A"), &lines, &error))
        << error.toStdString();
    ASSERT_EQ(lines.size(), 2);
    const classroom::PupilLine& alice = lines[0];
    const classroom::PupilLine& brahim = lines[1];
    EXPECT_EQ(alice.name, "Alice");
    EXPECT_EQ(alice.login, "eleve_alice");
    EXPECT_EQ(brahim.name, "Brahim Benali");
    EXPECT_EQ(brahim.login, "eleve_brahim");
    // finished, started: each his own, the forged finish ending nothing of his.
    EXPECT_EQ((std::array<int, 2>{alice.total, alice.started}), (std::array<int, 2>{2, 2}));
    EXPECT_EQ((std::array<int, 2>{brahim.total, brahim.started}), (std::array<int, 2>{1, 2}));
    EXPECT_EQ(brahim.observations[int(mastery::Skill::Column)], 0);
    std::vector<storage::Event> history;
    ASSERT_TRUE(
        classroom::ReadPupilEvents(db, QStringLiteral("5e A"), brahim.key, &history, &error));
    EXPECT_EQ(history.size(), done.size() + open.size());
    const QByteArray moodle = classroom::MoodleCsv(lines);
    EXPECT_TRUE(moodle.contains("\r\neleve_alice,") && moodle.contains("\r\neleve_brahim,"))
        << moodle.constData();

    // Hidden by the teacher, then erased on the server at a family's request.
    cluster.Sql(database, {QStringLiteral("UPDATE pupils SET hidden = true "
                                          "WHERE login = 'eleve_alice'")});
    ASSERT_TRUE(classroom::ReadClass(db, QStringLiteral("5e A"), &lines, &error));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].hidden);
    EXPECT_FALSE(classroom::MoodleCsv(lines).contains("eleve_alice"));
    EXPECT_FALSE(classroom::PupilsCsv(lines).contains("Alice"));
    cluster.Sql(database, {QStringLiteral("SELECT duvara_erase('eleve_alice')")});
    ASSERT_TRUE(classroom::ReadClass(db, QStringLiteral("5e A"), &lines, &error));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].login, "eleve_brahim");
    db.close();
  }
  QSqlDatabase::removeDatabase(teacher);
}

// A class filled by its machines as a lesson fills it, with what must not
// count: work after a "Bravo !" (a refusal, a hint, a second "Bravo !"), a
// machine sending its whole outbox again, and an account forging rows on a
// pupil's exercise and copying an event's identifier. The counts and the
// knowledge the database keeps as events arrive must be what the history's
// reducers and the mastery library make of each pupil's own events.
class CountersAgree : public ::testing::Test {
 protected:
  static constexpr const char* kDatabase = "compteurs_classe";
  static constexpr const char* kClass = "5e B";

  static void SetUpTestSuite() {
    const Cluster& cluster = Cluster::Get();
    const QString database = QLatin1String(kDatabase);
    cluster.FreshDatabase(database);
    QString error;
    ASSERT_TRUE(classroom::Initialise(cluster.Admin(database), &error)) << error.toStdString();
    cluster.Login(QStringLiteral("eleve_ines"), QStringLiteral("i1"),
                  QStringLiteral("duvara_eleve"), database);
    cluster.Login(QStringLiteral("eleve_forge"), QStringLiteral("f1"),
                  QStringLiteral("duvara_eleve"), database);
    home_ = new QTemporaryDir;
    classtest::UsePasswords(home_->path(),
                            {QStringLiteral("eleve_ines:i1"), QStringLiteral("eleve_forge:f1")});
    // Inès on her own account, under the name she typed and then another
    // one; Jules and Kenza under the administrator's, told apart by name.
    unsigned seed = 7;
    QDateTime at = QDateTime::currentDateTime().addSecs(-1800);
    const auto lesson = [&](const QString& name, int exercises) {
      std::vector<storage::Event> events;
      for (int e = 0; e < exercises; ++e) {
        auto exercise = classtest::Exercise(name, at.toString(Qt::ISODate), Steps(seed), e % 3);
        events.insert(events.end(), exercise.begin(), exercise.end());
        at = at.addSecs(60);
      }
      return events;
    };
    ines_ = lesson(QStringLiteral("Inès"), 5);
    const auto retyped = lesson(QStringLiteral("Inès B"), 3);
    jules_ = lesson(QStringLiteral("Jules"), 6);
    AfterTheEnd(&jules_);
    kenza_ = lesson(QStringLiteral("Kenza"), 4);
    const QString inesFile = home_->filePath(QStringLiteral("ines.sqlite"));
    const QString schoolFile = home_->filePath(QStringLiteral("ecole.sqlite"));
    classtest::CreateLocalFile(inesFile);
    classtest::CreateLocalFile(schoolFile);
    classtest::AddEvents(inesFile, ines_);
    classtest::AddEvents(inesFile, retyped);
    classtest::AddEvents(schoolFile, jules_);
    classtest::AddEvents(schoolFile, kenza_);
    inesRetyped_ = retyped;
    const QString inesConnection = cluster.Tcp(database, QStringLiteral("eleve_ines"));
    // Each outbox sent twice, as after a reply lost on the way back.
    for (int round = 0; round < 2; ++round) {
      Send(inesFile, inesConnection);
      Send(schoolFile, cluster.Admin(database));
      MarkUnsent(inesFile);
      MarkUnsent(schoolFile);
    }
    // The forger answers and finishes Inès's last unfinished exercise, and
    // sends one of her events' identifiers again with his own text.
    std::string open;
    for (const storage::Event& event : ines_) {
      const bool finished = std::any_of(ines_.begin(), ines_.end(), [&](const storage::Event& e) {
        return e.kind == storage::EventKind::Bravo && e.exerciseId == event.exerciseId;
      });
      if (event.kind == storage::EventKind::Start && !finished) open = event.exerciseId;
    }
    ASSERT_FALSE(open.empty());
    const QString forger = QStringLiteral("forger");
    ASSERT_TRUE(
        classroom::Open(forger, cluster.Tcp(database, QStringLiteral("eleve_forge")), &error))
        << error.toStdString();
    {
      QSqlQuery query(QSqlDatabase::database(forger, false));
      for (const char* kind : {"answer", "bravo"}) {
        query.prepare(QStringLiteral(
            "INSERT INTO events (id, classe, exercise_id, pupil_key, pupil_name, at, kind, step, "
            "verdict) VALUES (?, ?, ?, 'inès', 'Inès', now(), ?, 'sum', 'accepted') "
            "ON CONFLICT (id) DO NOTHING"));
        query.addBindValue(QString::fromStdString(
            std::string(kind) == "answer"
                ? ines_[3].id
                : QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()));
        query.addBindValue(QLatin1String(kClass));
        query.addBindValue(QString::fromStdString(open));
        query.addBindValue(QLatin1String(kind));
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
      }
    }
    QSqlDatabase::database(forger, false).close();
    QSqlDatabase::removeDatabase(forger);
    ASSERT_TRUE(classroom::Open(QStringLiteral("counters"), cluster.Admin(database), &error));
  }
  static void TearDownTestSuite() {
    QSqlDatabase::database(QStringLiteral("counters"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("counters"));
    delete home_;
  }
  static QSqlDatabase Db() { return QSqlDatabase::database(QStringLiteral("counters"), false); }

  // A pupil's steps in one exercise, drawn: mistakes, writing refusals and
  // slips before the right answer, hints now and then.
  static std::vector<classtest::Step> Steps(unsigned& seed) {
    static const char* const kRows[] = {
        "multipliers", "first_equation", "second_equation", "operation", "column", "division",
        "value",       "equation",       "transpose",       "sum",       "couple"};
    const auto draw = [&seed](unsigned most) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % most;
    };
    std::vector<classtest::Step> steps;
    for (const char* row : kRows) {
      for (unsigned wrong = draw(3); wrong > 0; --wrong) {
        switch (draw(3)) {
          case 0:
            steps.push_back({row, Verdict::Mistake, "erreur de signe", draw(4) == 0});
            break;
          case 1:
            steps.push_back({row, Verdict::Writing, "forme\u00a0: espaces"});
            break;
          default:
            steps.push_back({row, Verdict::Mistake, "nombre\u00a0: espace"});
        }
      }
      steps.push_back({row, Verdict::Accepted, "", draw(4) == 0});
    }
    return steps;
  }

  // Return pressed again and again on a finished exercise.
  static void AfterTheEnd(std::vector<storage::Event>* events) {
    auto bravo = std::find_if(events->rbegin(), events->rend(), [](const storage::Event& e) {
      return e.kind == storage::EventKind::Bravo;
    });
    ASSERT_NE(bravo, events->rend());
    storage::Event event = *bravo;
    std::vector<storage::Event> again;
    QDateTime after = QDateTime::fromString(QString::fromStdString(event.at), Qt::ISODate);
    for (auto [kind, verdict] : {std::pair{storage::EventKind::Answer, Verdict::Mistake},
                                 {storage::EventKind::Hint, Verdict::Accepted},
                                 {storage::EventKind::Answer, Verdict::Accepted},
                                 {storage::EventKind::Bravo, Verdict::Accepted}}) {
      event.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
      after = after.addMSecs(100);
      event.at = after.toString(Qt::ISODateWithMs).toStdString();
      event.kind = kind;
      event.row = "sum";
      event.verdict = verdict;
      event.diagnosis = verdict == Verdict::Mistake ? "erreur de signe" : "";
      again.push_back(event);
    }
    events->insert(bravo.base(), again.begin(), again.end());
  }

  static void Send(const QString& local, const QString& connection) {
    classroom::SenderSettings settings;
    settings.localFile = local;
    settings.connection = connection;
    settings.className = QLatin1String(kClass);
    settings.idleMs = 20;
    classroom::Sender sender(settings);
    sender.Start();
    while (classtest::CountLocal(local, false) > 0) QThread::msleep(20);
  }

  static void MarkUnsent(const QString& local) {
    {
      QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), local);
      file.setDatabaseName(local);
      ASSERT_TRUE(file.open());
      QSqlQuery query(file);
      ASSERT_TRUE(query.exec(QStringLiteral("UPDATE events SET sent = 0")));
      file.close();
    }
    QSqlDatabase::removeDatabase(local);
  }

  // The line the reducers make of one pupil's events.
  static void ExpectLine(const classroom::PupilLine& line,
                         const std::vector<storage::Event>& events) {
    SCOPED_TRACE(line.key.toStdString());
    const std::vector<storage::Event> counted = history::Accepted(events);
    int started = 0, finished = 0, hints = 0, answers = 0;
    for (const auto& [day, count] : history::CountByDay(events)) {
      started += count.started;
      finished += count.finished;
    }
    for (const storage::Event& event : counted) {
      hints += event.kind == storage::EventKind::Hint;
      answers += event.kind == storage::EventKind::Answer;
    }
    EXPECT_EQ((std::array<int, 4>{line.started, line.total, line.hints, line.answers}),
              (std::array<int, 4>{started, finished, hints, answers}));
    EXPECT_EQ(line.today, finished);  // the fixture is half an hour old
    const mastery::Mastery traced = mastery::Trace(events);
    for (int skill = 0; skill < mastery::kSkillCount; ++skill) {
      EXPECT_NEAR(line.mastery[skill], traced.Of(mastery::Skill(skill)), 1e-12) << skill;
      EXPECT_EQ(line.observations[skill], traced.Observations(mastery::Skill(skill))) << skill;
    }
  }

  // Both ways of telling a class's lines apart, in the class and over every
  // class of the database (it has only this one), against the reducers.
  static void ExpectAgreement() {
    QString error;
    for (const auto& [klass, shared] : {std::pair{QString::fromUtf8(kClass), false},
                                        {QString::fromUtf8(kClass), true},
                                        {QString(), false},
                                        {QString(), true}}) {
      SCOPED_TRACE((shared ? "shared logins in " : "one pupil an account in ") +
                   (klass.isEmpty() ? std::string("every class") : klass.toStdString()));
      QVector<classroom::PupilLine> lines;
      ASSERT_TRUE(classroom::ReadClass(Db(), klass, &lines, &error, shared)) << error.toStdString();
      std::map<QString, const classroom::PupilLine*> byKey;
      for (const auto& line : lines) byKey[line.key] = &line;
      std::vector<storage::Event> ines = ines_;
      ines.insert(ines.end(), inesRetyped_.begin(), inesRetyped_.end());
      std::map<QString, std::vector<storage::Event>> expected = {
          {QStringLiteral("postgres/jules"), jules_}, {QStringLiteral("postgres/kenza"), kenza_}};
      if (shared) {
        expected[QStringLiteral("eleve_ines/inès")] = ines_;
        expected[QStringLiteral("eleve_ines/inès b")] = inesRetyped_;
      } else {
        expected[QStringLiteral("eleve_ines")] = ines;
      }
      // The forger began nothing: no line of his own, nothing on Inès's.
      ASSERT_EQ(byKey.size(), expected.size());
      for (const auto& [key, events] : expected) {
        ASSERT_TRUE(byKey.count(key)) << key.toStdString();
        ExpectLine(*byKey[key], events);
      }
      // The view reads these once more through the whole class's events.
      std::map<QString, std::vector<storage::Event>> read;
      ASSERT_TRUE(classroom::ReadClassEvents(Db(), klass, &read, &error, shared));
      for (const auto& [key, events] : expected) {
        EXPECT_EQ(read[key].size(), history::Accepted(events).size()) << key.toStdString();
      }
    }
  }

  static QTemporaryDir* home_;
  static std::vector<storage::Event> ines_, inesRetyped_, jules_, kenza_;
};

QTemporaryDir* CountersAgree::home_ = nullptr;
std::vector<storage::Event> CountersAgree::ines_, CountersAgree::inesRetyped_,
    CountersAgree::jules_, CountersAgree::kenza_;

TEST_F(CountersAgree, TheViewsNumbersAreTheReducersOnEachPupilsOwnEvents) {
  ExpectAgreement();
}

// A database of the version before the kept counts: refused until it is
// brought up to date, then counted from the rows already there.
TEST_F(CountersAgree, AnOlderDatabaseIsCountedFromItsRowsWhenBroughtUpToDate) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QLatin1String(kDatabase);
  cluster.Sql(database, {QStringLiteral("DROP TABLE skill_states, pupil_counts"),
                         QStringLiteral("UPDATE duvara_version SET version = 3")});
  QString error;
  EXPECT_FALSE(classroom::CheckVersion(Db(), &error));
  EXPECT_TRUE(error.contains(QLatin1String("--initialiser"))) << error.toStdString();
  ASSERT_TRUE(classroom::Initialise(cluster.Admin(database), &error)) << error.toStdString();
  EXPECT_TRUE(classroom::CheckVersion(Db(), &error)) << error.toStdString();
  ExpectAgreement();
}

TEST(Mark, TwentyTimesTheMeanKnowledgeToATenth) {
  EXPECT_DOUBLE_EQ(classroom::MarkOutOf20({1, 1, 1, 1, 1, 1, 1, 1}), 20.0);
  EXPECT_DOUBLE_EQ(classroom::MarkOutOf20({0, 0, 0, 0, 0, 0, 0, 0}), 0.0);
  EXPECT_DOUBLE_EQ(classroom::MarkOutOf20({1, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0}), 10.0);
  // 7 × 0.95 + 0.12 = 6.77; divided by 8 and times 20 that is 16.925, rounded to 16.9.
  EXPECT_DOUBLE_EQ(classroom::MarkOutOf20({0.95, 0.95, 0.95, 0.95, 0.95, 0.95, 0.95, 0.12}), 16.9);
}

}  // namespace
