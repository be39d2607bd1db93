// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The views of a pupil's work computed from hand-made event lists: what an
// exercise took counts once, what came after its "Bravo !" not at all.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "history/reducers.h"
#include "mastery/mastery.h"

namespace {

using history::Event;
using history::EventKind;
using history::Verdict;

// A pupil's events, written as a script: each line stamped one second after
// the one before, on the day given to the constructor.
class Script {
 public:
  explicit Script(std::string day = "2026-12-16") : day_(std::move(day)) {}

  Script& Start(const std::string& exercise, std::optional<int> level = 3) {
    Event& e = Add(exercise, EventKind::Start);
    e.system = "3x+5y=-9 ; 6x-7y=33";
    e.level = level;
    return *this;
  }
  Script& Answer(const std::string& exercise, const std::string& row, Verdict verdict,
                 const std::string& diagnosis = {}) {
    Event& e = Add(exercise, EventKind::Answer);
    e.row = row;
    e.verdict = verdict;
    e.diagnosis = diagnosis;
    return *this;
  }
  Script& Hint(const std::string& exercise, const std::string& row) {
    Event& e = Add(exercise, EventKind::Hint);
    e.row = row;
    e.hintLevel = 1;
    return *this;
  }
  Script& Bravo(const std::string& exercise) {
    Add(exercise, EventKind::Bravo);
    return *this;
  }
  /// The next events are stamped on another day.
  Script& On(const std::string& day) {
    day_ = day;
    return *this;
  }
  const std::vector<Event>& events() const { return events_; }

 private:
  Event& Add(const std::string& exercise, EventKind kind) {
    Event e;
    e.id = "e" + std::to_string(events_.size());
    e.exerciseId = exercise;
    e.pupilKey = "ines";
    e.kind = kind;
    const int second = static_cast<int>(events_.size()) % 60;
    e.at = day_ + "T10:00:" + (second < 10 ? "0" : "") + std::to_string(second) + ".000+01:00";
    events_.push_back(e);
    return events_.back();
  }

  std::string day_;
  std::vector<Event> events_;
};

// One exercise finished, then its couple checked again, a wrong couple and a
// hint after the "Bravo !", as an extra Return on "valider" did.
Script WorkAfterTheEnd() {
  Script s;
  s.Start("a")
      .Answer("a", "multipliers", Verdict::Accepted)
      .Answer("a", "column", Verdict::Mistake, "signe oublié")
      .Answer("a", "couple", Verdict::Accepted)
      .Bravo("a")
      .Answer("a", "couple", Verdict::Accepted)
      .Bravo("a")
      .Answer("a", "couple", Verdict::Mistake, "couple mal écrit")
      .Hint("a", "couple")
      .Bravo("a");
  return s;
}

TEST(Accepted, KeepsEachExerciseUpToItsFirstBravo) {
  const std::vector<Event> kept = history::Accepted(WorkAfterTheEnd().events());
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_EQ(kept.back().kind, EventKind::Bravo);
  EXPECT_EQ(kept.back().id, "e4");
}

TEST(Accepted, DropsWorkOfAnExerciseNeverStartedAndEventsSentTwice) {
  Script s;
  s.Answer("ghost", "couple", Verdict::Accepted).Bravo("ghost").Start("b");
  std::vector<Event> events = s.events();
  events.push_back(events.back());  // the same start read from two sources
  const std::vector<Event> kept = history::Accepted(events);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.front().exerciseId, "b");
}

TEST(SessionRecordOf, CountsAnExerciseOnceWhateverCameAfterItsBravo) {
  const exercise::SessionRecord record = history::SessionRecordOf(WorkAfterTheEnd().events());
  EXPECT_EQ(record.Started(), 1);
  EXPECT_EQ(record.Finished(), 1);
  EXPECT_EQ(record.TotalRefusals(), 1);
  EXPECT_EQ(record.TotalHints(), 0);
  const exercise::ExerciseRecord& a = record.Exercises().front();
  EXPECT_EQ(a.steps[static_cast<std::size_t>(exercise::Row::Couple)].refusals(), 0);
  // Ended at its first "Bravo !", four seconds after its start.
  ASSERT_TRUE(a.endMs.has_value());
  EXPECT_EQ(*a.endMs - a.startMs, 4000);
}

