// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The pupils' file: what a click pays to hand an event over (the writer's
// queue), and how long the worker takes to write 10 000 events one
// transaction each, on a real SQLite file in a scratch folder.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QUuid>
#include <string>

#include "storage/event_writer.h"

namespace {

storage::Event MakeEvent(int n) {
  storage::Event event;
  event.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  event.exerciseId = "exercise-" + std::to_string(n / 14);
  event.pupilKey = "elodie martin";
  event.pupilName = "Élodie Martin";
  event.machine = "salle-b-12";
  event.at = "2026-12-16T10:00:00.000+01:00";
  event.kind = storage::EventKind::Answer;
  event.row = "column";
  event.verdict = storage::Verdict::Accepted;
  event.elapsedMs = 12000;
  return event;
}

// Returns once the worker has done all it was handed: it answers a load in
// order, after them (a pupil with no event, so that the load reads nothing).
void WaitForWorker(storage::EventWriter& writer) {
  QEventLoop loop;
  QObject::connect(&writer, &storage::EventWriter::loaded, &loop, &QEventLoop::quit);
  writer.Load(QStringLiteral("personne"));
  loop.exec();
}

// The cost on the window's thread: a click hands its event over and returns.
void BM_HandOver(benchmark::State& state) {
  QTemporaryDir dir;
  storage::EventWriter writer(dir.filePath(QStringLiteral("duvara.sqlite")));
  writer.Start();
  WaitForWorker(writer);
  int n = 0;
  for (auto _ : state) writer.Write(MakeEvent(n++));
  // Outside the timed loop: the worker catches up before the next run.
  WaitForWorker(writer);
}
BENCHMARK(BM_HandOver)->Unit(benchmark::kMicrosecond);

// 10 000 events written, each committed on its own, until the last is on disk.
void BM_Write10000(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    storage::EventWriter writer(dir.filePath(QStringLiteral("duvara.sqlite")));
    writer.Start();
    WaitForWorker(writer);
    state.ResumeTiming();
    for (int n = 0; n < count; ++n) writer.Write(MakeEvent(n));
    WaitForWorker(writer);
    if (writer.Kept() != 0) state.SkipWithError("events kept in memory: the file refused them");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Write10000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
