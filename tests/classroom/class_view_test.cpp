// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The teacher's class view in the real window: two pupils' machines send to
// one class database, a third Duvara's "Vue de la classe…" shows them with
// the right counts, follows a new answer by itself, sorts, and opens a
// pupil's history.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <memory>

#include "classroom/class_database.h"
#include "classroom/sender.h"
#include "classview/class_view.h"
#include "exercise/row.h"
#include "jeu/jeu.h"
#include "mastery/notebook_skills.h"
#include "mastery/problem_skills.h"
#include "records/progress_window.h"
#include "storage/database.h"
#include "support/cluster.h"
#include "support/local_file.h"
#include "support/wait.h"
#include "ui/message_box.h"
#include "worksheets/worksheet_dialog.h"

namespace {

using classtest::Cluster;
using classtest::WaitFor;
using storage::Verdict;

QString Now() {
  const QDateTime now = QDateTime::currentDateTime();
  return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate);
}

// A superuser's count of the class database's events (defined below).
int Count(const QString& connection, const QString& where);

TEST(ClassView, ShowsEachPupilLiveSortsAndOpensAHistory) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QStringLiteral("fenetre_classe");
  cluster.FreshDatabase(database);
  QString error;
  ASSERT_TRUE(classroom::Initialise(cluster.Admin(database), &error));
  QTemporaryDir home;
  // Two pupils' machines, each its own file and sender.
  const QString alice = home.filePath(QStringLiteral("alice.sqlite"));
  const QString brahim = home.filePath(QStringLiteral("brahim.sqlite"));
  classtest::CreateLocalFile(alice);
  classtest::CreateLocalFile(brahim);
  classtest::AddEvents(alice, classtest::Exercise(QStringLiteral("Alice"), Now(),
                                                  {{"multipliers", Verdict::Accepted}}, true));
  classtest::AddEvents(
      brahim,
      classtest::Exercise(QStringLiteral("Brahim"), Now(),
                          {{"multipliers", Verdict::Mistake, "erreur de calcul", true, "3 ; —"},
                           {"multipliers", Verdict::Accepted}},
                          false));
  std::vector<std::unique_ptr<classroom::Sender>> senders;
  for (const QString& file : {alice, brahim}) {
    classroom::SenderSettings settings;
    settings.localFile = file;
    settings.connection = cluster.Admin(database);
    settings.className = QStringLiteral("4e B");
    settings.idleMs = 100;
    senders.push_back(std::make_unique<classroom::Sender>(settings));
    senders.back()->Start();
  }
  ASSERT_TRUE(WaitFor([&] {
    return classtest::CountLocal(alice, false) == 0 && classtest::CountLocal(brahim, false) == 0;
  }));

  // The teacher's Duvara, set up through its settings as the dialog does.
  classview::SaveClass({QStringLiteral("4e B"), cluster.Admin(database)});
  Tfm fm;
  fm.findChild<QAction*>(QStringLiteral("actionVueClasse"))->trigger();
  auto* view = fm.findChild<classview::ClassView*>(QStringLiteral("vueClasse"));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isWindow());
  QTableView* table = view->table();
  ASSERT_TRUE(WaitFor([&] { return table->model()->rowCount() == 2; }, 30));
  const auto rowOf = [&](const QString& name) {
    for (int row = 0; row < table->model()->rowCount(); ++row) {
      if (table->model()->index(row, classview::ClassTableModel::kPupil).data().toString() == name)
        return row;
    }
    return -1;
  };
  const auto cell = [&](const QString& name, int column) {
    const int row = rowOf(name);
    return row < 0 ? QString() : table->model()->index(row, column).data().toString();
  };
  EXPECT_EQ(cell(QStringLiteral("Alice"), classview::ClassTableModel::kToday), "1");
  EXPECT_EQ(cell(QStringLiteral("Brahim"), classview::ClassTableModel::kToday), "0");
  EXPECT_EQ(cell(QStringLiteral("Brahim"), classview::ClassTableModel::kHints), "1");
  // Where each is now: Alice has finished, Brahim is on his exercise.
  EXPECT_EQ(cell(QStringLiteral("Alice"), classview::ClassTableModel::kNow), "—");
  EXPECT_TRUE(cell(QStringLiteral("Brahim"), classview::ClassTableModel::kNow)
                  .startsWith(QString::fromUtf8(exercise::RowName(exercise::Row::Multipliers))))
      << cell(QStringLiteral("Brahim"), classview::ClassTableModel::kNow).toStdString();
  // A skill measured shows its figure; one never tried says so, not a prior.
  const int multipliers =
      classview::ClassTableModel::kFirstSkill + int(mastery::Skill::Multipliers);
  const int sum = classview::ClassTableModel::kFirstSkill + int(mastery::Skill::Sum);
  EXPECT_TRUE(cell(QStringLiteral("Alice"), multipliers).endsWith(QStringLiteral("\u00a0%")));
  EXPECT_EQ(cell(QStringLiteral("Alice"), sum), "pas encore travaillé");
  const QString mistakes = view->findChild<QLabel*>(QStringLiteral("erreursClasse"))->text();
  EXPECT_TRUE(mistakes.contains(QStringLiteral("erreur de calcul"))) << mistakes.toStdString();
  EXPECT_TRUE(mistakes.contains(QStringLiteral("Brahim"))) << mistakes.toStdString();
  EXPECT_TRUE(mistakes.contains(QStringLiteral("a écrit «\u00a03 ; —\u00a0»")))
      << mistakes.toStdString();

  // Live: Brahim finishes; the view follows without being asked.
  std::vector<storage::Event> more = classtest::Exercise(
      QStringLiteral("Brahim"), Now(), {{"column", Verdict::Mistake, "erreur de signe"}}, true);
  classtest::AddEvents(brahim, more);
  senders[1]->Wake();
  EXPECT_TRUE(WaitFor(
      [&] { return cell(QStringLiteral("Brahim"), classview::ClassTableModel::kToday) == "1"; },
      20));

  // Sorting by a column, either way.
  table->sortByColumn(classview::ClassTableModel::kHints, Qt::DescendingOrder);
  EXPECT_EQ(table->model()->index(0, classview::ClassTableModel::kPupil).data().toString(),
            "Brahim");
  table->sortByColumn(classview::ClassTableModel::kHints, Qt::AscendingOrder);
  EXPECT_EQ(table->model()->index(0, classview::ClassTableModel::kPupil).data().toString(),
            "Alice");

  QWidget* history = nullptr;
  QObject::connect(view, &classview::ClassView::historyOpened, view,
                   [&history](QWidget* opened) { history = opened; });
  view->OpenHistory(rowOf(QStringLiteral("Brahim")));
  ASSERT_TRUE(WaitFor([&] { return history != nullptr; }, 30));
  // It opens at a size where its bars show whole, and fits the screen.
  const QList<records::SkillBar*> bars = history->findChildren<records::SkillBar*>();
  ASSERT_EQ(bars.size(),
            mastery::kSkillCount + mastery::kNotebookSkillCount + problems::kSkillCount);
  EXPECT_TRUE(WaitFor(
      [&] {
        return std::all_of(bars.begin(), bars.end(), [](const records::SkillBar* bar) {
          return bar->height() >= bar->sizeHint().height() && bar->width() >= 400;
        });
      },
      30));
  EXPECT_LE(history->height(), 700);
  const QString kinds = history->findChild<QLabel*>(QStringLiteral("erreursEleve"))->text();
  EXPECT_TRUE(kinds.contains(QStringLiteral("erreur de calcul\u00a0: 1"))) << kinds.toStdString();
  EXPECT_TRUE(kinds.contains(QStringLiteral("erreur de signe\u00a0: 1"))) << kinds.toStdString();

  QTemporaryDir out;
  EXPECT_TRUE(view->ExportPdf(out.filePath(QStringLiteral("vue.pdf")), &error))
      << error.toStdString();
  QFile pdf(out.filePath(QStringLiteral("vue.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  // A report in words (poppler's pdftotext reads it): the class, each
  // pupil, the lesson's mistakes with their example.
  QProcess text;
  text.start(QStringLiteral("pdftotext"),
             {QStringLiteral("-layout"), pdf.fileName(), QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(60000)) << "pdftotext (poppler-utils) is missing";
  const QString report = QString::fromUtf8(text.readAllStandardOutput());
  for (const char* expected : {"Vue de la classe 4e B", "Alice", "Brahim", "erreur de calcul",
                               "Erreurs de la séance", "pas encore"}) {
    EXPECT_TRUE(report.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                              << report.toStdString();
  }

  // Hidden by the teacher, Brahim leaves the table, comes back marked when
  // she asks to see the hidden, and is shown again from his marked row.
  view->HidePupil(rowOf(QStringLiteral("Brahim")), true);
  ASSERT_TRUE(WaitFor([&] { return rowOf(QStringLiteral("Brahim")) < 0; }, 30));
  auto* showHidden = view->findChild<QCheckBox*>(QStringLiteral("montrerMasques"));
  showHidden->setChecked(true);
  ASSERT_GE(rowOf(QStringLiteral("Brahim (masqué)")), 0);
  view->HidePupil(rowOf(QStringLiteral("Brahim (masqué)")), false);
  ASSERT_TRUE(WaitFor([&] { return rowOf(QStringLiteral("Brahim")) >= 0; }, 30));
  showHidden->setChecked(false);
  EXPECT_GE(rowOf(QStringLiteral("Brahim")), 0);
  EXPECT_GE(rowOf(QStringLiteral("Alice")), 0);

  // A family asks: Alice's rows leave the server, Brahim's stay.
  view->ErasePupil(rowOf(QStringLiteral("Alice")));
  ASSERT_TRUE(WaitFor([&] { return table->model()->rowCount() == 1; }, 30));
  EXPECT_EQ(rowOf(QStringLiteral("Alice")), -1);
  EXPECT_EQ(Count(cluster.Admin(database), QStringLiteral("pupil_key = 'alice'")), 0);
  EXPECT_GT(Count(cluster.Admin(database), QStringLiteral("pupil_key = 'brahim'")), 0);
}

// The teacher sees every skill of a pupil, the notebook's and the
// problems' with the method's: worked ones measured, the others said so.
TEST(PupilHistoryWindow, ShowsTheNotebooksAndTheProblemsSkillsWithTheMethods) {
  const auto events = classtest::Exercise(QStringLiteral("Brahim"), Now(),
                                          {{"multipliers", Verdict::Accepted},
                                           {"cahier-isolate", Verdict::Accepted},
                                           {"cahier-substitute", Verdict::Mistake, "erreur"},
                                           {"translate_sentence", Verdict::Accepted}},
                                          true);
  classview::PupilHistory history(QStringLiteral("Brahim"), events);
  const auto state = [&](const QString& name) {
    const auto* bar = history.findChild<records::SkillBar*>(name);
    return bar ? bar->accessibleDescription() : QStringLiteral("(absente)");
  };
  const QString untried = QStringLiteral("pas encore travaillé");
  const mastery::NotebookMastery notebook = mastery::TraceNotebook(events);
  EXPECT_EQ(state(QStringLiteral("cahier_isolate")),
            QStringLiteral("%1\u00a0%")
                .arg(std::lround(notebook.Of(mastery::NotebookSkill::Isolate) * 100)));
  EXPECT_NE(state(QStringLiteral("cahier_substitute")), untried);
  EXPECT_EQ(state(QStringLiteral("cahier_conclude")), untried);
  EXPECT_NE(state(QStringLiteral("probleme_translate_sentence")), untried);
  EXPECT_EQ(state(QStringLiteral("probleme_answer_question")), untried);
  EXPECT_NE(state(QStringLiteral("methode_multipliers")), untried);
  EXPECT_EQ(state(QStringLiteral("methode_couple")), untried);
}

// Léa and Malik share one account, as the teacher allows; Nora has her
// own. Each is a line of the view, hidden on its own and graded under an
// identifier of its own.
TEST(ClassView, PupilsSharingAnAccountAreEachHiddenAndGradedOnTheirOwn) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QStringLiteral("partage_classe");
  cluster.FreshDatabase(database);
  QString error;
  ASSERT_TRUE(classroom::Initialise(cluster.Admin(database), &error));
  for (const char* login : {"eleve_partage", "eleve_nora"}) {
    cluster.Login(QLatin1String(login), QStringLiteral("p4"), QStringLiteral("duvara_eleve"),
                  database);
  }
  QTemporaryDir home;
  classtest::UsePasswords(home.path(),
                          {QStringLiteral("eleve_partage:p4"), QStringLiteral("eleve_nora:p4")});
  const auto send = [&](const QString& login, const QStringList& names) {
    const QString file = home.filePath(login + QStringLiteral(".sqlite"));
    classtest::CreateLocalFile(file);
    for (const QString& name : names) {
      classtest::AddEvents(file,
                           classtest::Exercise(name, Now(), {{"column", Verdict::Accepted}}, true));
    }
    classroom::SenderSettings settings;
    settings.localFile = file;
    settings.connection = cluster.Tcp(database, login);
    settings.className = QStringLiteral("6e A");
    settings.idleMs = 50;
    classroom::Sender sender(settings);
    sender.Start();
    EXPECT_TRUE(WaitFor([&] { return classtest::CountLocal(file, false) == 0; }));
  };
  send(QStringLiteral("eleve_partage"), {QStringLiteral("Léa"), QStringLiteral("Malik")});
  send(QStringLiteral("eleve_nora"), {QStringLiteral("Nora")});

  classview::SaveClass({QStringLiteral("6e A"), cluster.Admin(database), true});
  classview::ClassView view(classview::SavedClass());
  QTableView* table = view.table();
  const auto names = [&] {
    QStringList shown;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
      shown << table->model()->index(row, classview::ClassTableModel::kPupil).data().toString();
    }
    return shown.join(QLatin1Char(','));
  };
  ASSERT_TRUE(WaitFor([&] { return names() == QStringLiteral("Léa,Malik,Nora"); }, 30))
      << names().toStdString();
  QTemporaryDir out;
  const auto moodle = [&] {
    const QString path = out.filePath(QStringLiteral("notes.csv"));
    EXPECT_TRUE(view.ExportMoodle(path, &error)) << error.toStdString();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
  };
  // Alone on her account, Nora keeps it as her identifier.
  QString grades = moodle();
  for (const char* id :
       {"\r\neleve_partage/léa,", "\r\neleve_partage/malik,", "\r\neleve_nora/nora,"}) {
    EXPECT_EQ(grades.contains(QString::fromUtf8(id)), std::string(id) != "\r\neleve_nora/nora,")
        << id << grades.toStdString();
  }
  EXPECT_TRUE(grades.contains(QStringLiteral("\r\neleve_nora,"))) << grades.toStdString();

  view.HidePupil(0, true);
  ASSERT_TRUE(WaitFor([&] { return names() == QStringLiteral("Malik,Nora"); }, 30))
      << names().toStdString();
  grades = moodle();
  EXPECT_FALSE(grades.contains(QStringLiteral("léa"))) << grades.toStdString();
  EXPECT_TRUE(grades.contains(QStringLiteral("\r\neleve_partage/malik,"))) << grades.toStdString();
  view.findChild<QCheckBox*>(QStringLiteral("montrerMasques"))->setChecked(true);
  EXPECT_EQ(names(), QStringLiteral("Léa (masqué),Malik,Nora"));
  view.HidePupil(0, false);
  ASSERT_TRUE(WaitFor([&] { return names() == QStringLiteral("Léa,Malik,Nora"); }, 30))
      << names().toStdString();
}

// A server that takes the connection and never answers: the worst a
// network can do to a reading.
// Whether a thread of this process has this name (as the kernel keeps it:
// its first 15 characters).
bool ThreadRunning(const QString& name) {
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
    if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == name) {
      return true;
    }
  }
  return false;
}

