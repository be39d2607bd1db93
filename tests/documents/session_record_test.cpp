// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "documents/session_record.h"
#include "systems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace exercise {
namespace {

using fixtures::MakeSystem;

// Drives a SessionRecord through scripted pupil sessions, then checks its counters, its CSV export
// and the small CSV and date helpers beneath it. The fixture replays refusals, hints, starts and
// ends in time order, because what an event counts for depends on which exercise is open when it
// arrives. One test reads the counters directly; another writes the same record with SessionCsv
// and reads it back with ReadSessionCsv, so both must agree on the figures. The remaining tests
// build their own records or texts, to pin down offsets, damaged input, quoting and rounding.
int At(const std::array<int, kRowCount>& counts, Row row) {
  return counts[static_cast<int>(row)];
}

// Three exercises: one finished after mistakes, writing refusals and a hint,
// one typed and left unfinished, one still being solved.
class ThreeExercises : public ::testing::Test {
 protected:
  void SetUp() override {
    // No exercise is open yet, so this refusal must leave no trace: the column row ends with two
    // mistakes, not three.
    record.Refuse(Row::Column, "ignored: nothing started");
    record.Start(MakeSystem(-3, 5, -21, 6, -7, 33), Level::Two, 1765795925500);
    // Without a third argument a refusal counts as a mistake. With the empty diagnosis below it
    // makes two mistakes for the column, and the writing refusal brings its refusals to three.
    record.Refuse(Row::Column, "signe oublié");
    record.Refuse(Row::Column, "", Refusal::Mistake);
    record.Refuse(Row::Column, "forme : espaces", Refusal::Writing);
    record.Hint(Row::Column);
    record.Refuse(Row::Division, "division à l'envers; \"R:C\"");
    record.Refuse(Row::None, "ignored: no step");
    record.Refuse(Row::Couple, "forme : séparateur du couple", Refusal::Writing);
    // The 61,400 ms become 61 whole seconds. The start lies half a second past 11:52:05 in local
    // time, so the end falls at 11:53:06.9 and is written 11:53:06.
    record.Bravo(1765795925500 + 61'400);
    // Finished: the couple typed again, wrong or right, counts for nothing.
    record.Refuse(Row::Couple, "couple inversé");
    record.Hint(Row::Couple);
    record.Bravo(1765795925500 + 90'000);
    // An absent level marks a system typed by the user, later shown as "système saisi". No Bravo
    // follows, so it is the next Start that ends this exercise.
    record.Start(MakeSystem(2, 3, 13, 4, -5, -7), std::nullopt, 1765796000000);
    record.Hint(Row::Multipliers);
    // The line break is deliberate: the export must turn it into a space so that the exercise
    // stays on one line of the file.
    record.Refuse(Row::Multipliers, "multiplicateur\nsur deux lignes");
    record.Refuse(Row::Multipliers, "case vide", Refusal::Writing);
    record.Start(MakeSystem(2, 3, 13, 4, 5, 23), Level::One, 1765796100000);
  }
  SessionRecord record;
};

TEST_F(ThreeExercises, CountsMistakesApartFromWritingAndNothingAfterBravo) {
  EXPECT_EQ(record.Started(), 3);
  EXPECT_EQ(record.Finished(), 1);
  // Two for the column, one for the division, one for the multipliers. The refusals with no
  // exercise open, with no row, and after the Bravo are all left out.
  EXPECT_EQ(record.TotalMistakes(), 4);
  EXPECT_EQ(record.TotalWritings(), 3);
  EXPECT_EQ(record.TotalRefusals(), 7);
  EXPECT_EQ(record.TotalHints(), 2);
  EXPECT_EQ(At(record.MistakesByRow(), Row::Column), 2);
  EXPECT_EQ(At(record.WritingsByRow(), Row::Column), 1);
  EXPECT_EQ(At(record.RefusalsByRow(), Row::Column), 3);
  EXPECT_EQ(At(record.MistakesByRow(), Row::Couple), 0);
  EXPECT_EQ(At(record.WritingsByRow(), Row::Couple), 1);
  EXPECT_EQ(At(record.MistakesByRow(), Row::Division), 1);
  EXPECT_EQ(At(record.MistakesByRow(), Row::Multipliers), 1);
  EXPECT_EQ(At(record.WritingsByRow(), Row::Multipliers), 1);
  EXPECT_EQ(At(record.RefusalsByRow(), Row::None), 0);
  EXPECT_EQ(At(record.HintsByRow(), Row::Couple), 0);

  const auto& exercises = record.Exercises();
  ASSERT_EQ(exercises.size(), 3u);
  EXPECT_TRUE(exercises[0].bravo);
  EXPECT_EQ(DurationSeconds(exercises[0]), 61) << "the second Bravo keeps the first end";
  // Mistakes and writing refusals share one list in order of arrival, and an empty diagnosis keeps
  // its place in it.
  EXPECT_EQ(exercises[0].steps[static_cast<int>(Row::Column)].diagnoses,
            (std::vector<std::string>{"signe oublié", "", "forme : espaces"}));
  EXPECT_EQ(exercises[0].steps[static_cast<int>(Row::Couple)].diagnoses,
            (std::vector<std::string>{"forme : séparateur du couple"}));
  EXPECT_FALSE(exercises[1].bravo);
  EXPECT_EQ(exercises[1].endMs, 1765796100000) << "left when the next one started";
  EXPECT_FALSE(exercises[2].endMs.has_value());
  EXPECT_EQ(LevelText(exercises[1].level), "système saisi");
  EXPECT_EQ(LevelText(exercises[2].level), "Niveau 1 — premiers pas");
}

TEST(RecordHeading, AnAdaptedExerciseSaysSoAndTheTitleFollowsTheScope) {
  SessionRecord record;
  record.Start(MakeSystem(2, 3, 13, 4, -5, -7), Level::One, 0, /*adapted=*/true);
  record.Start(MakeSystem(2, 3, 13, 4, -5, -7), Level::One, 1000);
  EXPECT_EQ(LevelText(record.Exercises()[0]), "Adapté à l'élève (niveau 1)");
  EXPECT_EQ(LevelText(record.Exercises()[1]), "Niveau 1 — premiers pas");
  EXPECT_NE(SessionCsv(record, {}).find(";Adapté à l'élève (niveau 1);"), std::string::npos);
  EXPECT_EQ(RecordTitle(RecordScope::Session), "Bilan de la séance");
  EXPECT_EQ(RecordTitle(RecordScope::Today), "Bilan de la journée");
  EXPECT_EQ(RecordTitle(RecordScope::All), "Bilan de toutes les séances");
  EXPECT_EQ(OwnerText({"Inès Dupont", "4e B"}), "Élève\u00a0: Inès Dupont · classe\u00a0: 4e B");
  EXPECT_EQ(OwnerText({"Inès Dupont", ""}), "Élève\u00a0: Inès Dupont");
}

// The days covered, in local time: an exercise at 23:30 UTC falls on the
// next day in Paris.
TEST(RecordHeading, PeriodInLocalDays) {
  constexpr std::int64_t kDay = 86'400'000;
  constexpr std::int64_t k15Dec2025 = 1765756800000;  // 00:00 UTC
  const auto paris = [](std::int64_t) { return 60; };
  SessionRecord empty;
  EXPECT_EQ(PeriodText(empty, paris), "");
  SessionRecord oneDay;
  oneDay.Start(MakeSystem(2, 3, 13, 4, -5, -7), Level::One, k15Dec2025 + 9 * 3'600'000);
  oneDay.Bravo(k15Dec2025 + 10 * 3'600'000);
  EXPECT_EQ(PeriodText(oneDay, paris), "le 15/12/2025");
  SessionRecord days = oneDay;
  days.Start(MakeSystem(2, 3, 13, 4, -5, -7), Level::One, k15Dec2025 + 2 * kDay + 23 * 3'600'000);
  EXPECT_EQ(PeriodText(days, paris), "du 15/12/2025 au 18/12/2025");
  EXPECT_EQ(PeriodText(days, [](std::int64_t) { return 0; }), "du 15/12/2025 au 17/12/2025");
}

TEST_F(ThreeExercises, CsvIsForAFrenchSpreadsheetAndReadsBack) {
  const std::string csv = SessionCsv(
      record, [](std::int64_t) { return 60; }, RecordOwner{"Inès Dupont", "4e B"});
  ASSERT_EQ(csv.rfind("\xEF\xBB\xBFÉlève;Classe;N°;Système;Niveau;Début;Fin;Durée (s);", 0), 0u)
      << csv.substr(0, 120);
  EXPECT_NE(csv.find(";Erreurs\u00a0: calcul en colonne;"), std::string::npos);
  EXPECT_NE(csv.find(";Écriture\u00a0: calcul en colonne;"), std::string::npos);
  // The systems in the notebook's typography, whose minus sign no
  // spreadsheet reads as a formula; their ";" is quoted. Each line says
  // whose it is.
  EXPECT_NE(csv.find("\r\nInès Dupont;4e B;1;\"−3x + 5y = −21 ; 6x − 7y = 33\";"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\r\nInès Dupont;4e B;2;\"2x + 3y = 13 ; 4x − 5y = −7\";"), std::string::npos)
      << csv;

  std::string error;
  const auto lines = ReadSessionCsv(csv, &error);
  ASSERT_TRUE(lines) << error;
  ASSERT_EQ(lines->size(), 3u);
  const CsvExerciseLine& first = (*lines)[0];
  EXPECT_EQ(first.pupil, "Inès Dupont");
  EXPECT_EQ(first.className, "4e B");
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(first.system, "−3x + 5y = −21 ; 6x − 7y = 33");
  EXPECT_EQ(first.level, "Niveau 2 — entraînement");
  EXPECT_EQ(first.start, "2025-12-15 11:52:05 +01:00") << "UTC shifted by 60 minutes";
  EXPECT_EQ(first.end, "2025-12-15 11:53:06 +01:00");
  EXPECT_EQ(first.durationSeconds, 61);
  EXPECT_TRUE(first.bravo);
  EXPECT_EQ(first.mistakes[static_cast<int>(Row::Column)], 2);
  EXPECT_EQ(first.writings[static_cast<int>(Row::Column)], 1);
  EXPECT_EQ(first.writings[static_cast<int>(Row::Couple)], 1);
  EXPECT_EQ(first.mistakes[static_cast<int>(Row::Couple)], 0);
  EXPECT_EQ(first.hints[static_cast<int>(Row::Column)], 1);
  EXPECT_EQ(first.diagnoses[static_cast<int>(Row::Column)],
            (std::vector<std::string>{"signe oublié", "", "forme : espaces"}));
  EXPECT_EQ(first.diagnoses[static_cast<int>(Row::Division)],
            (std::vector<std::string>{"division à l'envers; \"R:C\""}));

  const CsvExerciseLine& typed = (*lines)[1];
  EXPECT_EQ(typed.level, "système saisi");
  EXPECT_FALSE(typed.bravo);
  EXPECT_EQ(typed.diagnoses[static_cast<int>(Row::Multipliers)],
            (std::vector<std::string>{"multiplicateur sur deux lignes", "case vide"}));
  const CsvExerciseLine& current = (*lines)[2];
  EXPECT_EQ(current.end, "");
  EXPECT_FALSE(current.durationSeconds.has_value());

  // Every line, header included, has as many fields as the header, none on
  // two lines, none a spreadsheet would compute.
  const auto records = ParseCsv(csv);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 4u);
  for (const auto& fields : *records) {
    EXPECT_EQ(fields.size(), (*records)[0].size());
    for (const std::string& field : fields) {
      EXPECT_EQ(field.find_first_of("\r\n"), std::string::npos) << field;
      EXPECT_TRUE(field.empty() || std::string("=+-@\t").find(field[0]) == std::string::npos)
          << field;
    }
  }
}

TEST(SessionCsv, EachTimeCarriesItsOwnOffsetAcrossADaylightSavingChange) {
  // 2026-03-29 01:00 UTC: Paris goes from +01:00 to +02:00.
  constexpr std::int64_t kChange = 1774746000000;
  const UtcOffsetAt paris = [](std::int64_t ms) { return ms < kChange ? 60 : 120; };
  SessionRecord record;
  // Ten minutes before the change is 00:50 UTC, written 01:50 at +01:00; ten minutes after is
  // 01:10 UTC, written 03:10 at +02:00. One offset for the whole line would get one of them wrong.
  record.Start(MakeSystem(3, 5, -9, 6, -7, 33), Level::Three, kChange - 10 * 60'000);
  record.Bravo(kChange + 10 * 60'000);
  std::string error;
  const auto lines = ReadSessionCsv(SessionCsv(record, paris), &error);
  ASSERT_TRUE(lines) << error;
  ASSERT_EQ(lines->size(), 1u);
  EXPECT_EQ((*lines)[0].start, "2026-03-29 01:50:00 +01:00");
  EXPECT_EQ((*lines)[0].end, "2026-03-29 03:10:00 +02:00");
  EXPECT_EQ((*lines)[0].durationSeconds, 20 * 60) << "twenty minutes, not an hour and twenty";
}

TEST(SessionCsv, AnEmptyRecordIsTheHeaderAlone) {
  const SessionRecord empty;
  std::string error;
  // With no exercise there is no time to shift, so no offset function is given. The result must
  // hold an empty list, which is distinct from the absent value that reports a failure.
  const auto lines = ReadSessionCsv(SessionCsv(empty, {}), &error);
  ASSERT_TRUE(lines) << error;
  EXPECT_TRUE(lines->empty());
}

TEST(ReadSessionCsv, RefusesWhatItDidNotWrite) {
  SessionRecord record;
  record.Start(MakeSystem(3, 5, -9, 6, -7, 33), Level::Three, 0);
  const std::string csv = SessionCsv(record, {});
  // Everything after the header line. Its size also gives the header's length, which the last
  // broken text uses to replace the first character of the exercise line, its number, with "un".
  const std::string body = csv.substr(csv.find("\r\n") + 2);
  const std::vector<std::string> broken = {
      "",
      "a;b;c\r\n",
      csv.substr(0, csv.find("\r\n") + 2) + "1,\"3x+5y=-9\r\n",  // a quote left open
      csv + "2;x\r\n",                                           // too few fields
      csv.substr(0, csv.size() - body.size()) + "un" + body.substr(1),
  };
  for (const std::string& text : broken) {
    std::string error;
    EXPECT_FALSE(ReadSessionCsv(text, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(ParseCsv, UnderstandsQuotesAndLineBreaks) {
  // The byte order mark stands in its own literal because "a" is a hexadecimal digit and would
  // otherwise be taken into the \xBF escape. A final line break must not add an empty record,
  // while the two trailing separators do give two empty fields.
  const auto records = ParseCsv(
      "\xEF\xBB\xBF"
      "a;\"b;c\";\"d\"\"e\"\r\n\"f\ng\";;\n");
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0], (std::vector<std::string>{"a", "b;c", "d\"e"}));
  EXPECT_EQ((*records)[1], (std::vector<std::string>{"f\ng", "", ""}));
}

TEST(DateTimeText, WritesTheCivilDateAndTimeAndTheOffset) {
  EXPECT_EQ(DateTimeText(0, 0), "1970-01-01 00:00:00 +00:00");
  // Times before 1970 round down, not toward zero: -1.5 s becomes -2 s, hence :58 and not :59.
  EXPECT_EQ(DateTimeText(-1500, 0), "1969-12-31 23:59:58 +00:00");
  EXPECT_EQ(DateTimeText((951782400LL + 86399) * 1000, 0), "2000-02-29 23:59:59 +00:00");
  // One minute of offset carries 23:59:59 past the end of a leap day, so the shift must be applied
  // before the date is worked out.
  EXPECT_EQ(DateTimeText((951782400LL + 86399) * 1000, 1), "2000-03-01 00:00:59 +00:01");
  // The offset is in minutes: -300 is five hours back, and 330 below is five and a half hours
  // forward, so the half hour must appear in the suffix too.
  EXPECT_EQ(DateTimeText(1765795925500, -300), "2025-12-15 05:52:05 -05:00");
  EXPECT_EQ(DateTimeText(1765795925500, 330), "2025-12-15 16:22:05 +05:30");
}

}  // namespace
}  // namespace exercise
