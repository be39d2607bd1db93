// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window in process, offscreen: building it, showing it, each step
// handler, and whole exercises carried to "Bravo !" by an automated pupil who
// makes no mistake.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jeu/jeu.h"
#include "support/pupil.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double ThreadCpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Wall time and this thread's CPU time since construction. On a busy machine
// the wall time also holds other programs' turns; the CPU time does not.
class Stopwatch {
 public:
  double wall() const { return MicrosecondsSince(wall_); }
  double cpu() const { return ThreadCpuMicroseconds() - cpu_; }

 private:
  Clock::time_point wall_ = Clock::now();
  double cpu_ = ThreadCpuMicroseconds();
};

// Durations of one benchmark, reported as percentiles: a pupil feels the
// slow clicks, which a mean hides.
class Samples {
 public:
  void add(double microseconds) { values_.push_back(microseconds); }

  void report(benchmark::State& state, const char* prefix = "") {
    if (values_.empty()) return;
    std::sort(values_.begin(), values_.end());
    const auto at = [this](double fraction) {
      return values_[static_cast<std::size_t>(fraction * static_cast<double>(values_.size() - 1))];
    };
    const std::string p = prefix;
    state.counters[p + "p50_us"] = at(0.50);
    state.counters[p + "p99_us"] = at(0.99);
    state.counters[p + "max_us"] = values_.back();
  }

 private:
  std::vector<double> values_;
};

