// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A lesson as a teacher sees it: two pupils' machines, each a process of its
// own running the real window (classroom_pupil_machine), Alice and Brahim
// solving and erring; the teacher's class view in this process follows them
// live; the server is stopped and started again in the middle, and at the
// end the class database holds every event each machine wrote, once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "classroom/class_database.h"
#include "classview/class_view.h"
#include "mastery/mastery.h"
#include "storage/database.h"
#include "support/cluster.h"
#include "support/local_file.h"
#include "support/wait.h"

namespace {

using classtest::Cluster;
using classtest::WaitFor;

// One pupil's machine: its own files, its own process.
class Machine {
 public:
  Machine(const QString& pupil, const QString& folder, const QString& connection) : pupil_(pupil) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(qEnvironmentVariable("DUVARA_PUPIL_MACHINE"),
                   {QStringLiteral("--eleve"), pupil, QStringLiteral("--base-classe"), connection,
                    QStringLiteral("--classe"), QStringLiteral("4e B")});
  }
  ~Machine() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.write("fin\n");
    if (!process_.waitForFinished(30000)) process_.kill();
    process_.waitForFinished(5000);
  }

  // Starts an exercise with `wrong` wrong values; Answered() says when done.
  void Exercise(int wrong) { process_.write(QStringLiteral("exercice %1\n").arg(wrong).toUtf8()); }
  // The machine's next line ("pret", "fini" or "echec: ..."), once there.
  // "pret" comes with the path of the machine's own file.
  bool Answered(QString* line) {
    if (!process_.canReadLine()) return false;
    *line = QString::fromUtf8(process_.readLine()).trimmed();
    if (line->startsWith(QLatin1String("pret "))) {
      file_ = line->mid(5);
      *line = QStringLiteral("pret");
    }
    return true;
  }
  bool Running() const { return process_.state() == QProcess::Running; }

  const QString& pupil() const { return pupil_; }
  const QString& file() const { return file_; }

 private:
  QString pupil_, file_;
  QProcess process_;
};

// Waits until every machine answered, and checks it said `expected`.
void AwaitAll(const std::vector<std::unique_ptr<Machine>>& machines, const QString& expected) {
  std::vector<QString> lines(machines.size());
  ASSERT_TRUE(WaitFor(
      [&] {
        bool all = true;
        for (size_t i = 0; i < machines.size(); ++i) {
          if (lines[i].isEmpty()) machines[i]->Answered(&lines[i]);
          all = all && !lines[i].isEmpty();
        }
        return all;
      },
      120));
  for (size_t i = 0; i < machines.size(); ++i) {
    EXPECT_EQ(lines[i], expected) << machines[i]->pupil().toStdString();
  }
}

// The events of a machine's file, read as another program would.
std::vector<storage::Event> LocalEvents(const Machine& machine) {
  storage::Database file(machine.file(),
                         QStringLiteral("lesson_") + QUuid::createUuid().toString(QUuid::Id128));
  if (!file.Open().ok()) return {};
  return file.Events(machine.pupil().toLower());
}

int ClassCount(const QString& connection, const QString& pupil) {
  const QString name = QStringLiteral("count_") + QUuid::createUuid().toString(QUuid::Id128);
  int count = -1;
  QString error;
  if (classroom::Open(name, connection, &error)) {
    {
      QSqlQuery query(QSqlDatabase::database(name, false));
      query.prepare(QStringLiteral("SELECT count(*) FROM events WHERE pupil_name = ?"));
      query.addBindValue(pupil);
      if (query.exec() && query.next()) count = query.value(0).toInt();
    }
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
  }
  return count;
}

