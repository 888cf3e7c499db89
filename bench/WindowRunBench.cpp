// The window's side of a run: one redraw, a whole default run in the window
// against the same descent through downhill-run, how long the window goes
// without handling events in runs where the car hardly moves, and the time
// from a process start to the window's first painted frame, and the processor
// time of a start up to that frame against a minimal Qt Widgets window (and,
// to tell the text system's set-up from the rest, against the same window
// with one line of text in the program's face).
//
// Offscreen unless QT_QPA_PLATFORM says otherwise; bench/window-bench-x11.sh
// runs it on the X11 platform under a private Xvfb.

#include "BenchTiming.h"
#include "ProgramRun.h"
#include "assets/EmbeddedFonts.h"
#include "chart/ChartDrawing.h"
#include "platform/Application.h"
#include "simulation/SimulationState.h"
#include "simulation/WindowRun.h"
#include "ui/FittedWindow.h"
#include "ui/QtTranslations.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<TForm1> window;

constexpr const char* FirstFrameFlag = "--first-frame-only";
constexpr const char* MinimalWindowFlag = "--minimal-window-only";
constexpr const char* MinimalTextWindowFlag = "--minimal-text-window-only";

// Ends the process once the picture of the paint event it sees has been
// pushed to the screen.
void EndAfterThisFrame(QObject* context) {
    QMetaObject::invokeMethod(
        context, [] { std::_Exit(0); }, Qt::QueuedConnection);
}

// Opens the window as the program's main() does (German Qt texts, shown
// through ScreenFit) and ends the process as soon as the start scene (drawn
// as the window is first shown) has been painted to it.
int FirstFrameOnly() {
    UseGermanQtTranslations();
    window = std::make_unique<TForm1>();
    struct ScenePainted : QObject {
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            if (event->type() == QEvent::Paint && SimulationState.TimeScale != 0) {
                EndAfterThisFrame(this);
            }
            return false;
        }
    } scenePainted;
    window->PaintBox1->installEventFilter(&scenePainted);
    const ScreenFit shown(*window, 1.0);
    return Application::exec();
}

// The reference for the start-up: a plain widget window of the program's
// window's size, shown maximized as the program shows its window (so both
// fill the same area, with a window manager or without one), ended after its
// first frame. With `withText`, the window also shows one line in the
// program's own face, registered as the program registers it: what any
// window that draws text pays for the font system's set-up (fontconfig reads
// its whole configuration on X11), the plain window never pays.
int MinimalWindowOnly(QSize size, bool withText) {
    QWidget plain;
    struct Painted : QObject {
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                EndAfterThisFrame(this);
            }
            return false;
        }
    } painted;
    if (withText) {
        InstallEmbeddedFonts();
        auto* line = new QLabel(QStringLiteral("Geschwindigkeit"), &plain);
        line->move(8, 8);
        // The label paints after the window: its picture is then complete.
        line->installEventFilter(&painted);
    } else {
        plain.installEventFilter(&painted);
    }
    plain.resize(size);
    plain.showMaximized();
    plain.activateWindow();
    return QApplication::exec();
}

// Lets the window handle what is waiting, its painting included, as it does
// while a user moves the mouse to the next control: what a run is measured
// by is then the run's own work.
void Settle() {
    if (!QTest::qWaitForWindowExposed(window.get())) {
        qFatal("the window was never shown");
    }
    QTest::qWait(200);
}

void OpenWindow() {
    SimulationState = TSimulationState{};
    window = std::make_unique<TForm1>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitFor([] { return SimulationState.TimeScale != 0; }, 60000)) {
        qFatal("the window was never activated");
    }
}

// One frame of a run as the program draws it (WindowRun::Frame): the row
// recorded, the car drawn and shown, the slope restored, the trace extended,
// the events handled and the read-outs written. The car crosses the scene
// again and again, with the time and the speed rising along.
void Redraw(benchmark::State& state) {
    OpenWindow();
    BeginSpeedTrace();
    {
        WindowRun run(*window);
        std::int32_t frame = 0;
        for (auto _ : state) {
            SimulationState.CarX = 960 - frame % 900;
            SimulationState.CarY = 150;
            SimulationState.Elapsed = 0.03 * (frame % 900);
            SimulationState.Speed = 0.05 * (frame % 900);
            run.Frame();
            ++frame;
        }
    }
    window.reset();
}