// Answers every message box as soon as its loop runs, and remembers its text:
// the pupil's path opens only "Bravo !", so any other text means the path
// went wrong. Watching Show costs next to nothing, unlike polling on a timer.
class BoxAnswerer : public QObject {
 public:
  std::vector<QString> texts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        texts.push_back(box->text());
        // Queued: exec() starts its loop after showing the box, and the
        // answer must reach that loop.
        QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

BoxAnswerer* answerer = nullptr;

// Lets the window do what its event loop would do after a click: layout,
// repaint into the backing store.
void Settle() {
  QCoreApplication::processEvents();
}

// One step of the pupil's path: what is typed first, then the click that runs
// the handler (the part that is timed).
struct Step {
  std::string name;
  std::function<void(Tfm&, const bench::Answers&)> type;
  std::function<void(Tfm&)> click;
  // Whether the step is on the path for these answers.
  std::function<bool(const bench::Answers&)> applies = [](const bench::Answers&) { return true; };
  bool opensBravo = false;
};

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

void Nothing(Tfm&, const bench::Answers&) {}

// From "Nouveau système" to the couple, ticking both multipliers and copying
// the first equation by a click on it on the way, as a pupil may.
std::vector<Step> ExerciseSteps() {
  std::vector<Step> steps;
  steps.push_back({"Button1Click", Nothing, [](Tfm& fm) { fm.Button1->click(); }});
  steps.push_back({"MultiplierBoxToggled/M1", Nothing, [](Tfm& fm) { fm.M1->click(); }});
  steps.push_back({"MultiplierBoxToggled/M2", Nothing, [](Tfm& fm) { fm.M2->click(); }});
  steps.push_back({"Button2Click",
                   [](Tfm& fm, const bench::Answers& a) {
                     fm.co1->setText(QString::number(a.k1));
                     fm.co2->setText(QString::number(a.k2));
                   },
                   [](Tfm& fm) { fm.Button2->click(); }});
  steps.push_back({"EquationClick", Nothing, [](Tfm& fm) { emit fm.eq1->clicked(); }});
  steps.push_back({"Button4Click/first",
                   [](Tfm& fm, const bench::Answers& a) { fm.rep->setText(Q(a.first)); },
                   [](Tfm& fm) { fm.Button4->click(); }});
  steps.push_back({"Button4Click/second",
                   [](Tfm& fm, const bench::Answers& a) { fm.rep->setText(Q(a.second)); },
                   [](Tfm& fm) { fm.Button4->click(); }});
  steps.push_back({"RG1Click", Nothing, [](Tfm& fm) { fm.RG1->item(0)->click(); }});
  steps.push_back({"Button3Click",
                   [](Tfm& fm, const bench::Answers& a) {
                     fm.fe1->setText(Q(a.a));
                     fm.fe2->setText(Q(a.b));
                     fm.fe3->setText(Q(a.c));
                   },
                   [](Tfm& fm) { fm.Button3->click(); }});
  steps.push_back({"Button5Click/division",
                   [](Tfm& fm, const bench::Answers& a) { fm.fe4->setText(Q(a.division)); },
                   [](Tfm& fm) { fm.Button5->click(); },
                   [](const bench::Answers& a) { return a.divisionRow; }});
  steps.push_back({"Button5Click/value",
                   [](Tfm& fm, const bench::Answers& a) { fm.fe5->setText(Q(a.value)); },
                   [](Tfm& fm) { fm.Button5->click(); }});
  steps.push_back({"RG2Click", Nothing, [](Tfm& fm) { fm.RG2->item(0)->click(); }});
  steps.push_back({"Button6Click/transpose",
                   [](Tfm& fm, const bench::Answers& a) { fm.fe6->setText(Q(a.transpose)); },
                   [](Tfm& fm) { fm.Button6->click(); }});
  steps.push_back({"Button6Click/sum",
                   [](Tfm& fm, const bench::Answers& a) { fm.fe7->setText(Q(a.sum)); },
                   [](Tfm& fm) { fm.Button6->click(); }});
  steps.push_back({"Button6Click/division",
                   [](Tfm& fm, const bench::Answers& a) { fm.fe8->setText(Q(a.secondDivision)); },
                   [](Tfm& fm) { fm.Button6->click(); }});
  steps.push_back({"Button6Click/value",
                   [](Tfm& fm, const bench::Answers& a) { fm.fe9->setText(Q(a.secondValue)); },
                   [](Tfm& fm) { fm.Button6->click(); }});
  Step bravo{"Button6Click/couple",
             [](Tfm& fm, const bench::Answers& a) { fm.couple->setText(Q(a.couple)); },
             [](Tfm& fm) { fm.Button6->click(); }};
  bravo.opensBravo = true;
  steps.push_back(bravo);
  return steps;
}

// The calculator, beside the exercise: choosing ":" then "=".
std::vector<Step> CalculatorSteps() {
  std::vector<Step> steps;
  steps.push_back({"OperatorClick",
                   [](Tfm& fm, const bench::Answers&) {
                     fm.Edit1->setText(QStringLiteral("-26"));
                     fm.Edit2->setText(QStringLiteral("-13"));
                   },
                   [](Tfm& fm) { fm.Button11->click(); }});
  steps.push_back({"Button7Click", Nothing, [](Tfm& fm) { fm.Button7->click(); }});
  return steps;
}

const std::vector<Step> kExercisePath = ExerciseSteps();
const std::vector<Step> kCalculatorPath = CalculatorSteps();

// The window the handlers run on, shown as the program shows it.
Tfm* window = nullptr;

void ShowWindow(Tfm& fm) {
  fm.showMaximized();
  fm.activateWindow();
  for (int i = 0; i < 10; ++i) Settle();
}

// Set when a benchmark stopped because the window did not take the pupil's
// answers: the program then exits with an error, so a smoke run fails.
bool pathWentWrong = false;

// Checks what the boxes said since the last call: only "Bravo !" when the
// step that opens it ran, nothing otherwise.
bool PathHeld(benchmark::State& state, bool bravoExpected) {
  const std::vector<QString> expected =
      bravoExpected ? std::vector<QString>{QStringLiteral("Bravo !")} : std::vector<QString>{};
  if (answerer->texts == expected) {
    answerer->texts.clear();
    return true;
  }
  const QString said = answerer->texts.empty() ? QStringLiteral("no box") : answerer->texts.front();
  state.SkipWithError(("the pupil's path went wrong: " + said.toStdString()).c_str());
  pathWentWrong = true;
  answerer->texts.clear();
  return false;
}

// Runs the steps of path before index (typing, click, repaint), drawing new
// systems until the step at index is on the path; returns the answers.
bench::Answers CarryTo(Tfm& fm, const std::vector<Step>& path, std::size_t index) {
  bench::Answers answers;
  for (;;) {
    for (std::size_t i = 0; i < index; ++i) {
      const Step& step = path[i];
      // The system is drawn by the first step; the answers follow from it.
      if (i == 1 && &path == &kExercisePath) answers = bench::AnswersFor(fm.Exercise());
      if (!step.applies(answers)) continue;
      step.type(fm, answers);
      step.click(fm);
      Settle();
    }
    // The first two steps come before any answer is known, and are on every path.
    if (index < 2 || path[index].applies(answers)) return answers;
  }
}

// Each iteration carries a new exercise up to the step, types its answer, then
// times the click alone (the handler); the repaint that follows is timed with
// it apart, as "frame".
void Handler(benchmark::State& state, const std::vector<Step>* path, std::size_t index) {
  Tfm& fm = *window;
  const Step& measured = (*path)[index];
  Samples wall;
  Samples cpu;
  Samples frame;
  for (auto _ : state) {
    const bench::Answers answers = CarryTo(fm, *path, index);
    if (!PathHeld(state, false)) break;
    measured.type(fm, answers);
    Settle();
    const Stopwatch stopwatch;
    measured.click(fm);
    const double clickWall = stopwatch.wall();
    const double clickCpu = stopwatch.cpu();
    Settle();
    frame.add(stopwatch.wall());
    state.SetIterationTime(clickWall / 1e6);
    wall.add(clickWall);
    cpu.add(clickCpu);
    if (!PathHeld(state, measured.opensBravo)) break;
  }
  wall.report(state);
  cpu.report(state, "cpu_");
  frame.report(state, "frame_");
}

// Whole exercises: from "Nouveau système" to "Bravo !" answered, with the
// typing, the clicks and the repaints after each, as the event loop runs them.
// The clicks alone (the handlers, the "Bravo !" box included) are summed apart.
void Exercise(benchmark::State& state) {
  Tfm& fm = *window;
  Samples wall;
  Samples cpu;
  Samples clicksCpu;
  for (auto _ : state) {
    const Stopwatch stopwatch;
    double clicks = 0;
    bench::Answers answers;
    for (std::size_t i = 0; i < kExercisePath.size(); ++i) {
      const Step& step = kExercisePath[i];
      if (i == 1) answers = bench::AnswersFor(fm.Exercise());
      if (!step.applies(answers)) continue;
      step.type(fm, answers);
      const double before = ThreadCpuMicroseconds();
      step.click(fm);
      clicks += ThreadCpuMicroseconds() - before;
      Settle();
    }
    const double elapsed = stopwatch.wall();
    state.SetIterationTime(elapsed / 1e6);
    wall.add(elapsed);
    cpu.add(stopwatch.cpu());
    clicksCpu.add(clicks);
    if (!PathHeld(state, true)) break;
  }
  wall.report(state);
  cpu.report(state, "cpu_");
  clicksCpu.report(state, "clicks_cpu_");
}

// Building the whole window, every control in its start state (not shown).
void BuildWindow(benchmark::State& state) {
  Samples wall;
  Samples cpu;
  for (auto _ : state) {
    const Stopwatch stopwatch;
    auto fm = std::make_unique<Tfm>();
    const double elapsed = stopwatch.wall();
    cpu.add(stopwatch.cpu());
    state.SetIterationTime(elapsed / 1e6);
    wall.add(elapsed);
    fm.reset();
  }
  wall.report(state);
  cpu.report(state, "cpu_");
}

// Counts paint events, to tell when a window's first frame is done.
class PaintWatcher : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// Building the window and showing it maximised up to its first painted frame.
void ShowWindowToFirstFrame(benchmark::State& state) {
  Samples wall;
  Samples cpu;
  PaintWatcher watcher;
  qApp->installEventFilter(&watcher);
  for (auto _ : state) {
    watcher.paints = 0;
    const Stopwatch stopwatch;
    auto fm = std::make_unique<Tfm>();
    fm->showMaximized();
    while (watcher.paints == 0) QCoreApplication::processEvents();
    // The rest of the turn in which the paint came: the frame's flush.
    QCoreApplication::processEvents();
    const double elapsed = stopwatch.wall();
    cpu.add(stopwatch.cpu());
    state.SetIterationTime(elapsed / 1e6);
    wall.add(elapsed);
    fm.reset();
    Settle();
  }
  qApp->removeEventFilter(&watcher);
  wall.report(state);
  cpu.report(state, "cpu_");
}

// Which widgets each step of an exercise repaints, and how often: what a
// change to the painting should shrink. Counted per widget by its name (or
// its class, for a nameless one), over the second exercise of the run, so
// that the first one's fonts and glyph caches are out of it.
class PaintCensus : public QObject {
 public:
  std::map<QString, int> counts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      QString name = watched->objectName();
      if (name.isEmpty()) {
        const QObject* parent = watched->parent();
        name = QString::fromLatin1(watched->metaObject()->className());
        if (parent && !parent->objectName().isEmpty())
          name += QLatin1String(" in ") + parent->objectName();
      }
      ++counts[name];
    }
    return QObject::eventFilter(watched, event);
  }
};

