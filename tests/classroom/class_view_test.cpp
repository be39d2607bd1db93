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
#include <QComboBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "classroom/class_database.h"
#include "classroom/sender.h"
#include "jeu/class_view.h"
#include "jeu/jeu.h"
#include "jeu/worksheet_dialog.h"
#include "support/cluster.h"
#include "support/local_file.h"
#include "support/wait.h"

namespace {

using classtest::Cluster;
using classtest::WaitFor;
using storage::Verdict;

QString Now() {
  const QDateTime now = QDateTime::currentDateTime();
  return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate);
}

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
  jeu::SaveClass({QStringLiteral("4e B"), cluster.Admin(database)});
  Tfm fm;
  fm.findChild<QAction*>(QStringLiteral("actionVueClasse"))->trigger();
  auto* view = fm.findChild<jeu::ClassView*>(QStringLiteral("vueClasse"));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isWindow());
  QTableWidget* table = view->table();
  ASSERT_TRUE(WaitFor([&] { return table->rowCount() == 2; }, 30));
  const auto rowOf = [&](const QString& name) {
    for (int row = 0; row < table->rowCount(); ++row) {
      if (table->item(row, jeu::ClassView::kPupil)->text() == name) return row;
    }
    return -1;
  };
  const auto cell = [&](const QString& name, int column) {
    const int row = rowOf(name);
    return row < 0 ? QString() : table->item(row, column)->text();
  };
  EXPECT_EQ(cell(QStringLiteral("Alice"), jeu::ClassView::kToday), "1");
  EXPECT_EQ(cell(QStringLiteral("Brahim"), jeu::ClassView::kToday), "0");
  EXPECT_EQ(cell(QStringLiteral("Brahim"), jeu::ClassView::kHints), "1");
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
  EXPECT_TRUE(
      WaitFor([&] { return cell(QStringLiteral("Brahim"), jeu::ClassView::kToday) == "1"; }, 20));

  // Sorting by a column, either way.
  table->sortByColumn(jeu::ClassView::kHints, Qt::DescendingOrder);
  EXPECT_EQ(table->item(0, jeu::ClassView::kPupil)->text(), "Brahim");
  table->sortByColumn(jeu::ClassView::kHints, Qt::AscendingOrder);
  EXPECT_EQ(table->item(0, jeu::ClassView::kPupil)->text(), "Alice");

  QWidget* history = nullptr;
  QObject::connect(view, &jeu::ClassView::historyOpened, view,
                   [&history](QWidget* opened) { history = opened; });
  view->OpenHistory(rowOf(QStringLiteral("Brahim")));
  ASSERT_TRUE(WaitFor([&] { return history != nullptr; }, 30));
  const QString kinds = history->findChild<QLabel*>(QStringLiteral("erreursEleve"))->text();
  EXPECT_TRUE(kinds.contains(QStringLiteral("erreur de calcul\u00a0: 1"))) << kinds.toStdString();
  EXPECT_TRUE(kinds.contains(QStringLiteral("erreur de signe\u00a0: 1"))) << kinds.toStdString();

  QTemporaryDir out;
  EXPECT_TRUE(view->ExportPdf(out.filePath(QStringLiteral("vue.pdf")), &error))
      << error.toStdString();
  QFile pdf(out.filePath(QStringLiteral("vue.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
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
    jeu::ClassView view(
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
    EXPECT_EQ(state->text(), QStringLiteral("Le serveur de la classe ne répond pas."));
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

TEST(ClassWindow, APupilsWindowJoinedForTheRunSendsHisWorkAsItHappens) {
  const Cluster& cluster = Cluster::Get();
  const QString database = QStringLiteral("poste_classe");
  cluster.FreshDatabase(database);
  QString error;
  ASSERT_TRUE(classroom::Initialise(cluster.Admin(database), &error));
  // The machine's own file starts empty; the class is named, not joined.
  QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
  jeu::SaveClass({QStringLiteral("5e A"), QString()});

  Tfm fm;
  ASSERT_TRUE(fm.SetPupil(QStringLiteral("Alice")));
  fm.JoinClass(cluster.Admin(database));  // as --base-classe does
  fm.show();
  const QString where =
      QStringLiteral("pupil_name = 'Alice' AND classe = '5e A' AND kind = 'start'");
  const int before = std::max(0, Count(cluster.Admin(database), where));
  fm.findChild<QAction*>(QStringLiteral("actionNouveau"))->trigger();
  EXPECT_TRUE(WaitFor([&] { return Count(cluster.Admin(database), where) > before; }, 30));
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
  classroom::SenderSettings settings;
  settings.localFile = chloe;
  settings.connection = cluster.Admin(database);
  settings.className = QStringLiteral("3e C");
  settings.idleMs = 100;
  classroom::Sender sender(settings);
  sender.Start();
  ASSERT_TRUE(WaitFor([&] { return classtest::CountLocal(chloe, false) == 0; }));

  // The teacher's own file knows nobody.
  QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
  jeu::SaveClass({QStringLiteral("3e C"), cluster.Admin(database)});
  jeu::WorksheetDialog dialog(exercise::Level::Two);
  const QString target = home.filePath(QStringLiteral("classe.pdf"));
  dialog.SetPathChooser([&](QWidget*, const QString&) { return target; });
  QString told;
  QObject::connect(&dialog, &jeu::WorksheetDialog::done, [&](const QString& what) { told = what; });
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