class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "no listening socket";
      return;
    }
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { Close(); }
  // Connections still waiting to be accepted are refused at once.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(ClassView, ReadsOnAThreadOfItsOwnSoASilentServerLeavesTheWindowAnswering) {
  SilentServer server;
  Tfm fm;
  fm.show();
  int clicks = 0;
  QObject::connect(fm.Button1, &QPushButton::clicked, &fm, [&clicks] { ++clicks; });
  {
    classview::ClassView view(
        {QStringLiteral("4e B"),
         QStringLiteral("host=127.0.0.1 port=%1 dbname=classe").arg(server.port())});
    view.show();
    auto* state = view.findChild<QLabel*>(QStringLiteral("etatVueClasse"));
    // The view is built and shown while its reading waits for the server.
    EXPECT_TRUE(view.Reading());
    EXPECT_EQ(state->text(), QStringLiteral("Lecture en cours…"));
    // The thread takes its name once running.
    EXPECT_TRUE(WaitFor([] { return ThreadRunning(QStringLiteral("duvara-vue-clas")); }, 30));
    // The window's events go on meanwhile: a click queued now is handled
    // long before the server's silence ends the reading.
    QTimer::singleShot(0, fm.Button1, [&fm] { QTest::mouseClick(fm.Button1, Qt::LeftButton); });
    EXPECT_TRUE(WaitFor([&] { return clicks > 0 || !view.Reading(); }, 30));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(view.Reading());
    // Then the reason, in French, and the view still open.
    EXPECT_TRUE(WaitFor([&] { return !view.Reading(); }, 60));
    EXPECT_TRUE(state->text().startsWith(QStringLiteral("Le serveur de la classe ne répond pas.")))
        << state->text().toStdString();
    EXPECT_TRUE(state->text().contains(QStringLiteral("Aucune lecture n'a encore réussi.")));
    // A reading begun again since is refused now, so that the view's
    // thread ends with the view rather than with the program.
    server.Close();
  }
  // Left running at exit, a thread ending just then can crash the leak
  // checker of the sanitizer build as it stops every thread.
  EXPECT_TRUE(WaitFor([] { return !ThreadRunning(QStringLiteral("duvara-vue-clas")); }, 30));
}

