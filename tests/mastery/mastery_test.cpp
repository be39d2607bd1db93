// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "mastery/mastery.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "feedback/diagnosis.h"
#include "mastery/notebook_skills.h"
#include "mastery/problem_skills.h"

namespace mastery {
namespace {

using exercise::Row;
using history::Event;
using history::EventKind;
using history::Verdict;

Event Start(const std::string& exercise, std::optional<int> level) {
  Event e;
  e.exerciseId = exercise;
  e.kind = EventKind::Start;
  e.level = level;
  return e;
}

Event Answer(const std::string& exercise, Row row, Verdict verdict,
             const std::string& diagnosis = "") {
  Event e;
  e.exerciseId = exercise;
  e.kind = EventKind::Answer;
  e.row = exercise::RowKey(row);
  e.verdict = verdict;
  e.diagnosis = diagnosis;
  return e;
}

Event Hint(const std::string& exercise, Row row) {
  Event e;
  e.exerciseId = exercise;
  e.kind = EventKind::Hint;
  e.row = exercise::RowKey(row);
  e.hintLevel = 1;
  return e;
}

// An attempt in an exercise of its own: each is one opportunity.
Attempt At(Row row, Verdict verdict, bool hintBefore = false, int level = 1) {
  static int exercises = 0;
  return {"e" + std::to_string(++exercises), row, verdict, "", hintBefore, level};
}

// The four updates worked by hand with initial 0.5, learn 0.1, guess 0.2, slip 0.1:
//   right:   0.5·0.9 / (0.5·0.9 + 0.5·0.2)             = 0.45/0.55       = 0.818182,
//            then 0.818182 + 0.181818·0.1                               = 0.836364;
//   right:   0.836364·0.9 / (0.752727 + 0.163636·0.2)  = 0.752727/0.785455 = 0.958333,
//            then + 0.041667·0.1                                        = 0.962500;
//   mistake: 0.9625·0.1 / (0.09625 + 0.0375·0.8)       = 0.09625/0.12625  = 0.762376,
//            then + 0.237624·0.1                                        = 0.786139;
//   right:   0.786139·0.9 / (0.707525 + 0.213861·0.2)  = 0.707525/0.750297 = 0.942993,
//            then + 0.057007·0.1                                        = 0.948694.
TEST(Mastery, UpdatesAsWorkedByHand) {
  std::array<Parameters, kSkillCount> parameters{};
  parameters.fill({0.5, 0.1, 0.2, 0.1});
  Mastery m(parameters);
  struct Step {
    Verdict verdict;
    double known;
  };
  const std::vector<Step> steps = {{Verdict::Accepted, 0.836364},
                                   {Verdict::Accepted, 0.962500},
                                   {Verdict::Mistake, 0.786139},
                                   {Verdict::Accepted, 0.948694}};
  for (const Step& step : steps) {
    m.Observe(At(Row::Transpose, step.verdict));
    EXPECT_NEAR(m.Of(Skill::Transpose), step.known, 5e-7);
  }
  EXPECT_FALSE(m.Mastered(Skill::Transpose));  // 0.9487 is short of 0.95
  EXPECT_EQ(m.Observations(Skill::Transpose), 4);
  // Nothing else moved.
  EXPECT_DOUBLE_EQ(m.Of(Skill::Sum), 0.5);
  EXPECT_EQ(m.Observations(Skill::Sum), 0);

  // Parameters that call a right answer impossible (knows nothing, never
  // guesses) leave the knowledge a number: only the learning is added.
  parameters.fill({0.0, 0.1, 0.0, 0.0});
  Mastery degenerate(parameters);
  degenerate.Observe(At(Row::Sum, Verdict::Accepted));
  EXPECT_DOUBLE_EQ(degenerate.Of(Skill::Sum), 0.1);
}

// However long the run of right answers, mistakes show again: one missed
// exercise leaves a skill mastered, two or three in a row do not (two where
// a right answer is rarely a guess), as docs/mastery.md's table says.
TEST(Mastery, MistakesAfterALongRunOfRightAnswersStillCount) {
  const int missedToLose[kSkillCount] = {2, 3, 3, 3, 3, 2, 3, 3};
  for (int s = 0; s < kSkillCount; ++s) {
    const auto skill = static_cast<Skill>(s);
    Row row = Row::None;
    for (int r = 1; r < exercise::kRowCount; ++r) {
      if (SkillOf(static_cast<Row>(r)) == skill) row = static_cast<Row>(r);
    }
    Mastery m;
    for (int i = 0; i < 200; ++i) m.Observe(At(row, Verdict::Accepted));
    EXPECT_DOUBLE_EQ(m.Of(skill), kKnownAtMost) << SkillKey(skill);
    for (int missed = 1; missed <= missedToLose[s]; ++missed) {
      m.Observe(At(row, Verdict::Mistake));
      EXPECT_EQ(m.Mastered(skill), missed < missedToLose[s])
          << SkillKey(skill) << " after " << missed << " missed: " << m.Of(skill);
    }
  }
}

// The column's defaults (initial 0.20, learn 0.10, guess 0.20, slip 0.10), by hand:
//   right:            0.2·0.9 / (0.18 + 0.8·0.2)      = 0.18/0.34     = 0.529412,
//                     then + 0.470588·0.1                           = 0.576471;
//   then a mistake:   0.576471·0.1 / (0.057647 + 0.423529·0.8) = 0.145401,
//                     then + 0.854599·0.1                           = 0.230861;
//   right after a hint, from 0.20, counts as a mistake:
//                     0.2·0.1 / (0.02 + 0.8·0.8)      = 0.02/0.66     = 0.030303,
//                     then + 0.969697·0.1                           = 0.127273.
TEST(Mastery, TraceReadsTheFirstAttemptsOfThePupilsEvents) {
  const Parameters column = DefaultParameters(Skill::Column);
  EXPECT_DOUBLE_EQ(column.initial, 0.20);
  EXPECT_DOUBLE_EQ(column.learn, 0.10);
  EXPECT_DOUBLE_EQ(column.guess, 0.20);
  EXPECT_DOUBLE_EQ(column.slip, 0.10);

  const Mastery rightThenWrong = Trace({
      Start("a", 1),
      Answer("a", Row::Column, Verdict::Writing, "forme : signe + manquant"),
      Answer("a", Row::Column, Verdict::Accepted),
      Start("b", 1),
      Answer("b", Row::Column, Verdict::Mistake, "soustraction d'un négatif"),
      Answer("b", Row::Column, Verdict::Accepted),
  });
  EXPECT_NEAR(rightThenWrong.Of(Skill::Column), 0.230861, 5e-7);
  EXPECT_EQ(rightThenWrong.Observations(Skill::Column), 2);

  const Mastery hinted = Trace({
      Start("a", 1),
      Hint("a", Row::Column),
      Answer("a", Row::Column, Verdict::Accepted),
  });
  EXPECT_NEAR(hinted.Of(Skill::Column), 0.127273, 5e-7);

  // A hint asked after the first attempt changes nothing.
  const Mastery hintedLater = Trace({
      Start("a", 1),
      Answer("a", Row::Column, Verdict::Accepted),
      Hint("a", Row::Column),
  });
  EXPECT_NEAR(hintedLater.Of(Skill::Column), 0.576471, 5e-7);
}

TEST(FirstAttempts, OnePerRowOfEachExerciseWritingRefusalsLeftOut) {
  const std::vector<Event> events = {
      Start("a", 2),
      Answer("a", Row::Multipliers, Verdict::Mistake, "multiplicateurs inversés"),
      Answer("a", Row::Multipliers, Verdict::Accepted),
      Start("b", std::nullopt),  // a typed system, in a second window
      Hint("b", Row::Multipliers),
      Answer("a", Row::FirstEquation, Verdict::Writing, "forme : ordre des termes"),
      Hint("a", Row::FirstEquation),  // after the writing refusal: before the first attempt
      Answer("a", Row::FirstEquation, Verdict::Accepted),
      Answer("b", Row::Multipliers, Verdict::Accepted),
      Answer("a", Row::Column, Verdict::Mistake, "case vide"),  // nothing typed yet
      Answer("a", Row::Column, Verdict::Mistake, "nombre : décimal"),
      Answer("a", Row::Column, Verdict::Accepted),
      Answer("a", Row::None, Verdict::Mistake),
      Answer("a", Row::Value, Verdict::None),
      Hint("a", Row::Sum),  // asked, then the exercise abandoned
  };
  struct Expected {
    std::string exercise;
    Row row;
    Verdict verdict;
    std::string diagnosis;
    bool hintBefore;
    int level;
  };
  const std::vector<Expected> expected = {
      {"a", Row::Multipliers, Verdict::Mistake, "multiplicateurs inversés", false, 2},
      {"a", Row::FirstEquation, Verdict::Accepted, "", true, 2},
      {"b", Row::Multipliers, Verdict::Accepted, "", true, 0},
      {"a", Row::Column, Verdict::Mistake, "nombre : décimal", false, 2},
  };
  const std::vector<Attempt> attempts = FirstAttempts(events);
  ASSERT_EQ(attempts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(attempts[i].exerciseId, expected[i].exercise) << i;
    EXPECT_EQ(attempts[i].row, expected[i].row) << i;
    EXPECT_EQ(attempts[i].verdict, expected[i].verdict) << i;
    EXPECT_EQ(attempts[i].diagnosis, expected[i].diagnosis) << i;
    EXPECT_EQ(attempts[i].hintBefore, expected[i].hintBefore) << i;
    EXPECT_EQ(attempts[i].level, expected[i].level) << i;
  }
}

// The slips are named by the diagnosis's own names: a renamed kind shows here.
TEST(Skills, WritingSlipsAreTheDiagnosisKindsThatSayNothingOfTheSkill) {
  using K = exercise::DiagnosisKind;
  const std::set<K> slips = {
      K::Empty,
      K::FormSpaces,
      K::FormTrailingSpace,
      K::FormMissingPlus,
      K::FormZeroWithoutPlus,
      K::FormExtraPlus,
      K::FormDivisorParentheses,
      K::FormDivisionSign,
      K::FormCoupleSeparator,
      K::FormCoupleParentheses,
      K::FormTermsOrder,
      K::FormNotation,
      K::ConversionEmpty,
      K::ConversionSpace,
      K::ConversionNotInteger,
  };
  for (int k = static_cast<int>(K::Correct); k <= static_cast<int>(K::NoOperator); ++k) {
    const auto kind = static_cast<K>(k);
    EXPECT_EQ(IsWritingSlip(exercise::DiagnosisKindName(kind)), slips.count(kind) == 1)
        << exercise::DiagnosisKindName(kind);
  }
  EXPECT_FALSE(IsWritingSlip(""));
}

TEST(Skills, KeysAreStableAndEveryStepThatChecksFeedsOne) {
  const std::vector<std::string> keys = {"multipliers", "multiply_equation", "column", "operation",
                                         "division",    "transpose",         "sum",    "couple"};
  std::set<std::string> names;
  for (int s = 0; s < kSkillCount; ++s) {
    EXPECT_EQ(SkillKey(static_cast<Skill>(s)), keys[s]);
    names.insert(SkillName(static_cast<Skill>(s)));
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kSkillCount));

