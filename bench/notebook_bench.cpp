// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Judging a typed line of the notebook, diagnosis included, over 10 000
// lines as pupils type them: the lines that solve drawn systems of every kind
// (right), and each of them with one slip (a sign turned, a number changed,
// a term dropped), which the judge refuses and diagnoses. Reports the
// median and the 99th percentile of one judgement.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "notebook/generator.h"
#include "notebook/hints.h"

namespace {

struct Typed {
  notebook::Page page;  // the page as it stood when the line was typed
  std::string line;
};

// A slip a pupil makes: the first sign turned, or a digit changed.
std::string Slip(const std::string& line, std::mt19937& random) {
  std::string slipped = line;
  const std::size_t minus = slipped.find("−");
  const std::size_t plus = slipped.find('+');
  switch (std::uniform_int_distribution<int>(0, 2)(random)) {
    case 0:
      if (minus != std::string::npos) return slipped.replace(minus, 3, "+");
      if (plus != std::string::npos) return slipped.replace(plus, 1, "−");
      break;
    case 1:
      for (char& c : slipped) {
        if (c >= '1' && c <= '8') {
          ++c;
          return slipped;
        }
      }
      break;
    default:
      break;
  }
  return slipped + " + 1";
}

const std::vector<Typed>& Corpus() {
  static const std::vector<Typed> corpus = [] {
    std::mt19937 random(20270102);
    std::vector<Typed> all;
    while (all.size() < 10000) {
      const notebook::DrawnSystem drawn = notebook::DrawSecondeSystem(random);
      std::optional<notebook::Page> page =
          notebook::Page::FromText(drawn.first, drawn.second, nullptr);
      page->set_method(static_cast<notebook::Method>(all.size() % 4));
      while (!page->finished() && all.size() < 10000) {
        const std::string line = notebook::NextLine(*page);
        all.push_back({*page, Slip(line, random)});
        all.push_back({*page, line});
        page->Submit(line);
      }
    }
    return all;
  }();
  return corpus;
}

// One pass over the corpus per iteration; each line's judgement timed on its
// own, so that the percentiles are of one line, not of the pass.
void JudgeTypedLines(benchmark::State& state) {
  const std::vector<Typed>& corpus = Corpus();
  std::vector<double> micros;
  micros.reserve(corpus.size() * 4);
  std::size_t wrong = 0;
  for (auto _ : state) {
    for (const Typed& typed : corpus) {
      const auto start = std::chrono::steady_clock::now();
      const notebook::Verdict verdict = typed.page.Judge(typed.line);
      const auto end = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(verdict);
      wrong += verdict.accepted() ? 0 : 1;
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  const auto at = [&micros](double q) {
    return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
  };
  state.counters["lines"] = static_cast<double>(corpus.size());
  state.counters["refused_share"] = static_cast<double>(wrong) / static_cast<double>(micros.size());
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.SetItemsProcessed(static_cast<std::int64_t>(micros.size()));
}
BENCHMARK(JudgeTypedLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
