#include "documents/session_record.h"
#include "systems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace exercise {
namespace {

using fixtures::MakeSystem;

int At(const std::array<int, kRowCount>& counts, Row row) {
  return counts[static_cast<int>(row)];
}

// Three exercises: one finished after mistakes and a hint, one typed and left
// unfinished, one still being solved.
class ThreeExercises : public ::testing::Test {
 protected:
  void SetUp() override {
    record.Refuse(Row::Column, "ignored: nothing started");
    record.Start(MakeSystem(3, 5, -9, 6, -7, 33), Level::Two, 1765795925500);
    record.Refuse(Row::Column, "signe oublié");
    record.Refuse(Row::Column, "");
    record.Hint(Row::Column);
    record.Refuse(Row::Division, "division à l'envers, \"R:C\"");
    record.Refuse(Row::None, "ignored: no step");
    record.Bravo(1765795925500 + 61'400);
    record.Bravo(1765795925500 + 90'000);  // the button pressed again
    record.Start(MakeSystem(2, 3, 13, 4, -5, -7), std::nullopt, 1765796000000);
    record.Hint(Row::Multipliers);
    record.Refuse(Row::Multipliers, "multiplicateur\nsur deux lignes");
    record.Start(MakeSystem(2, 3, 13, 4, 5, 23), Level::One, 1765796100000);
  }
  SessionRecord record;
};

TEST_F(ThreeExercises, CountsWhatHappened) {
  EXPECT_EQ(record.Started(), 3);
  EXPECT_EQ(record.Finished(), 1);
  EXPECT_EQ(record.TotalRefusals(), 4);
  EXPECT_EQ(record.TotalHints(), 2);
  const auto refusals = record.RefusalsByRow();
  EXPECT_EQ(At(refusals, Row::Column), 2);
  EXPECT_EQ(At(refusals, Row::Division), 1);
  EXPECT_EQ(At(refusals, Row::Multipliers), 1);
  EXPECT_EQ(At(refusals, Row::None), 0);
  EXPECT_EQ(At(record.HintsByRow(), Row::Column), 1);

  const auto& exercises = record.Exercises();
  ASSERT_EQ(exercises.size(), 3u);
  EXPECT_TRUE(exercises[0].bravo);
  EXPECT_EQ(DurationSeconds(exercises[0]), 61) << "the second Bravo keeps the first end";
  EXPECT_EQ(exercises[0].steps[static_cast<int>(Row::Column)].diagnoses,
            (std::vector<std::string>{"signe oublié", ""}));
  EXPECT_FALSE(exercises[1].bravo);
  EXPECT_EQ(exercises[1].endMs, 1765796100000) << "left when the next one started";
  EXPECT_FALSE(exercises[2].endMs.has_value());
  EXPECT_EQ(LevelText(exercises[1].level), "système saisi");
  EXPECT_EQ(LevelText(exercises[2].level), "Niveau 1 — premiers pas");
}

TEST_F(ThreeExercises, CsvHasAHeaderAndOneLinePerExerciseAndReadsBack) {
  const std::string csv = SessionCsv(record, 60);
  ASSERT_EQ(csv.rfind("N°,Système,Niveau,Début,Fin,Durée (s),« Bravo ! » atteint,", 0), 0u)
      << csv.substr(0, 120);
  EXPECT_NE(csv.find("Refus : calcul en colonne"), std::string::npos);

  std::string error;
  const auto lines = ReadSessionCsv(csv, &error);
  ASSERT_TRUE(lines) << error;
  ASSERT_EQ(lines->size(), 3u);
  const CsvExerciseLine& first = (*lines)[0];
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(first.system, "3x+5y=-9 ; 6x-7y=33");
  EXPECT_EQ(first.level, "Niveau 2 — entraînement");
  EXPECT_EQ(first.start, "2025-12-15 11:52:05") << "UTC shifted by the offset of 60 minutes";
  EXPECT_EQ(first.end, "2025-12-15 11:53:06");
  EXPECT_EQ(first.durationSeconds, 61);
  EXPECT_TRUE(first.bravo);
  EXPECT_EQ(first.refusals[static_cast<int>(Row::Column)], 2);
  EXPECT_EQ(first.hints[static_cast<int>(Row::Column)], 1);
  EXPECT_EQ(first.diagnoses[static_cast<int>(Row::Column)],
            (std::vector<std::string>{"signe oublié", ""}));
  EXPECT_EQ(first.diagnoses[static_cast<int>(Row::Division)],
            (std::vector<std::string>{"division à l'envers, \"R:C\""}));

  const CsvExerciseLine& typed = (*lines)[1];
  EXPECT_EQ(typed.level, "système saisi");
  EXPECT_FALSE(typed.bravo);
  EXPECT_EQ(typed.diagnoses[static_cast<int>(Row::Multipliers)],
            (std::vector<std::string>{"multiplicateur sur deux lignes"}));
  const CsvExerciseLine& current = (*lines)[2];
  EXPECT_EQ(current.end, "");
  EXPECT_FALSE(current.durationSeconds.has_value());

  // Every line, header included, has as many fields as the header.
  const auto records = ParseCsv(csv);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 4u);
  for (const auto& fields : *records) EXPECT_EQ(fields.size(), (*records)[0].size());
}

TEST(SessionCsv, AnEmptyRecordIsTheHeaderAlone) {
  const SessionRecord empty;
  std::string error;
  const auto lines = ReadSessionCsv(SessionCsv(empty, 0), &error);
  ASSERT_TRUE(lines) << error;
  EXPECT_TRUE(lines->empty());
}

TEST(ReadSessionCsv, RefusesWhatItDidNotWrite) {
  SessionRecord record;
  record.Start(MakeSystem(3, 5, -9, 6, -7, 33), Level::Three, 0);
  const std::string csv = SessionCsv(record, 0);
  const std::string body = csv.substr(csv.find("\r\n") + 2);
  const std::vector<std::string> broken = {
      "",
      "a,b,c\r\n",
      csv.substr(0, csv.find("\r\n") + 2) + "1,\"3x+5y=-9\r\n",  // a quote left open
      csv + "2,x\r\n",                                           // too few fields
      csv.substr(0, csv.size() - body.size()) + "un" + body.substr(1),
  };
  for (const std::string& text : broken) {
    std::string error;
    EXPECT_FALSE(ReadSessionCsv(text, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(ParseCsv, UnderstandsQuotesAndLineBreaks) {
  const auto records = ParseCsv(
      "\xEF\xBB\xBF"
      "a,\"b,c\",\"d\"\"e\"\r\n\"f\ng\",,\n");
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0], (std::vector<std::string>{"a", "b,c", "d\"e"}));
  EXPECT_EQ((*records)[1], (std::vector<std::string>{"f\ng", "", ""}));
}

TEST(DateTimeText, WritesTheCivilDateAndTime) {
  EXPECT_EQ(DateTimeText(0, 0), "1970-01-01 00:00:00");
  EXPECT_EQ(DateTimeText(-1500, 0), "1969-12-31 23:59:58");
  EXPECT_EQ(DateTimeText((951782400LL + 86399) * 1000, 0), "2000-02-29 23:59:59");
  EXPECT_EQ(DateTimeText((951782400LL + 86399) * 1000, 1), "2000-03-01 00:00:59");
  EXPECT_EQ(DateTimeText(1765795925500, -300), "2025-12-15 05:52:05");
}

}  // namespace
}  // namespace exercise