TEST(ClassLesson, TwoMachinesShowLiveInTheTeachersViewAndAStoppedServerLosesNothing) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QStringLiteral("lecon_classe");
  cluster.FreshDatabase(database);
  const QString admin = cluster.Admin(database);
  QString error;
  ASSERT_TRUE(classroom::Initialise(admin, &error)) << error.toStdString();

  QTemporaryDir home;
  std::vector<std::unique_ptr<Machine>> machines;
  for (const char* pupil : {"Alice", "Brahim"}) {
    machines.push_back(std::make_unique<Machine>(QString::fromLatin1(pupil),
                                                 home.filePath(QString::fromLatin1(pupil)), admin));
  }
  AwaitAll(machines, QStringLiteral("pret"));
  Machine& alice = *machines[0];
  Machine& brahim = *machines[1];

  // The teacher's view, opened before the pupils start.
  classview::ClassView view({QStringLiteral("4e B"), admin});
  view.show();
  QTableView* table = view.table();
  const auto cell = [&](const QString& name, int column) {
    for (int row = 0; row < table->model()->rowCount(); ++row) {
      if (table->model()->index(row, classview::ClassTableModel::kPupil).data().toString() ==
          name) {
        return table->model()->index(row, column).data().toString();
      }
    }
    return QString();
  };
  const auto shows = [&](const QString& today) {
    return cell(QStringLiteral("Alice"), classview::ClassTableModel::kToday) == today &&
           cell(QStringLiteral("Brahim"), classview::ClassTableModel::kToday) == today;
  };

  // Alice errs once, Brahim twice: the view follows by itself.
  alice.Exercise(1);
  brahim.Exercise(2);
  AwaitAll(machines, QStringLiteral("fini"));
  EXPECT_TRUE(WaitFor([&] { return shows(QStringLiteral("1")); }, 60));

  // The server stops in the middle of the lesson; the pupils go on.
  cluster.Stop();
  alice.Exercise(0);
  brahim.Exercise(1);
  AwaitAll(machines, QStringLiteral("fini"));
  // The view says it cannot read, in French, and keeps what it showed.
  auto* state = view.findChild<QLabel*>(QStringLiteral("etatVueClasse"));
  EXPECT_TRUE(WaitFor([&] { return state->text().contains(QStringLiteral("serveur")); }, 60))
      << state->text().toStdString();
  EXPECT_TRUE(shows(QStringLiteral("1")));
  cluster.Start();

  // Back: everything reaches the class database once, and the view.
  EXPECT_TRUE(WaitFor([&] { return shows(QStringLiteral("2")); }, 90));
  for (const Machine* machine : {&alice, &brahim}) {
    EXPECT_TRUE(WaitFor(
        [&] {
          return classtest::CountLocal(machine->file(), false) == 0 &&
                 ClassCount(admin, machine->pupil()) == int(LocalEvents(*machine).size());
        },
        60))
        << machine->pupil().toStdString() << ": " << ClassCount(admin, machine->pupil())
        << " in the class database, " << LocalEvents(*machine).size() << " on the machine";
  }
  ASSERT_TRUE(WaitFor([&] { return !view.Reading(); }, 30));
  view.Reload();
  ASSERT_TRUE(WaitFor([&] { return !view.Reading(); }, 30));

  // The counts and the mastery, against what each machine's own events say.
  QStringList typed;
  for (const Machine* machine : {&alice, &brahim}) {
    const std::vector<storage::Event> events = LocalEvents(*machine);
    int mistakes = 0;
    for (const storage::Event& event : events) {
      if (event.verdict == storage::Verdict::Mistake) {
        ++mistakes;
        typed << QString::fromStdString(event.answer);
      }
    }
    EXPECT_EQ(mistakes, machine == &alice ? 1 : 3) << machine->pupil().toStdString();
    const classroom::PupilLine* line = nullptr;
    for (const classroom::PupilLine& pupil : view.Pupils()) {
      if (pupil.name == machine->pupil()) line = &pupil;
    }
    ASSERT_NE(line, nullptr) << machine->pupil().toStdString();
    EXPECT_EQ(line->total, 2);
    EXPECT_EQ(line->started, 2);
    EXPECT_EQ(line->hints, 0);
    const mastery::Mastery traced = mastery::Trace(events);
    for (int skill = 0; skill < mastery::kSkillCount; ++skill) {
      EXPECT_NEAR(line->mastery[skill], traced.Of(mastery::Skill(skill)), 1e-9)
          << machine->pupil().toStdString() << " " << skill;
      EXPECT_EQ(
          cell(machine->pupil(), classview::ClassTableModel::kFirstSkill + skill),
          QStringLiteral("%1\u00a0%").arg(std::lround(traced.Of(mastery::Skill(skill)) * 100)));
    }
  }
  // The mistakes of the lesson, with one of the wrong values as typed.
  const QString mistakes = view.findChild<QLabel*>(QStringLiteral("erreursClasse"))->text();
  EXPECT_TRUE(std::any_of(typed.begin(), typed.end(), [&](const QString& text) {
    return !text.isEmpty() && mistakes.contains(QStringLiteral("«\u00a0%1\u00a0»").arg(text));
  })) << mistakes.toStdString();
  machines.clear();  // "fin": each window closes
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