TEST(SessionRecordOf, CountsARefusalForTheWritingAsAWritingNotAMistake) {
  Script s;
  s.Start("a")
      .Answer("a", "division", Verdict::Writing, "forme : espaces")
      .Answer("a", "division", Verdict::Mistake, "signe oublié")
      .Hint("a", "division");
  const exercise::SessionRecord record = history::SessionRecordOf(s.events());
  const auto& division =
      record.Exercises().front().steps[static_cast<std::size_t>(exercise::Row::Division)];
  EXPECT_EQ(division.writings, 1);
  EXPECT_EQ(division.mistakes, 1);
  EXPECT_EQ(division.diagnoses, (std::vector<std::string>{"forme : espaces", "signe oublié"}));
  EXPECT_EQ(division.hints, 1);
  EXPECT_EQ(record.TotalMistakes(), 1);
}

// A problem's refusals are named by the step they were at: the choice of
// the unknowns, the system's equations, the solving lines, the answer; a
// page of the notebook's lines stay the notebook's.
TEST(SessionRecordOf, NamesAProblemsRefusalsByTheStepTheyWereAt) {
  using exercise::LineStep;
  Script s;
  s.Start("problem")
      .Answer("problem", "choose_unknowns", Verdict::Accepted)
      .Answer("problem", "translate_sentence", Verdict::Mistake, "reversed")
      .Hint("problem", "translate_sentence")
      .Answer("problem", "translate_sentence", Verdict::Accepted)
      .Answer("problem", "translate_sentence", Verdict::Mistake, "swapped")
      .Answer("problem", "translate_sentence", Verdict::Accepted)
      .Answer("problem", "cahier-isolate", Verdict::Mistake, "deplacement-signe")
      .Answer("problem", "cahier-conclude", Verdict::Accepted)
      .Answer("problem", "answer_question", Verdict::Mistake, "unit")
      .Answer("problem", "answer_question", Verdict::Accepted)
      .Bravo("problem")
      .Start("page")
      .Answer("page", "cahier-reduce", Verdict::Mistake, "calcul")
      .Hint("page", "cahier-reduce");
  const exercise::SessionRecord record = history::SessionRecordOf(s.events());
  ASSERT_EQ(record.Exercises().size(), 2u);
  const exercise::ExerciseRecord& problem = record.Exercises()[0];
  const exercise::ExerciseRecord& page = record.Exercises()[1];
  EXPECT_TRUE(problem.problem);
  EXPECT_FALSE(page.problem);
  const auto at = [](const exercise::ExerciseRecord& ex, LineStep step) {
    return ex.lineSteps[static_cast<std::size_t>(step)];
  };
  EXPECT_EQ(at(problem, LineStep::Unknowns).refusals(), 0);
  EXPECT_EQ(at(problem, LineStep::Equations).diagnoses,
            (std::vector<std::string>{"reversed", "swapped"}));
  EXPECT_EQ(at(problem, LineStep::Equations).hints, 1);
  EXPECT_EQ(at(problem, LineStep::Lines).diagnoses,
            (std::vector<std::string>{"deplacement-signe"}));
  EXPECT_EQ(at(problem, LineStep::Answer).diagnoses, (std::vector<std::string>{"unit"}));
  EXPECT_EQ(at(page, LineStep::Lines).mistakes, 1);
  EXPECT_EQ(at(page, LineStep::Lines).hints, 1);
  // The totals still count every refusal, on no guided step.
  EXPECT_EQ(problem.steps[static_cast<std::size_t>(exercise::Row::None)].mistakes, 4);
  EXPECT_EQ(record.TotalMistakes(), 5);
  EXPECT_STREQ(exercise::LineStepName(LineStep::Lines, problem.problem), "lignes de la résolution");
  EXPECT_STREQ(exercise::LineStepName(LineStep::Lines, page.problem), "lignes du cahier");

  // The CSV gives them back apart.
  std::string error;
  const auto lines = exercise::ReadSessionCsv(exercise::SessionCsv(record, {}), &error);
  ASSERT_TRUE(lines) << error;
  ASSERT_EQ(lines->size(), 2u);
  EXPECT_EQ((*lines)[0].lineMistakes, (std::array<int, exercise::kLineStepCount>{1, 0, 2, 1}));
  EXPECT_EQ((*lines)[0].lineDiagnoses[static_cast<std::size_t>(LineStep::Equations)],
            (std::vector<std::string>{"reversed", "swapped"}));
  EXPECT_EQ((*lines)[1].lineMistakes, (std::array<int, exercise::kLineStepCount>{1, 0, 0, 0}));
  EXPECT_EQ(exercise::LevelText(problem), "problème");
}