int Count(const QString& connection, const QString& where) {
  int count = -1;
  {
    QString error;
    if (!classroom::Open(QStringLiteral("compte"), connection, &error)) return -1;
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("compte"), false));
    if (query.exec(QStringLiteral("SELECT count(*) FROM events WHERE ") + where) && query.next()) {
      count = query.value(0).toInt();
    }
    QSqlDatabase::database(QStringLiteral("compte"), false).close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("compte"));
  return count;
}

// A class for the view's live tests: one pupil's machine whose sender is
// kept running, and the teacher's view on it.
struct LiveClass {
  explicit LiveClass(const QString& name) : database(name) {
    const Cluster& cluster = Cluster::Get();
    cluster.FreshDatabase(database);
    QString error;
    if (!classroom::Initialise(cluster.Admin(database), &error))
      ADD_FAILURE() << error.toStdString();
    file = home.filePath(QStringLiteral("alice.sqlite"));
    classtest::CreateLocalFile(file);
    Work();
    classroom::SenderSettings settings;
    settings.localFile = file;
    settings.connection = cluster.Admin(database);
    settings.className = QStringLiteral("4e B");
    settings.idleMs = 100;
    sender = std::make_unique<classroom::Sender>(settings);
    sender->Start();
  }
  void Work() {
    classtest::AddEvents(file, classtest::Exercise(QStringLiteral("Alice"), Now(),
                                                   {{"multipliers", Verdict::Accepted}}, true));
    if (sender) sender->Wake();
  }
  QString database;
  QTemporaryDir home;
  QString file;
  std::unique_ptr<classroom::Sender> sender;
};