// The whole default run in the window and the same descent through
// downhill-run, the command-line companion (its process start is a few
// milliseconds of it), taken in turns so that both see the same load: the
// medians of their wall-clock times (`ratio`) and of their processor times
// (`cpu_ratio`, which a busy machine disturbs less; the window's counts its
// whole process, the toolkit's threads included).
void DefaultRunWindowAgainstDownhillRun(benchmark::State& state) {
    OpenWindow();
    Settle();
    std::vector<double> windowWall;
    std::vector<double> windowCpu;
    std::vector<double> commandLineWall;
    std::vector<double> commandLineCpu;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        windowCpu.push_back(bench::CpuSecondsOf([] { window->Button1->click(); }));
        windowWall.push_back(double(clock.nsecsElapsed()) / 1e9);
        const std::optional<bench::ProgramTimes> commandLine = bench::RunProgram(DOWNHILL_RUN, {});
        if (!commandLine) {
            state.SkipWithError("downhill-run failed");
            break;
        }
        commandLineWall.push_back(commandLine->wallSeconds);
        commandLineCpu.push_back(commandLine->cpuSeconds);
    }
    state.counters["window_s"] = bench::Median(windowWall);
    state.counters["downhill_run_s"] = bench::Median(commandLineWall);
    state.counters["ratio"] = bench::Median(windowWall) / bench::Median(commandLineWall);
    state.counters["window_cpu_s"] = bench::Median(windowCpu);
    state.counters["downhill_run_cpu_s"] = bench::Median(commandLineCpu);
    state.counters["cpu_ratio"] = bench::Median(windowCpu) / bench::Median(commandLineCpu);
    window.reset();
}

// The default run under "Echtzeit": its wall time against the descent's own
// 35.9 s, and the share of a processor the process used while it waited (its
// processor time less that of the same run without the pace, over the time
// it waited).
void DefaultRunInRealTime(benchmark::State& state) {
    OpenWindow();
    QAction* realTime = window->findChild<QAction*>("RealTimePace");
    QAction* asFastAsPossible = window->findChild<QAction*>("PaceAsFastAsPossible");
    const auto run = [] {
        const std::clock_t processorBefore = std::clock();
        QElapsedTimer clock;
        clock.start();
        window->Button1->click();
        return std::pair{clock.nsecsElapsed() / 1e9,
                         static_cast<double>(std::clock() - processorBefore) / CLOCKS_PER_SEC};
    };
    for (auto _ : state) {
        asFastAsPossible->setChecked(true);
        const auto [unpacedWall, unpacedProcessor] = run();
        realTime->setChecked(true);
        const auto [wall, processor] = run();
        state.counters["wall_s"] = wall;
        state.counters["descent_s"] = SimulationState.Elapsed;
        state.counters["processor_share"] = processor / wall;
        state.counters["processor_share_waiting"] =
            (processor - unpacedProcessor) / (wall - unpacedWall);
    }
    window.reset();
}

// Starts a run, lets it go for a while, stops it with "Löschen", and reports
// the longest time between two handlings of events (`longest_ms`), and the
// most processor time the program spent between two (`longest_cpu_ms`): on a
// busy machine the first also holds the time the system gave to others.
void LongestTimeWithoutEvents(benchmark::State& state, int gradient, bool rollingFriction,
                              int trackButton, int simSpeed) {
    OpenWindow();
    window->ScrollBar1->setValue(gradient);
    window->CheckBox2->setChecked(rollingFriction);
    window->findChild<QRadioButton*>(QString("RadioButton%1").arg(trackButton))->click();
    window->ScrollBar5->setValue(simSpeed);
    Settle();
    double longest = 0;
    double longestCpu = 0;
    for (auto _ : state) {
        QElapsedTimer sincePump;
        double cpuAtPump = bench::ProcessCpuSeconds();
        QTimer everyPump;
        everyPump.setInterval(0);
        QObject::connect(&everyPump, &QTimer::timeout, [&] {
            longest = std::max(longest, sincePump.nsecsElapsed() / 1e6);
            const double cpu = bench::ProcessCpuSeconds();
            longestCpu = std::max(longestCpu, (cpu - cpuAtPump) * 1e3);
            cpuAtPump = cpu;
            sincePump.restart();
        });
        QTimer::singleShot(2000, window.get(), [] { Form1->Button6->click(); });
        sincePump.start();
        everyPump.start();
        window->Button1->click();
    }
    state.counters["longest_ms"] = longest;
    state.counters["longest_cpu_ms"] = longestCpu;
    window.reset();
}