// The notebook's drawn exercises are named for how they were drawn, a
// system typed in it stays a typed one.
TEST(SessionRecordOf, NamesTheNotebooksDrawnExercisesForWhatTheyAre) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {history::kDrawnSeconde, "Seconde\u00a0: tous les systèmes"},
      {history::kDrawnSecondeForPupil, "Adapté à l'élève (seconde)"},
      {history::kDrawnReading, "Lecture graphique"},
      {"", "système saisi"},
  };
  for (const auto& [drawn, named] : cases) {
    Script s;
    s.Start("page", std::nullopt);
    std::vector<Event> events = s.events();
    events.back().system = "x/2 + y = 3 ; 0,5x − y = 1";
    events.back().diagnosis = drawn;
    const exercise::SessionRecord record = history::SessionRecordOf(events);
    ASSERT_EQ(record.Exercises().size(), 1u);
    EXPECT_EQ(exercise::LevelText(record.Exercises().front()), named) << drawn;
  }
}

TEST(SessionRecordOf, KeepsTheExercisesStartedOnTheDayAsked) {
  Script s;
  s.Start("monday").Bravo("monday").On("2026-12-17").Start("tuesday").Start("typed", std::nullopt);
  EXPECT_EQ(history::SessionRecordOf(s.events(), "2026-12-16").Started(), 1);
  const exercise::SessionRecord tuesday = history::SessionRecordOf(s.events(), "2026-12-17");
  EXPECT_EQ(tuesday.Started(), 2);
  EXPECT_EQ(tuesday.Finished(), 0);
  // An exercise left for another ends when the next begins.
  EXPECT_TRUE(tuesday.Exercises().front().endMs.has_value());
  EXPECT_FALSE(tuesday.Exercises().back().level.has_value());  // typed
  EXPECT_EQ(history::SessionRecordOf(s.events()).Started(), 3);
}

TEST(SessionRecordOf, TellsASystemDrawnForThePupilFromOneOfItsLevel) {
  Script s;
  s.Start("drawn", 1).Start("chosen", 1);
  std::vector<Event> events = s.events();
  events.front().diagnosis = history::kDrawnForPupil;
  const exercise::SessionRecord record = history::SessionRecordOf(events);
  ASSERT_EQ(record.Exercises().size(), 2u);
  EXPECT_TRUE(record.Exercises().front().adapted);
  EXPECT_FALSE(record.Exercises().back().adapted);
}