int PrintPaints(Tfm& fm) {
  PaintCensus census;
  for (int exercise = 0; exercise < 2; ++exercise) {
    bench::Answers answers;
    for (std::size_t i = 0; i < kExercisePath.size(); ++i) {
      const Step& step = kExercisePath[i];
      if (i == 1) answers = bench::AnswersFor(fm.Exercise());
      if (!step.applies(answers)) continue;
      step.type(fm, answers);
      if (exercise == 1) qApp->installEventFilter(&census);
      step.click(fm);
      Settle();
      qApp->removeEventFilter(&census);
      if (exercise == 0) continue;
      int total = 0;
      QString line;
      for (const auto& [name, count] : census.counts) {
        total += count;
        line +=
            QLatin1Char(' ') + name + (count > 1 ? QStringLiteral("×%1").arg(count) : QString());
      }
      std::printf("%-26s %3d:%s\n", step.name.c_str(), total, qPrintable(line));
      census.counts.clear();
    }
  }
  return answerer->texts.size() == 2 ? 0 : 1;
}

// Saves the window as the screen shows it after each step of a few
// exercises drawn from fixed seeds, one PNG a step, into `folder`: two
// builds' folders compared pixel for pixel tell whether a change to the
// painting changed the look. `seeded` is what the window draws from.
int SaveFrames(Tfm& fm, exercise::ClockRandom& seeded, const QString& folder) {
  int saved = 0;
  for (int seed = 1; seed <= 4; ++seed) {
    seeded.Seed(static_cast<std::uint64_t>(seed));
    bench::Answers answers;
    for (std::size_t i = 0; i < kExercisePath.size(); ++i) {
      const Step& step = kExercisePath[i];
      if (i == 1) answers = bench::AnswersFor(fm.Exercise());
      if (!step.applies(answers)) continue;
      step.type(fm, answers);
      step.click(fm);
      Settle();
      const QPixmap frame = fm.screen()->grabWindow(fm.winId());
      const QString name =
          QStringLiteral("%1/%2-%3.png").arg(folder).arg(seed).arg(i, 2, 10, QLatin1Char('0'));
      if (!frame.save(name)) return 1;
      ++saved;
    }
  }
  std::printf("%d frames saved in %s\n", saved, qPrintable(folder));
  return answerer->texts.size() == 4 ? 0 : 1;
}

