// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The mastery library: tracing a pupil's whole history, which the window
// does when a pupil opens "Mes progrès" or starts a new adapted system, and
// the adaptive draw itself.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "exercise/generator.h"
#include "exercise/row.h"
#include "history/event.h"
#include "mastery/mastery.h"

namespace {

// A year's work of a pupil: 200 exercises of the 13 rows, a first attempt
// wrong one time in six, a hint before it one time in ten, a writing
// refusal one time in twenty; every event filled as the database gives it
// back, identifiers and times included.
const std::vector<history::Event>& History() {
  static const std::vector<history::Event> history = [] {
    exercise::ClockRandom random;
    random.Seed(20240611);
    std::vector<history::Event> events;
    int serial = 0;
    const auto event = [&](const std::string& exerciseId, history::EventKind kind) {
      history::Event e;
      char id[40];
      std::snprintf(id, sizeof id, "5f0c2a1e-0000-4000-8000-%012d", serial++);
      e.id = id;
      e.exerciseId = exerciseId;
      e.pupilKey = "camille martin";
      e.pupilName = "Camille Martin";
      e.machine = "salle-b-poste-07";
      e.at = "2026-03-12T10:41:07+01:00";
      e.kind = kind;
      return e;
    };
    for (int n = 0; n < 200; ++n) {
      // The exercise is named by its Start event's identifier.
      char startId[40];
      std::snprintf(startId, sizeof startId, "5f0c2a1e-0000-4000-8000-%012d", serial);
      const std::string exerciseId = startId;
      history::Event start = event(exerciseId, history::EventKind::Start);
      start.system = "3x-2y=7 ; 5x+3y=-1";
      start.level = 1 + n / 70;
      events.push_back(start);
      for (int r = 1; r < exercise::kRowCount; ++r) {
        const char* row = exercise::RowKey(static_cast<exercise::Row>(r));
        if (random.Below(10) == 0) {
          history::Event hint = event(exerciseId, history::EventKind::Hint);
          hint.row = row;
          hint.hintLevel = 1;
          events.push_back(hint);
        }
        history::Event answer = event(exerciseId, history::EventKind::Answer);
        answer.row = row;
        answer.elapsedMs = 4200;
        if (random.Below(20) == 0) {
          answer.verdict = history::Verdict::Writing;
          answer.diagnosis = "forme : espaces";
          events.push_back(answer);
        }
        if (random.Below(6) == 0) {
          answer.verdict = history::Verdict::Mistake;
          answer.diagnosis = "erreur de signe";
          events.push_back(answer);
        }
        answer.verdict = history::Verdict::Accepted;
        answer.diagnosis.clear();
        events.push_back(answer);
      }
      events.push_back(event(exerciseId, history::EventKind::Bravo));
    }
    return events;
  }();
  return history;
}

void TraceHistory(benchmark::State& state) {
  const std::vector<history::Event>& history = History();
  for (auto _ : state) {
    const mastery::Mastery m = mastery::Trace(history);
    benchmark::DoNotOptimize(m.Of(mastery::Skill::Column));
  }
  state.counters["events"] = static_cast<double>(history.size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(history.size()));
}
BENCHMARK(TraceHistory)->Unit(benchmark::kMicrosecond);

// A mastery at `level` whose weakest skill is `weak`.
mastery::Mastery MasteryAt(int level, mastery::Skill weak) {
  mastery::Mastery m;
  for (int lvl = 1; lvl <= 3; ++lvl) {
    for (int i = 0; i < 6; ++i) {
      // An exercise of its own each time: its rows are one opportunity.
      const std::string id = "e" + std::to_string(lvl * 10 + i);
      for (int r = 1; r < exercise::kRowCount; ++r) {
        const auto row = static_cast<exercise::Row>(r);
        const bool wrong = lvl >= level && mastery::SkillOf(row) == weak;
        m.Observe({id, row, wrong ? history::Verdict::Mistake : history::Verdict::Accepted, "",
                   false, lvl});
      }
    }
  }
  return m;
}

// The draw for a beginner (level 1, the multipliers weakest) and for a
// confirmed pupil whose weakest step has the rarest hard case (a negative
// term to transpose in both equations, one level 3 system in four).
void DrawFor(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const auto weak = static_cast<mastery::Skill>(state.range(1));
  const mastery::Mastery m = MasteryAt(level, weak);
  exercise::ClockRandom random;
  random.Seed(7);
  for (auto _ : state) {
    const exercise::Exercise ex = mastery::DrawFor(m, random);
    benchmark::DoNotOptimize(ex);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DrawFor)
    ->Args({1, static_cast<int>(mastery::Skill::Multipliers)})
    ->Args({3, static_cast<int>(mastery::Skill::Transpose)});

}  // namespace

BENCHMARK_MAIN();
