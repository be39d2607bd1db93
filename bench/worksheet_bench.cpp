// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Worksheets: the worked solution of one system, and whole sheets written as
// PDF, in memory and to a file (the file is written, then renamed, as the
// dialog and the command line do).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstddef>
#include <vector>

#include "documents/worked_solution.h"
#include "exercise/generator.h"
#include "exercise/levels.h"
#include "render/worksheet.h"

namespace {

void SolveByCombination(benchmark::State& state) {
  exercise::ClockRandom random;
  random.Seed(20240611);
  std::vector<exercise::Exercise> systems(1024);
  for (exercise::Exercise& ex : systems) exercise::GenerateSystem(ex, random);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(exercise::SolveByCombination(systems[i]));
    i = (i + 1) % systems.size();
  }
  state.SetItemsProcessed(state.iterations());
}

render::WorksheetOptions Options(int count, bool withKey) {
  render::WorksheetOptions options;
  options.count = count;
  options.withKey = withKey;
  options.level = exercise::Level::Three;
  options.seed = 20240611;
  return options;
}

// The sheet painted on a PDF writer over a buffer: no disk in the figure.
void PaintInMemory(benchmark::State& state) {
  const render::WorksheetOptions options =
      Options(static_cast<int>(state.range(0)), state.range(1) != 0);
  std::size_t bytes = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(600);
    render::PaintWorksheet(options, writer);
    bytes = static_cast<std::size_t>(buffer.size());
  }
  state.counters["PDF_KiB"] = static_cast<double>(bytes) / 1024.0;
}

// What a teacher waits for: the whole file written and renamed into place.
void WriteFile(benchmark::State& state) {
  const render::WorksheetOptions options = Options(static_cast<int>(state.range(0)), true);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("fiche.pdf"));
  QString error;
  for (auto _ : state) {
    if (!render::WriteWorksheetPdf(options, path, &error)) {
      state.SkipWithError(error.toUtf8().constData());
      break;
    }
  }
}

}  // namespace

BENCHMARK(SolveByCombination);
BENCHMARK(PaintInMemory)
    ->ArgsProduct({{1, 10, 40}, {0, 1}})
    ->ArgNames({"systems", "key"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(WriteFile)->Arg(40)->ArgName("systems")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char* argv[]) {
  // A sheet needs fonts, not a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