TEST(RecordBuilder, KeptEventByEventIsTheRecordOfTheWholeLog) {
  Script s = WorkAfterTheEnd();
  s.Start("b").Answer("b", "column", Verdict::Writing, "forme : espaces").Hint("b", "column");
  history::RecordBuilder builder;
  for (const Event& event : s.events()) EXPECT_TRUE(builder.Add(event));
  const exercise::SessionRecord whole = history::SessionRecordOf(s.events());
  EXPECT_EQ(builder.record().Started(), whole.Started());
  EXPECT_EQ(builder.record().Finished(), whole.Finished());
  EXPECT_EQ(builder.record().MistakesByRow(), whole.MistakesByRow());
  EXPECT_EQ(builder.record().WritingsByRow(), whole.WritingsByRow());
  EXPECT_EQ(builder.record().HintsByRow(), whole.HintsByRow());
  // An event of an exercise begun before the last one: the whole log is
  // reduced again, as the file's record reads it.
  s.Start("c").Hint("b", "column");
  history::RecordBuilder again =
      history::RecordBuilderOf({s.events().begin(), s.events().end() - 1});
  EXPECT_FALSE(again.Add(s.events().back()));
  EXPECT_EQ(history::SessionRecordOf(s.events()).TotalHints(), 2);
}

// Begun means worked on: "d", drawn and left at once, is not counted.
TEST(CountByDay, CountsFinishedExercisesNotBravoEventsAndWorkedOnesOnly) {
  Script s = WorkAfterTheEnd();
  s.On("2026-12-17")
      .Start("b")
      .Answer("b", "couple", Verdict::Accepted)
      .Bravo("b")
      .Bravo("b")
      .Start("c")
      .Hint("c", "column")
      .Start("d");
  const auto days = history::CountByDay(s.events());
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days.at("2026-12-16").started, 1);
  EXPECT_EQ(days.at("2026-12-16").finished, 1);
  EXPECT_EQ(days.at("2026-12-17").started, 2);
  EXPECT_EQ(days.at("2026-12-17").finished, 1);
}

TEST(Mastery, LearnsNothingFromWorkAfterTheEnd) {
  // The multipliers were never answered before "Bravo !" (a system typed
  // with no multiplier to write): a mistake there afterwards would be their
  // first attempt.
  Script s;
  s.Start("a").Answer("a", "couple", Verdict::Accepted).Bravo("a");
  const mastery::Mastery before = mastery::Trace(s.events());
  s.Answer("a", "multipliers", Verdict::Mistake, "signe oublié")
      .Answer("a", "couple", Verdict::Mistake);
  const mastery::Mastery after = mastery::Trace(s.events());
  for (int i = 0; i < mastery::kSkillCount; ++i) {
    const auto skill = static_cast<mastery::Skill>(i);
    EXPECT_EQ(after.Observations(skill), before.Observations(skill));
    EXPECT_DOUBLE_EQ(after.Of(skill), before.Of(skill));
  }
}

struct TimeCase {
  const char* at;
  std::optional<std::int64_t> ms;
};

class EpochMs : public testing::TestWithParam<TimeCase> {};

TEST_P(EpochMs, ReadsTheTimesEventsAreStampedWith) {
  EXPECT_EQ(history::EpochMs(GetParam().at), GetParam().ms) << GetParam().at;
}

INSTANTIATE_TEST_SUITE_P(Times, EpochMs,
                         testing::Values(TimeCase{"1970-01-01T00:00:00.000Z", 0},
                                         TimeCase{"1970-01-01T01:00:00.250+01:00", 250},
                                         TimeCase{"2026-12-16T20:51:51.123+01:00", 1797450711123},
                                         TimeCase{"2026-12-16T14:51:51-05:00", 1797450711000},
                                         TimeCase{"2024-02-29T12:00:00Z", 1709208000000},
                                         TimeCase{"1969-12-31T23:59:59.999Z", -1},
                                         TimeCase{"2025-02-29T12:00:00Z", std::nullopt},
                                         TimeCase{"2026-13-01T00:00:00Z", std::nullopt},
                                         TimeCase{"2026-12-16T24:00:00Z", std::nullopt},
                                         TimeCase{"2026-12-16T20:51:51.1+01:00", std::nullopt},
                                         TimeCase{"2026-12-16T20:51:51+0100", std::nullopt},
                                         TimeCase{"2026-12-16", std::nullopt},
                                         TimeCase{"", std::nullopt}));

}  // namespace