  std::set<Skill> fed;
  for (int r = 0; r < exercise::kRowCount; ++r) {
    const auto row = static_cast<Row>(r);
    const std::optional<Skill> skill = SkillOf(row);
    EXPECT_EQ(skill.has_value(), row != Row::None && row != Row::Equation) << r;
    if (skill) fed.insert(*skill);
  }
  EXPECT_EQ(fed.size(), static_cast<std::size_t>(kSkillCount));
  EXPECT_EQ(SkillOf(Row::Column), Skill::Column);
  EXPECT_EQ(SkillOf(Row::SecondDivision), Skill::WriteDivision);
}

// Three right first attempts in a row at a level, the skill being mastered,
// make the skill mastered at that level; a mistake starts the run again.
TEST(Mastery, LevelRisesWhenEverySkillIsMasteredAtTheLevel) {
  Mastery m;
  EXPECT_EQ(m.Level(), 1);
  int exercises = 0;
  const auto allRight = [&m, &exercises](int level) {
    const std::string id = "x" + std::to_string(++exercises);
    for (int r = 1; r < exercise::kRowCount; ++r) {
      m.Observe({id, static_cast<Row>(r), Verdict::Accepted, "", false, level});
    }
  };
  allRight(1);
  allRight(1);
  EXPECT_EQ(m.Level(), 1);
  EXPECT_EQ(m.MasteredLevel(Skill::Multipliers), 0);
  allRight(1);
  // Every skill is one opportunity per exercise; the multipliers start
  // lowest: 0.20, then 0.648, 0.927, 0.989 after three right exercises.
  EXPECT_TRUE(m.Mastered(Skill::Multipliers));
  EXPECT_EQ(m.Level(), 2);

  // At level 2, a mistake in the third exercise restarts the multipliers' run.
  allRight(2);
  allRight(2);
  m.Observe({"mistake", Row::Multipliers, Verdict::Mistake, "", false, 2});
  allRight(2);
  EXPECT_EQ(m.Level(), 2);
  EXPECT_EQ(m.MasteredLevel(Skill::Multipliers), 1);
  EXPECT_EQ(m.MasteredLevel(Skill::Column), 2);
  allRight(2);
  allRight(2);
  EXPECT_EQ(m.Level(), 3);

  // Typed systems count for the knowledge, not for a level.
  Mastery typed;
  for (int i = 0; i < 10; ++i) {
    for (int r = 1; r < exercise::kRowCount; ++r) {
      typed.Observe(
          {"t" + std::to_string(i), static_cast<Row>(r), Verdict::Accepted, "", false, 0});
    }
  }
  EXPECT_TRUE(typed.Mastered(Skill::Multipliers));
  EXPECT_EQ(typed.Level(), 1);
}

// Simulated pupils, each exercise played through the pupil's events: every
// row answered once, as a pupil who answers right or wrong at the first try.
class SimulatedPupil {
 public:
  // Plays one exercise at level 1; `wrong` says which skills the pupil gets
  // wrong in it (at one of its rows only: the last).
  Mastery Play(const std::set<Skill>& wrong = {}) {
    const std::string id = "s" + std::to_string(++exercises_);
    events_.push_back(Start(id, 1));
    std::map<Skill, Row> lastRow;
    for (int r = 1; r < exercise::kRowCount; ++r) {
      if (const auto skill = SkillOf(static_cast<Row>(r))) lastRow[*skill] = static_cast<Row>(r);
    }
    for (int r = 1; r < exercise::kRowCount; ++r) {
      const auto row = static_cast<Row>(r);
      const auto skill = SkillOf(row);
      const bool mistake = skill && wrong.count(*skill) && lastRow[*skill] == row;
      events_.push_back(Answer(id, row, mistake ? Verdict::Mistake : Verdict::Accepted,
                               mistake ? "erreur de signe" : ""));
      if (mistake) events_.push_back(Answer(id, row, Verdict::Accepted));
    }
    return Trace(events_);
  }