// The offscreen platform warns at every window shown that it cannot pass size
// hints on; every message box would add that line to the results.
QtMessageHandler previousMessageHandler = nullptr;

void QuietOffscreenHints(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
  if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
  if (previousMessageHandler) {
    previousMessageHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
}

// Takes "--iterations=N" out of the arguments: how many times each benchmark
// runs, for a quick smoke run; 0 when absent.
int TakeIterations(int& argc, char* argv[]) {
  const std::string flag = "--iterations=";
  int iterations = 0;
  int kept = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i];
    if (i > 0 && argument.rfind(flag, 0) == 0) {
      iterations = std::max(1, std::atoi(argument.c_str() + flag.size()));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return iterations;
}

// --seed=N draws the exercises of the timed runs from a fixed seed, so that
// two builds' instruction counts are counted on the same systems (the
// plot's numbers and the captions' lengths change with the system).
std::optional<std::uint64_t> TakeSeed(int& argc, char* argv[]) {
  const std::string flag = "--seed=";
  std::optional<std::uint64_t> seed;
  int kept = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i];
    if (i > 0 && argument.rfind(flag, 0) == 0) {
      seed = std::strtoull(argument.c_str() + flag.size(), nullptr, 10);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return seed;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The benchmarks need no screen; a caller may still choose another platform.
  // The offscreen screen is made a school monitor's size: on the default
  // 800 x 800 one the window scrolls, and every step would repaint it whole.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BENCH_SCREEN_CONFIG);
  }
  const int iterations = TakeIterations(argc, argv);
  const std::optional<std::uint64_t> seed = TakeSeed(argc, argv);
  const bool paints = argc > 1 && std::string(argv[argc - 1]) == "--paints";
  if (paints) --argc;
  QString frames;
  // Removed when the program ends.
  std::deque<QTemporaryDir> scratch;
  if (argc > 2 && std::string(argv[argc - 2]) == "--frames") {
    frames = QString::fromLocal8Bit(argv[argc - 1]);
    argc -= 2;
    // Empty data and settings folders: the pupils' file and the settings
    // that earlier runs left would change what the window shows.
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const QTemporaryDir& folder = scratch.emplace_back();
      if (!folder.isValid()) return 1;
      qputenv(variable, QFile::encodeName(folder.path()));
    }
  }
  const auto runs = [iterations](int usual) { return iterations > 0 ? iterations : usual; };
  previousMessageHandler = qInstallMessageHandler(QuietOffscreenHints);
  QApplication app(argc, argv);
  // A focused edit's blinking cursor repaints it twice a second: under
  // valgrind, which runs an exercise for seconds, that would add repaints
  // the exercise does not make and that vary with the machine's load.
  QApplication::setCursorFlashTime(0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  BoxAnswerer boxAnswerer;
  answerer = &boxAnswerer;
  app.installEventFilter(&boxAnswerer);

  benchmark::RegisterBenchmark("BuildWindow", BuildWindow)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(runs(300));
  benchmark::RegisterBenchmark("ShowWindowToFirstFrame", ShowWindowToFirstFrame)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(runs(200));
  for (const std::vector<Step>* path : {&kExercisePath, &kCalculatorPath}) {
    for (std::size_t i = 0; i < path->size(); ++i) {
      benchmark::RegisterBenchmark(("Handler/" + (*path)[i].name).c_str(), Handler, path, i)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(runs(1000));
    }
  }
  benchmark::RegisterBenchmark("Exercise", Exercise)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(runs(1000));

  // The systems come from a fixed seed when one is given, from the clock
  // otherwise; the boxes are the desktop's, answered as soon as they run.
  exercise::ClockRandom draws;
  if (seed) draws.Seed(*seed);
  ui::DesktopDialogs desktop;
  Tfm fm(desktop, draws);
  window = &fm;
  ShowWindow(fm);
  if (paints) return PrintPaints(fm);
  if (!frames.isEmpty()) return SaveFrames(fm, draws, frames);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  window = nullptr;
  return pathWentWrong ? 1 : 0;
}
