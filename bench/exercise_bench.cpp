// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The exercise library alone: drawing systems, building the texts the window
// shows and expects, converting typed integers.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "exercise/calculator.h"
#include "exercise/conversion.h"
#include "exercise/generator.h"
#include "exercise/progress.h"
#include "exercise/steps.h"
#include "exercise/texts.h"
#include "support/pupil.h"

namespace {

// Drawn once: the text builders cycle through many systems, so that no single
// case's branches and lengths are all a benchmark sees.
const std::vector<exercise::Exercise>& Systems() {
  static const std::vector<exercise::Exercise> systems = [] {
    exercise::ClockRandom random;
    random.Seed(20240611);
    std::vector<exercise::Exercise> all(1024);
    for (exercise::Exercise& ex : all) {
      exercise::GenerateSystem(ex, random);
      ex = bench::Solved(ex);
    }
    return all;
  }();
  return systems;
}

// Runs build(system) over the systems, one per iteration, and reports the rate.
template <typename Build>
void OverSystems(benchmark::State& state, Build build) {
  const std::vector<exercise::Exercise>& systems = Systems();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(build(systems[i]));
    i = (i + 1) % systems.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void GenerateSystem(benchmark::State& state) {
  exercise::ClockRandom random;
  random.Seed(1);
  exercise::Exercise ex;
  for (auto _ : state) {
    exercise::GenerateSystem(ex, random);
    benchmark::DoNotOptimize(ex);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GenerateSystem);

// The same draws through a source the generator does not know: what a test's
// fixed draws, or any other source, costs.
void GenerateSystemOtherSource(benchmark::State& state) {
  class Source final : public exercise::RandomSource {
   public:
    int Below(int bound) override { return clock_.Below(bound); }
    exercise::ClockRandom clock_;
  } random;
  random.clock_.Seed(1);
  exercise::Exercise ex;
  for (auto _ : state) {
    exercise::GenerateSystem(ex, random);
    benchmark::DoNotOptimize(ex);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GenerateSystemOtherSource);

void EquationText(benchmark::State& state) {
  OverSystems(state, [](const exercise::Exercise& ex) {
    return exercise::EquationText(ex.a1, ex.b1, ex.c1);
  });
}
BENCHMARK(EquationText);

void RewrittenText(benchmark::State& state) {
  OverSystems(state, [](const exercise::Exercise& ex) { return exercise::RewrittenText(ex, 2); });
}
BENCHMARK(RewrittenText);

void ColumnOf(benchmark::State& state) {
  OverSystems(state, [](const exercise::Exercise& ex) { return exercise::ColumnOf(ex); });
}
BENCHMARK(ColumnOf);

void CombinedText(benchmark::State& state) {
  OverSystems(state, [](const exercise::Exercise& ex) {
    const exercise::Equation combined = exercise::Combined(ex);
    return exercise::CombinedText(combined.a, combined.b, combined.c);
  });
}
BENCHMARK(CombinedText);

void QuotientMatches(benchmark::State& state) {
  OverSystems(state, [](const exercise::Exercise& ex) {
    const exercise::Equation combined = exercise::Combined(ex);
    return exercise::QuotientMatches(exercise::RemainingCoefficient(ex), combined.c, "-26:(-13)");
  });
}
BENCHMARK(QuotientMatches);

void SubstitutedText(benchmark::State& state) {
  OverSystems(state, [](const exercise::Exercise& ex) { return exercise::SubstitutedText(ex, 0); });
}
BENCHMARK(SubstitutedText);

void UnknownEquationText(benchmark::State& state) {
  OverSystems(state,
              [](const exercise::Exercise& ex) { return exercise::UnknownEquationText(ex, 1); });
}
BENCHMARK(UnknownEquationText);

void TransposeAnswer(benchmark::State& state) {
  OverSystems(state, [](const exercise::Exercise& ex) { return exercise::TransposeAnswer(ex, 0); });
}
BENCHMARK(TransposeAnswer);

void TransposeMessage(benchmark::State& state) {
  OverSystems(state,
              [](const exercise::Exercise& ex) { return exercise::TransposeMessage(ex, 0); });
}
BENCHMARK(TransposeMessage);

void CoupleText(benchmark::State& state) {
  OverSystems(state, [](const exercise::Exercise& ex) { return exercise::CoupleText(ex); });
}
BENCHMARK(CoupleText);

void SubstitutionItem(benchmark::State& state) {
  const std::string label = " x";
  int index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(exercise::SubstitutionItem(label, index));
    index ^= 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SubstitutionItem);

// The verdict on a rewritten equation, right and wrong in turn: what every
// press of "Valider" asks the model.
void SubmitRewrittenEquation(benchmark::State& state) {
  exercise::Exercise system;
  system.a1 = 3;
  system.b1 = 5;
  system.c1 = -9;
  system.a2 = 6;
  system.b2 = -7;
  system.c2 = 33;
  system.xsol = 2;
  system.ysol = -3;
  exercise::Progress progress;
  progress.Start(system);
  progress.SubmitMultipliers(std::string("2"), std::nullopt);
  const std::string answers[] = {"6x+10y=-19", "6x+10y=-18"};
  int index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(progress.Submit(answers[index]));
    // Back to the first equation after an accepted answer.
    if (progress.row() != exercise::Row::FirstEquation) {
      progress.Start(system);
      progress.SubmitMultipliers(std::string("2"), std::nullopt);
    }
    index ^= 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SubmitRewrittenEquation);

// The integer conversion on what pupils type: short decimals, a sign, the
// hexadecimal forms, and text it refuses (the error path throws).
void StrToInt(benchmark::State& state, std::vector<std::string> texts) {
  std::size_t i = 0;
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(exercise::StrToInt(texts[i]));
    } catch (const exercise::ConversionError& error) {
      benchmark::DoNotOptimize(error.what());
    }
    i = (i + 1) % texts.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(StrToInt, decimal, {"3", "-12", "+7", "  25", "2147483647", "-2147483648"});
BENCHMARK_CAPTURE(StrToInt, hex, {"$1F", "0x10", "XfF", "0X7fffffff"});
BENCHMARK_CAPTURE(StrToInt, refused, {"", "1 ", "abc", "2147483648", "-", "0x"});

void Calculate(benchmark::State& state) {
  const std::string ops[] = {"+", "-", "x", ":"};
  std::int64_t a = 1234;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(exercise::Calculate(ops[i], a, 7));
    i = (i + 1) % 4;
    ++a;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Calculate);

}  // namespace

BENCHMARK_MAIN();