void StalledRun(benchmark::State& state) {
    LongestTimeWithoutEvents(state, 1, true, 1, 20);
}

void FiveKmAtSlowestSpeed(benchmark::State& state) {
    LongestTimeWithoutEvents(state, 16, false, 5, 1);
}

BENCHMARK(Redraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(DefaultRunWindowAgainstDownhillRun)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(DefaultRunInRealTime)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(StalledRun)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FiveKmAtSlowestSpeed)->Unit(benchmark::kMillisecond)->Iterations(1);

// This program started again as the window alone (see FirstFrameOnly): from
// the process start to the first frame that shows the start scene.
void ProcessStartToFirstFrame(benchmark::State& state) {
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    for (auto _ : state) {
        const std::optional<bench::ProgramTimes> start = bench::RunProgram(self, {FirstFrameFlag});
        if (!start) {
            state.SkipWithError("the window did not paint its first frame");
            return;
        }
        state.SetIterationTime(start->wallSeconds);
    }
}
BENCHMARK(ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// The size the program's window has where nothing maximizes it (a bare X
// server, the offscreen platform): the form's own.
QSize ProgramWindowSize() {
    const TForm1 form;
    return form.size();
}

// The processor time of a start up to the first complete frame against a
// minimal Qt Widgets window of the same size, started in turns in the same
// run: `first_frame_ratio` is the window's median over the minimal one's,
// `first_frame_ratio_text` over the minimal one's with a line of text.
void StartUpCpuAgainstMinimalWindow(benchmark::State& state) {
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const QSize size = ProgramWindowSize();
    const std::string sizeOption =
        std::to_string(size.width()) + "x" + std::to_string(size.height());
    std::vector<double> program;
    std::vector<double> minimal;
    std::vector<double> minimalText;
    for (auto _ : state) {
        for (int round = 0; round < 10; ++round) {
            const auto programStart = bench::RunProgram(self, {FirstFrameFlag});
            const auto minimalStart = bench::RunProgram(self, {MinimalWindowFlag, sizeOption});
            const auto textStart = bench::RunProgram(self, {MinimalTextWindowFlag, sizeOption});
            if (!programStart || !minimalStart || !textStart) {
                state.SkipWithError("a window did not paint its first frame");
                return;
            }
            program.push_back(programStart->cpuSeconds);
            minimal.push_back(minimalStart->cpuSeconds);
            minimalText.push_back(textStart->cpuSeconds);
        }
    }
    const double programCpu = bench::Median(program);
    const double minimalCpu = bench::Median(minimal);
    const double minimalTextCpu = bench::Median(minimalText);
    state.counters["program_ms"] = programCpu * 1e3;
    state.counters["minimal_ms"] = minimalCpu * 1e3;
    state.counters["minimal_text_ms"] = minimalTextCpu * 1e3;
    state.counters["first_frame_ratio"] = programCpu / minimalCpu;
    state.counters["first_frame_ratio_text"] = programCpu / minimalTextCpu;
}
BENCHMARK(StartUpCpuAgainstMinimalWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (argc == 3 && (mode == MinimalWindowFlag || mode == MinimalTextWindowFlag)) {
        QApplication app(argc, argv);
        const QStringList size = QString(argv[2]).split('x');
        return MinimalWindowOnly(QSize(size.value(0).toInt(), size.value(1).toInt()),
                                 mode == MinimalTextWindowFlag);
    }
    Application app(argc, argv);
    InstallEmbeddedFonts();
    if (argc == 2 && mode == FirstFrameFlag) {
        return FirstFrameOnly();
    }
    Application::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