// Any account of the class may send the notification, as often as it
// likes: the view reads at most about once a second and still follows.
TEST(ClassView, ANotificationFloodNeitherDelaysTheViewNorMultipliesItsReadings) {
  LiveClass room(QStringLiteral("flot_classe"));
  classview::ClassView view({QStringLiteral("4e B"), Cluster::Get().Admin(room.database)});
  view.show();
  ASSERT_TRUE(WaitFor([&] { return view.Pupils().size() == 1; }, 30));
  QString error;
  ASSERT_TRUE(classroom::Open(QStringLiteral("flot"), Cluster::Get().Admin(room.database), &error));
  QTimer flood;
  QObject::connect(&flood, &QTimer::timeout, [] {
    QSqlQuery(QSqlDatabase::database(QStringLiteral("flot"), false))
        .exec(QStringLiteral("SELECT pg_notify('duvara_evenements', '')"));
  });
  flood.start(20);
  QSignalSpy readings(&view, &classview::ClassView::reloaded);
  QElapsedTimer clock;
  clock.start();
  room.Work();
  EXPECT_TRUE(
      WaitFor([&] { return view.Pupils().size() == 1 && view.Pupils()[0].total == 2; }, 30));
  const qint64 followed = clock.elapsed();
  // Read soon after the answer arrived, not once the flood ends.
  EXPECT_LT(followed, 3000);
  // Flooded on for a while: the readings stay about one a second.
  EXPECT_TRUE(WaitFor([&] { return clock.elapsed() > 4000; }, 30));
  flood.stop();
  EXPECT_LE(readings.count(), clock.elapsed() / 1000 + 2)
      << readings.count() << " readings in " << clock.elapsed() << " ms";
  QSqlDatabase::database(QStringLiteral("flot"), false).close();
  QSqlDatabase::removeDatabase(QStringLiteral("flot"));
}