 private:
  std::vector<Event> events_;
  int exercises_ = 0;
};

std::set<Skill> AllSkills() {
  std::set<Skill> all;
  for (int s = 0; s < kSkillCount; ++s) all.insert(static_cast<Skill>(s));
  return all;
}

// docs/mastery.md states it: three right exercises in a row make a fresh
// skill mastered, for every skill, whatever number of its rows an exercise
// holds (four for the divisions, two for the multiplied equations).
constexpr int kRightExercisesToMaster = 3;

TEST(SimulatedPupils, AlwaysRightMastersEverySkillAfterThreeExercisesNotBefore) {
  SimulatedPupil pupil;
  for (int n = 1; n <= kRightExercisesToMaster; ++n) {
    const Mastery m = pupil.Play();
    for (int s = 0; s < kSkillCount; ++s) {
      const auto skill = static_cast<Skill>(s);
      EXPECT_EQ(m.Observations(skill), n) << SkillKey(skill);
      EXPECT_EQ(m.Mastered(skill), n == kRightExercisesToMaster)
          << SkillKey(skill) << " after " << n << " exercises: " << m.Of(skill);
    }
  }
}

TEST(SimulatedPupils, AlwaysWrongMastersNothingAndStaysLow) {
  SimulatedPupil pupil;
  Mastery m;
  for (int n = 0; n < 40; ++n) m = pupil.Play(AllSkills());
  for (int s = 0; s < kSkillCount; ++s) {
    const auto skill = static_cast<Skill>(s);
    EXPECT_LT(m.Of(skill), 0.3) << SkillKey(skill);
  }
  EXPECT_EQ(m.Level(), 1);
}

// One mistake in an exercise, even after right rows of the same skill in it,
// makes the exercise a wrong one; and right rows after it do not mend it.
TEST(SimulatedPupils, OneWrongRowMakesTheExerciseWrongForItsSkill) {
  SimulatedPupil wrongOnce;
  SimulatedPupil rightOnce;
  const Mastery wrong = wrongOnce.Play({Skill::WriteDivision});
  const Mastery right = rightOnce.Play();
  const Mastery fresh;
  EXPECT_EQ(wrong.Observations(Skill::WriteDivision), 1);
  EXPECT_LT(wrong.Of(Skill::WriteDivision), fresh.Of(Skill::WriteDivision));
  EXPECT_GT(right.Of(Skill::WriteDivision), fresh.Of(Skill::WriteDivision));
  // The other skills of the exercise are untouched by it.
  EXPECT_DOUBLE_EQ(wrong.Of(Skill::Column), right.Of(Skill::Column));
}

// A pupil who gets a skill wrong for a while, then learns it: mastered
// three right exercises after learning; a single slip then leaves it
// mastered, and the level rises once every skill has its run.
TEST(SimulatedPupils, LearningPupilMastersThreeExercisesAfterLearning) {
  for (int s = 0; s < kSkillCount; ++s) {
    const auto skill = static_cast<Skill>(s);
    SimulatedPupil pupil;
    Mastery m;
    for (int n = 0; n < 4; ++n) m = pupil.Play({skill});
    EXPECT_FALSE(m.Mastered(skill)) << SkillKey(skill);
    int rights = 0;
    while (!m.Mastered(skill) && rights < 10) {
      m = pupil.Play();
      ++rights;
    }
    EXPECT_EQ(rights, kRightExercisesToMaster) << SkillKey(skill);
    EXPECT_EQ(m.Level(), 2) << SkillKey(skill);
    for (int n = 0; n < 5; ++n) m = pupil.Play();
    m = pupil.Play({skill});
    EXPECT_TRUE(m.Mastered(skill)) << SkillKey(skill) << " after one slip: " << m.Of(skill);
  }
}

// What the pupil reads: one French sentence, its own for each weakest skill,
// with a no-break space before ":" "!" "?" ";".
TEST(NextAdvice, OneSentencePerWeakestSkillInFrenchTypography) {
  const auto check = [](const std::string& advice) {
    EXPECT_FALSE(advice.empty());
    for (const char* bad : {" :", " !", " ?", " ;"}) {
      EXPECT_EQ(advice.find(bad), std::string::npos) << advice;
    }
    const char last = advice.back();
    EXPECT_TRUE(last == '.' || last == '!') << advice;
    for (const char* end : {". ", "! ", "? "}) {  // one sentence
      EXPECT_EQ(advice.find(end), std::string::npos) << advice;
    }
  };
  check(NextAdvice(Mastery()));

  std::set<std::string> advices;
  for (int s = 0; s < kSkillCount; ++s) {
    Mastery m;
    for (int r = 1; r < exercise::kRowCount; ++r) {
      const std::optional<Skill> skill = SkillOf(static_cast<Row>(r));
      const bool weak = skill == static_cast<Skill>(s);
      for (int i = 0; i < 3; ++i) {
        m.Observe(At(static_cast<Row>(r), weak ? Verdict::Mistake : Verdict::Accepted));
      }
    }
    ASSERT_EQ(m.Weakest(), static_cast<Skill>(s));
    const std::string advice = NextAdvice(m);
    check(advice);
    advices.insert(advice);
  }
  EXPECT_EQ(advices.size(), static_cast<std::size_t>(kSkillCount));

  Mastery everything;
  for (int level = 1; level <= 3; ++level) {
    for (int i = 0; i < 4; ++i) {
      for (int r = 1; r < exercise::kRowCount; ++r) {
        everything.Observe(At(static_cast<Row>(r), Verdict::Accepted, false, level));
      }
    }
    check(NextAdvice(everything));
    advices.insert(NextAdvice(everything));
  }
  EXPECT_EQ(everything.Level(), 3);
  EXPECT_EQ(advices.size(), static_cast<std::size_t>(kSkillCount) + 2);
}

// "Mes progrès" after work in the notebook or the problems only: the
// advice names the weakest of every skill worked, not a first system to begin.
TEST(NextAdvice, TheWeakestSkillWorkedWhereverItWasWorked) {
  const auto notebookWrong = [](NotebookMastery& m, NotebookSkill skill) {
    m.Observe({"", skill, false, false, ""});
  };
  const std::string begin = NextAdvice(Mastery());
  { EXPECT_EQ(NextAdvice(Mastery(), NotebookMastery(), ProblemMastery()), begin); }
  {
    NotebookMastery notebook;
    notebookWrong(notebook, NotebookSkill::Reduce);
    notebook.Observe({"", NotebookSkill::Isolate, true, false, ""});
    EXPECT_EQ(NextAdvice(Mastery(), notebook, ProblemMastery()),
              "Entraînez-vous dans le cahier à réduire et calculer avec des fractions.");
    ProblemMastery problems;
    problems.Observe({"", problems::Skill::TranslateSentence, false, false, ""});
    problems.Observe({"", problems::Skill::TranslateSentence, false, true, ""});
    EXPECT_EQ(NextAdvice(Mastery(), notebook, problems),
              "Entraînez-vous, dans les problèmes, à traduire une phrase en équation.");
    // A guided skill weaker still comes first, in the guided window's words.
    Mastery guided;
    for (int i = 0; i < 3; ++i) guided.Observe(At(Row::Column, Verdict::Mistake));
    EXPECT_EQ(NextAdvice(guided, notebook, problems), NextAdvice(guided));
  }
  {
    NotebookMastery notebook;
    for (int i = 0; i < 50 && !notebook.Mastered(NotebookSkill::Isolate); ++i) {
      notebook.Observe({"", NotebookSkill::Isolate, true, false, ""});
    }
    ASSERT_TRUE(notebook.Mastered(NotebookSkill::Isolate));
    const std::string done = NextAdvice(Mastery(), notebook, ProblemMastery());
    EXPECT_NE(done, begin);
    EXPECT_EQ(done.rfind("Ce que vous avez travaillé est acquis\u00a0:", 0), 0u) << done;
  }
}

}  // namespace
}  // namespace mastery
