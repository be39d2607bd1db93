// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A sheet made for one pupil by the built program, from a pupils' file made
// with the store's own schema: read back from the PDF with pdftotext.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "exercise/row.h"
#include "exercise/system_reader.h"
#include "mastery/mastery.h"
#include "program_run.h"
#include "storage/database.h"
#include "storage/pupil_name.h"

namespace {

using program_run::Bytes;
using program_run::Ran;

class PupilSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The first folder, data, is what the child receives as XDG_DATA_HOME; the two must agree, or
    // the program would not find the events recorded here.
    file_ = dir_.filePath(QStringLiteral("data/Duvara/Duvara/duvara.sqlite"));
  }

  // Four exercises at level 2, each with a mistake at choosing the operation.
  void RecordMistakesOfElodie() {
    // The store is local to this helper, so it is destroyed before the test starts the program on
    // the same file.
    storage::Database db(file_, QStringLiteral("fixture"));
    ASSERT_TRUE(db.Open().ok());
    int n = 0;
    for (int exercise = 0; exercise < 4; ++exercise) {
      const std::string id = "ex" + std::to_string(exercise);
      for (const storage::EventKind kind :
           {storage::EventKind::Start, storage::EventKind::Answer}) {
        storage::Event event;
        event.id = "event" + std::to_string(n++);
        event.exerciseId = id;
        event.pupilKey = storage::PupilKey(QStringLiteral("Élodie Martin")).toStdString();
        event.pupilName = "Élodie Martin";
        event.machine = "poste";
        // n was already raised for the id, so event0 is at second 01 and event7 at 08. The fixed
        // leading zero gives a valid time only while n stays below 10.
        event.at = "2026-12-01T10:00:0" + std::to_string(n) + "+01:00";
        event.kind = kind;
        if (kind == storage::EventKind::Start) {
          event.system = "3x+2y=7 ; 5x-2y=9";
          event.level = 2;
        } else {
          event.row = exercise::RowKey(exercise::Row::Operation);
          event.verdict = storage::Verdict::Mistake;
        }
        ASSERT_TRUE(db.Write(event).ok());
      }
    }
  }

  Ran Duvara(const QStringList& arguments) {
    return program_run::Duvara(arguments, dir_.filePath(QStringLiteral("data")));
  }

  QString Pdf(const QString& name) const { return dir_.filePath(name); }

  static QString Text(const QString& pdf) {
    return program_run::PdfText(pdf, {QStringLiteral("-layout")});
  }

  // The systems of a sheet with one system across the page, in order.
  static std::vector<exercise::Exercise> Systems(const QString& text) {
    std::vector<exercise::Exercise> systems;
    // Matches equations written without spaces: "3x+2y=7" and "x-y=-4" both fit, a missing
    // coefficient being allowed.
    static const QRegularExpression equation(QStringLiteral("-?\\d*x[-+]\\d*y=-?\\d+"));
    QStringList found;
    for (auto it = equation.globalMatch(text); it.hasNext();) found << it.next().captured(0);
    // Matches 0 and 1 make the first system, 2 and 3 the second; a last one without a partner is
    // dropped. A pair that cannot be read is skipped, so the callers' count of systems shows the
    // loss.
    for (int i = 0; i + 1 < found.size(); i += 2) {
      const auto reading = exercise::ReadSystem(found[i].toStdString(), found[i + 1].toStdString());
      if (reading.exercise) systems.push_back(*reading.exercise);
    }
    return systems;
  }

  QTemporaryDir dir_;
  QString file_;
};

TEST_F(PupilSheet, ThePupilsWeakestSkillIsOnEverySystemAndTheSameSeedGivesTheSameBytes) {
  RecordMistakesOfElodie();
  // Spelt otherwise by the teacher: the same pupil, named as she writes it.
  // Ten systems: by chance alone, some six in ten would add the equations.
  const QStringList arguments = {"--fiche",  "10",    "--eleve",        "elodie  MARTIN",
                                 "--niveau", "2",     "--graine",       "11",
                                 "--espace", "large", "--sans-corrige", "-o"};
  const Ran first = Duvara(arguments + QStringList{Pdf("a.pdf")});
  ASSERT_EQ(first.status, 0) << first.err.toStdString();
  EXPECT_TRUE(first.err.isEmpty()) << first.err.toStdString();
  const Ran second = Duvara(arguments + QStringList{Pdf("b.pdf")});
  ASSERT_EQ(second.status, 0) << second.err.toStdString();
  EXPECT_FALSE(Bytes(Pdf("a.pdf")).isEmpty());
  EXPECT_EQ(Bytes(Pdf("a.pdf")), Bytes(Pdf("b.pdf")));

  const QString text = Text(Pdf("a.pdf"));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Élève : +Élodie Martin"))))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Prénom"))) << text.toStdString();
  const std::vector<exercise::Exercise> systems = Systems(text);
  ASSERT_EQ(systems.size(), 10u) << text.toStdString();
  for (const exercise::Exercise& ex : systems) {
    EXPECT_TRUE(mastery::Stresses(ex, mastery::Skill::ChooseOperation)) << text.toStdString();
  }
}