// A server that keeps the connection and never answers (stopped with
// SIGSTOP): the view says since when its figures are old, then goes on.
TEST(ClassView, AFrozenServerIsSaidWithTheTimeOfTheLastGoodReading) {
  LiveClass room(QStringLiteral("gel_classe"));
  classview::ClassView view({QStringLiteral("4e B"), Cluster::Get().Admin(room.database)});
  view.show();
  ASSERT_TRUE(WaitFor([&] { return view.Pupils().size() == 1 && !view.Reading(); }, 30));
  auto* state = view.findChild<QLabel*>(QStringLiteral("etatVueClasse"));
  const QString now = QTime::currentTime().toString(QStringLiteral("H'\u00a0h\u00a0'mm"));
  Cluster::Get().Freeze();
  struct Thawed {
    ~Thawed() { Cluster::Get().Thaw(); }
  } thawed;
  view.Reload();
  room.Work();  // the pupil's sender now waits for the frozen server too
  EXPECT_TRUE(WaitFor(
      [&] { return state->text().contains(QStringLiteral("Dernière lecture réussie à")); }, 60))
      << state->text().toStdString();
  // Leaving the class meanwhile does not hold the window.
  QElapsedTimer leaving;
  leaving.start();
  room.sender.reset();
  EXPECT_LT(leaving.elapsed(), 1000);
  // The minute may have turned meanwhile.
  EXPECT_TRUE(state->text().contains(now) || state->text().contains(QTime::currentTime().toString(
                                                 QStringLiteral("H'\u00a0h\u00a0'mm"))))
      << state->text().toStdString();
  EXPECT_EQ(view.Pupils().size(), 1);  // what it showed stays
  Cluster::Get().Thaw();
  EXPECT_TRUE(WaitFor([&] { return !view.Reading(); }, 60));
  EXPECT_FALSE(state->text().contains(QStringLiteral("Dernière lecture réussie")));
}

