// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A sheet of word problems written by the built program, read back from the
// PDF with pdftotext: every statement drawn for the seed, and in the key the
// system solved in the method asked for and the answer sentence.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "problems/problem.h"
#include "program_run.h"
#include "render/problem_sheet.h"

namespace {

using program_run::Bytes;
using program_run::Duvara;
using program_run::Ran;

// The text as one line with every run of spaces alike: sentences wrap, and
// pdftotext keeps the no-break spaces.
QString Flat(QString text) {
  return text.replace(QChar(0xa0), ' ').simplified();
}

QString Text(const QString& pdf) {
  const QString text = program_run::PdfText(pdf);
  if (text.isEmpty())
    ADD_FAILURE() << "pdftotext (poppler-utils) wrote nothing for " << pdf.toStdString();
  return Flat(text);
}

render::WorksheetOptions Options(int count, std::uint64_t seed) {
  render::WorksheetOptions options;
  options.count = count;
  options.seed = seed;
  return options;
}

struct MethodCase {
  const char* word;
  const char* step;  // a phrase only that method's key writes
};

class ProblemSheet : public testing::TestWithParam<MethodCase> {};

TEST_P(ProblemSheet, EveryStatementIsOnTheSheetAndTheKeyAnswersInASentence) {
  QTemporaryDir dir;
  const QString a = dir.filePath(QStringLiteral("a.pdf"));
  const QString b = dir.filePath(QStringLiteral("b.pdf"));
  const QStringList arguments = {
      QStringLiteral("--fiche"),         QStringLiteral("6"),  QStringLiteral("--problemes"),
      QStringLiteral("--graine"),        QStringLiteral("11"), QStringLiteral("--methode"),
      QString::fromUtf8(GetParam().word)};
  const Ran first = Duvara(arguments + QStringList{QStringLiteral("-o"), a});
  ASSERT_EQ(first.status, 0) << first.err.toStdString();
  EXPECT_TRUE(first.out.contains(QStringLiteral("Fiche de 6 problèmes écrite dans")));
  ASSERT_EQ(Duvara(arguments + QStringList{QStringLiteral("-o"), b}).status, 0);
  EXPECT_EQ(Bytes(a), Bytes(b)) << "the same options and seed wrote different bytes";

  const QString text = Text(a);
  const QString key = text.mid(text.indexOf(QStringLiteral("Corrigé")));
  ASSERT_NE(key.size(), text.size()) << "no key in the sheet";
  for (const problems::Problem& problem : render::SheetProblems(Options(6, 11))) {
    const QString statement = Flat(QString::fromStdString(problems::Statement(problem)));
    EXPECT_TRUE(text.contains(statement)) << statement.toStdString();
    const QString answer = Flat(QString::fromStdString(problems::ModelAnswer(problem)));
    EXPECT_TRUE(key.contains(answer)) << answer.toStdString();
  }
  EXPECT_TRUE(key.contains(QStringLiteral("Choix des inconnues : x désigne")));
  EXPECT_TRUE(key.contains(QStringLiteral("Résolution par %1 :").arg(GetParam().word)));
  EXPECT_TRUE(key.contains(QString::fromUtf8(GetParam().step))) << key.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Methods, ProblemSheet,
                         testing::Values(MethodCase{"substitution", "On remplace"},
                                         MethodCase{"combinaison", "membre à membre"}),
                         [](const testing::TestParamInfo<MethodCase>& info) {
                           return std::string(info.param.word);
                         });

TEST(ProblemSheetDraw, ADifferentSeedDrawsOtherProblemsAndTheKeyCanBeLeftOut) {
  const auto statements = [](std::uint64_t seed) {
    std::vector<std::string> out;
    for (const auto& problem : render::SheetProblems(Options(5, seed))) {
      out.push_back(problems::Statement(problem));
    }
    return out;
  };
  EXPECT_EQ(statements(3), statements(3));
  EXPECT_NE(statements(3), statements(4));

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("sans.pdf"));
  ASSERT_EQ(Duvara({QStringLiteral("--fiche"), QStringLiteral("2"), QStringLiteral("--problemes"),
                    QStringLiteral("--sans-corrige"), QStringLiteral("-o"), pdf})
                .status,
            0);
  EXPECT_FALSE(Text(pdf).contains(QStringLiteral("Corrigé")));
}

}  // namespace