// A problem sheet made for a pupil: the name in its head, and a pupil with
// no problem's step recorded gets the bank's problems, the teacher told.
TEST_F(PupilSheet, AProblemSheetForAPupilCarriesTheNameAndSaysWhenNothingIsKnown) {
  RecordMistakesOfElodie();
  const Ran run = Duvara({"--fiche", "3", "--problemes", "--eleve", "elodie martin", "--graine",
                          "2", "--sans-corrige", "-o", Pdf("p.pdf")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.err, QStringLiteral("duvara\u00a0: Aucun problème enregistré pour «\u00a0Élodie "
                                    "Martin\u00a0» sur cet ordinateur\u00a0: les problèmes sont "
                                    "tirés dans toute la banque.\n"));
  EXPECT_TRUE(run.out.contains(QStringLiteral("pour «\u00a0Élodie Martin\u00a0»")))
      << run.out.toStdString();
  const QString text = Text(Pdf("p.pdf"));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Élève : +Élodie Martin"))))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Problème 3")));
}

TEST_F(PupilSheet, APupilUnknownHereGetsAPlainSheetAndIsToldSo) {
  RecordMistakesOfElodie();
  const Ran run = Duvara({"--fiche", "6", "--eleve", "Zoé Bernard", "--niveau", "2", "--graine",
                          "11", "--espace", "large", "--sans-corrige", "-o", Pdf("z.pdf")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.err, QStringLiteral("duvara\u00a0: Aucun exercice enregistré pour «\u00a0Zoé "
                                    "Bernard\u00a0» sur cet ordinateur\u00a0: la fiche est tirée "
                                    "au niveau 2.\n"));
  const QString text = Text(Pdf("z.pdf"));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Élève : +Zoé Bernard"))));
  EXPECT_TRUE(text.contains(QStringLiteral("Niveau 2")));
  const std::vector<exercise::Exercise> systems = Systems(text);
  EXPECT_EQ(systems.size(), 6u);
}

// A file made but never set up (empty, or left by a window closed right
// after it began it) holds no work: the sheet is drawn at the level chosen,
// Duvara says so, and the file stays as it was.
TEST_F(PupilSheet, AFileWithNoTablesYetCountsAsNothingRecorded) {
  const std::vector<std::pair<const char*, std::function<void()>>> files = {
      {"empty", [this] { QFile(file_).open(QIODevice::WriteOnly); }},
      {"begun by SQLite",
       [this] {
         {
           QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "begun");
           db.setDatabaseName(file_);
           ASSERT_TRUE(db.open());
           QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
           db.close();
         }
         QSqlDatabase::removeDatabase(QStringLiteral("begun"));
       }},
  };
  for (const auto& [what, make] : files) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file_).absolutePath()));
    QFile::remove(file_);
    make();
    ASSERT_TRUE(QFile::exists(file_));
    const QByteArray before = Bytes(file_);
    const Ran run = Duvara({"--fiche", "3", "--eleve", "Élodie Martin", "--niveau", "1", "--graine",
                            "4", "-o", Pdf("n.pdf")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QStringLiteral("duvara\u00a0: Aucun exercice enregistré pour «\u00a0Élodie "
                                      "Martin\u00a0» sur cet ordinateur\u00a0: la fiche est tirée "
                                      "au niveau 1.\n"));
    const QString text = Text(Pdf("n.pdf"));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Élève : +Élodie Martin"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Niveau 1")));
    EXPECT_EQ(Bytes(file_), before);
  }
}

TEST_F(PupilSheet, AnUnreadableFileStopsWithNoSheetAndIsLeftAsItIs) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(file_).absolutePath()));
  QFile damaged(file_);
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // An SQLite file begins with a fixed header, which a run of x does not have.
  damaged.write(QByteArray(4096, 'x'));
  damaged.close();
  const Ran run =
      Duvara({"--fiche", "3", "--eleve", "Élodie Martin", "--graine", "1", "-o", Pdf("d.pdf")});
  EXPECT_NE(run.status, 0);
  EXPECT_TRUE(run.err.contains(QStringLiteral("endommagé"))) << run.err.toStdString();
  EXPECT_FALSE(QFile::exists(Pdf("d.pdf")));
  // Not set aside nor replaced: the window decides what to do with it.
  EXPECT_EQ(Bytes(file_), QByteArray(4096, 'x'));
}

}  // namespace

// The file's driver and the processes want an application object.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