// "Classe…" keeps nothing the class database would not take, and no
// password: the field is emptied and the dialog says where one goes.
TEST(ClassWindow, TheClassDialogRefusesAPasswordAndAConnectionWithoutAClass) {
  const struct {
    const char* name;
    const char* connection;
    const char* expected;
    bool cleared;
  } cases[] = {
      {"4e B", "host=serveur dbname=classe password=secret", "~/.pgpass", true},
      {"4e B", "postgresql://eleve:secret@serveur/classe", "~/.pgpass", true},
      {"", "service=duvara", "nom de la classe", false},
      {"4e B", "host=serveur dbnam=classe", "dbnam", false},
  };
  for (const auto& c : cases) {
    classview::ClassDialog dialog({QString::fromUtf8(c.name), QString::fromUtf8(c.connection)});
    dialog.show();
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted) << c.connection;
    auto* problem = dialog.findChild<QLabel*>(QStringLiteral("problemeClasse"));
    EXPECT_TRUE(problem->isVisible()) << c.connection;
    EXPECT_TRUE(problem->text().contains(QString::fromUtf8(c.expected))) << c.connection;
    EXPECT_EQ(dialog.Chosen().connection.isEmpty(), c.cleared) << c.connection;
  }
  classview::ClassDialog fine({QStringLiteral("4e B"), QStringLiteral("service=duvara")});
  fine.accept();
  EXPECT_EQ(fine.result(), QDialog::Accepted);
}

// The class is taken from the server's list, spelt as the server spells
// it, without the dialog waiting for the server.
TEST(ClassWindow, TheClassDialogReadsTheServersClasses) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QStringLiteral("classes_dialogue");
  cluster.FreshDatabase(database);
  QString error;
  ASSERT_TRUE(classroom::Initialise(cluster.Admin(database), &error));
  ASSERT_TRUE(classroom::AddClasses(cluster.Admin(database),
                                    {QStringLiteral("5e B"), QStringLiteral("5e A")}, &error));
  classview::ClassDialog dialog({QStringLiteral("5e a"), cluster.Admin(database)});
  dialog.show();
  QSignalSpy shown(&dialog, &classview::ClassDialog::serverClassesShown);
  dialog.ReadServerClasses();
  ASSERT_TRUE(WaitFor([&] { return !shown.isEmpty(); }, 30));
  auto* classes = dialog.findChild<QComboBox*>(QStringLiteral("classesServeur"));
  ASSERT_EQ(classes->count(), 2);
  EXPECT_EQ(classes->itemText(0), "5e A");
  EXPECT_EQ(dialog.Chosen().name, "5e A");
  // A server out of reach: said in the dialog, which stays open.
  classview::ClassDialog far(
      {QStringLiteral("5e A"), QStringLiteral("host=127.0.0.1 port=1 dbname=x connect_timeout=2")});
  far.show();
  QSignalSpy farShown(&far, &classview::ClassDialog::serverClassesShown);
  far.ReadServerClasses();
  EXPECT_TRUE(far.isVisible());
  ASSERT_TRUE(WaitFor([&] { return !farShown.isEmpty(); }, 30));
  EXPECT_TRUE(far.findChild<QLabel*>(QStringLiteral("problemeClasse"))
                  ->text()
                  .contains(QStringLiteral("ne répond pas")));
}

// The school's file, where it locks the class, wins over the machine's own
// settings, and "Classe…" only shows it.
TEST(ClassWindow, AClassLockedByTheSchoolIsTheSchoolsAndCannotBeChangedHere) {
  classview::SaveClass({QStringLiteral("4e B"), QStringLiteral("service=perso")});
  QTemporaryDir school;
  QDir(school.path()).mkpath(QStringLiteral("Duvara"));
  QFile file(school.filePath(QStringLiteral("Duvara/Duvara.conf")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[classe]\nnom=5e A\nconnexion=service=ecole\nverrouillee=true\n");
  file.close();
  QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, school.path());
  const classview::ClassSetting saved = classview::SavedClass();
  EXPECT_TRUE(saved.locked);
  EXPECT_EQ(saved.name, "5e A");
  EXPECT_EQ(saved.connection, "service=ecole");
  classview::ClassDialog dialog(saved);
  EXPECT_FALSE(dialog.findChild<QLineEdit*>(QStringLiteral("connexionClasse"))->isEnabled());
  EXPECT_NE(dialog.findChild<QLabel*>(QStringLiteral("classeVerrouillee")), nullptr);
  // Unlocked, the machine's own settings count again.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("[classe]\nnom=5e A\nconnexion=service=ecole\n");
  file.close();
  EXPECT_EQ(classview::SavedClass().connection, "service=perso");
  QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("/etc/xdg"));
}

TEST(ClassWindow, APupilsWindowJoinedForTheRunSendsHisWorkAsItHappens) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QStringLiteral("poste_classe");
  cluster.FreshDatabase(database);
  QString error;
  ASSERT_TRUE(classroom::Initialise(cluster.Admin(database), &error));
  // The machine's own file starts empty; the class is named, not joined.
  QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
  classview::SaveClass({QStringLiteral("5e A"), QString()});

  Tfm fm;
  ASSERT_TRUE(fm.SetPupil(QStringLiteral("Alice")));
  fm.JoinClass(cluster.Admin(database));  // as --base-classe does
  fm.show();
  // In a class a pupil is his account: no other name to type here.
  EXPECT_FALSE(fm.findChild<QAction*>(QStringLiteral("actionEleve"))->isVisible());
  const QString where =
      QStringLiteral("pupil_name = 'Alice' AND classe = '5e A' AND kind = 'start'");
  const int before = std::max(0, Count(cluster.Admin(database), where));
  fm.findChild<QAction*>(QStringLiteral("actionNouveau"))->trigger();
  EXPECT_TRUE(WaitFor([&] { return Count(cluster.Admin(database), where) > before; }, 30));
  // The pupils' file and the settings naming the class: this user's only.
  const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const auto rights = [](const QString& path) {
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
  };
  EXPECT_EQ(rights(storage::DefaultDatabasePath()), ownerOnly);
  EXPECT_EQ(rights(QSettings(QStringLiteral("Duvara"), QStringLiteral("Duvara")).fileName()),
            ownerOnly);
  auto* state = fm.findChild<QLabel*>(QStringLiteral("etatClasse"));
  EXPECT_TRUE(state->text().isEmpty());

  // A server out of reach: the panel says so discreetly, the work goes on.
  fm.JoinClass(QStringLiteral("host=127.0.0.1 port=1 dbname=classe connect_timeout=2"));
  fm.findChild<QAction*>(QStringLiteral("actionNouveau"))->trigger();
  EXPECT_TRUE(WaitFor([&] { return state->text() == classroom::LaterMessage(); }, 30));
  EXPECT_TRUE(state->isVisibleTo(&fm));
  // Back to the class database: everything reaches it, the sentence goes.
  fm.JoinClass(cluster.Admin(database));
  EXPECT_TRUE(WaitFor([&] { return Count(cluster.Admin(database), where) >= before + 2; }, 30));
  EXPECT_TRUE(WaitFor([&] { return !state->isVisibleTo(&fm); }, 30));
}

// The teacher's machine knows the class from the class database, not from
// its own file: "Une fiche par élève" makes a sheet for each pupil there.
TEST(ClassWindow, ASheetPerPupilOfTheClassDatabaseInOnePdf) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QStringLiteral("fiches_classe");
  cluster.FreshDatabase(database);
  QString error;
  ASSERT_TRUE(classroom::Initialise(cluster.Admin(database), &error));
  QTemporaryDir home;
  const QString chloe = home.filePath(QStringLiteral("chloe.sqlite"));
  classtest::CreateLocalFile(chloe);
  for (int n = 0; n < 3; ++n) {
    classtest::AddEvents(chloe, classtest::Exercise(QStringLiteral("Chloé Durand"), Now(),
                                                    {{"operation", Verdict::Mistake}}, false));
  }
  classtest::AddEvents(chloe, classtest::Exercise(QStringLiteral("Dylan Petit"), Now(),
                                                  {{"column", Verdict::Mistake}}, false));
  // Chloé and Dylan share one account, as the teacher allows: each is a
  // pupil of the class view, and so each gets a sheet.
  cluster.Login(QStringLiteral("eleve_fiches"), QStringLiteral("f3"),
                QStringLiteral("duvara_eleve"), database);
  classtest::UsePasswords(home.path(), {QStringLiteral("eleve_fiches:f3")});
  classroom::SenderSettings settings;
  settings.localFile = chloe;
  settings.connection = cluster.Tcp(database, QStringLiteral("eleve_fiches"));
  settings.className = QStringLiteral("3e C");
  settings.idleMs = 100;
  classroom::Sender sender(settings);
  sender.Start();
  ASSERT_TRUE(WaitFor([&] { return classtest::CountLocal(chloe, false) == 0; }));

  // The teacher's own file knows nobody.
  QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
  classview::SaveClass({QStringLiteral("3e C"), cluster.Admin(database), true});
  const QString target = home.filePath(QStringLiteral("classe.pdf"));
  // The teacher saves where asked; a box would be a failure to see.
  struct Teacher final : ui::Dialogs {
    QString target;
    void Run(QMessageBox& box) override { ADD_FAILURE() << box.text().toStdString(); }
    QString SavePath(QWidget*, const ui::SaveQuestion&) override { return target; }
  } teacher;
  teacher.target = target;
  worksheets::WorksheetDialog dialog(exercise::Level::Two, teacher);
  QString told;
  QObject::connect(&dialog, &worksheets::WorksheetDialog::done,
                   [&](const QString& what) { told = what; });
  auto* who = dialog.findChild<QComboBox*>(QStringLiteral("ficheDestinataires"));
  who->setCurrentIndex(2);
  ASSERT_EQ(who->currentText(), QStringLiteral("Une fiche par élève"));
  dialog.findChild<QSpinBox*>(QStringLiteral("ficheNombre"))->setValue(2);
  dialog.findChild<QPushButton*>(QStringLiteral("ficheEnregistrer"))->click();
  // The class is read off the window's thread.
  ASSERT_TRUE(WaitFor([&] { return !told.isEmpty(); }));
  EXPECT_TRUE(told.startsWith(QStringLiteral("Fiches de 2 élèves"))) << told.toStdString();

  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), target, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString all = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(all.contains(QStringLiteral("Chloé Durand"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("Dylan Petit"))) << all.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // As the program names itself: the pupils' file and the settings follow.
  QCoreApplication::setOrganizationName(QStringLiteral("Duvara"));
  QCoreApplication::setApplicationName(QStringLiteral("Duvara"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
