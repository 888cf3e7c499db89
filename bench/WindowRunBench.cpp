// The window's side of a run, offscreen: one redraw, a whole default run in
// the window against the same descent without a window, and how long the
// window goes without handling events in runs where the car hardly moves.

#include "assets/EmbeddedFonts.h"
#include "chart/ChartDrawing.h"
#include "platform/Application.h"
#include "scene/FrameBuffers.h"
#include "scene/SceneDrawing.h"
#include "simulation/SimulationState.h"
#include "simulation/WindowReadouts.h"
#include "ui/Unit1.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<TForm1> window;

void OpenWindow() {
    SimulationState = TSimulationState{};
    window = std::make_unique<TForm1>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitFor([] { return SimulationState.TimeScale != 0; }, 5000)) {
        qFatal("the window was never activated");
    }
}

// One frame of a run: the car drawn and shown, the slope restored, the trace
// extended, the events handled and the read-outs written.
void Redraw(benchmark::State& state) {
    OpenWindow();
    BeginSpeedTrace();
    std::int32_t frame = 0;
    for (auto _ : state) {
        SimulationState.CarX = 960 - frame % 900;
        SimulationState.Elapsed = 0.03 * (frame % 900);
        SimulationState.Speed = 0.05 * (frame % 900);
        FrameBitmap->canvas().Pen.Color = clBlue;
        DrawCar(SimulationState.CarX, 150);
        PresentFrame();
        RestoreSlopeBackground();
        PlotSpeedPoint();
        Application::ProcessMessages();
        ShowReadouts();
        ++frame;
    }
    window.reset();
}

void DefaultRunInTheWindow(benchmark::State& state) {
    OpenWindow();
    for (auto _ : state) {
        window->Button1->click();
    }
    window.reset();
}

// The same descent through downhill-run, the command-line companion (the
// process start is a few milliseconds of it).
void DefaultRunThroughDownhillRun(benchmark::State& state) {
    const std::string command = std::string(DOWNHILL_RUN) + " >/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("downhill-run failed");
        }
    }
}

// Starts a run, lets it go for a while, stops it with "Löschen", and reports
// the longest time between two handlings of events.
void LongestTimeWithoutEvents(benchmark::State& state, int gradient, bool rollingFriction,
                              int trackButton, int simSpeed) {
    OpenWindow();
    window->ScrollBar1->setValue(gradient);
    window->CheckBox2->setChecked(rollingFriction);
    window->findChild<QRadioButton*>(QString("RadioButton%1").arg(trackButton))->click();
    window->ScrollBar5->setValue(simSpeed);
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer sincePump;
        QTimer everyPump;
        everyPump.setInterval(0);
        QObject::connect(&everyPump, &QTimer::timeout, [&] {
            longest = std::max(longest, sincePump.nsecsElapsed() / 1e6);
            sincePump.restart();
        });
        QTimer::singleShot(2000, window.get(), [] { Form1->Button6->click(); });
        sincePump.start();
        everyPump.start();
        window->Button1->click();
    }
    state.counters["longest_ms"] = longest;
    window.reset();
}

void StalledRun(benchmark::State& state) {
    LongestTimeWithoutEvents(state, 1, true, 1, 20);
}

void FiveKmAtSlowestSpeed(benchmark::State& state) {
    LongestTimeWithoutEvents(state, 16, false, 5, 1);
}

BENCHMARK(Redraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(DefaultRunInTheWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DefaultRunThroughDownhillRun)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StalledRun)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FiveKmAtSlowestSpeed)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application app(argc, argv);
    Application::setQuitOnLastWindowClosed(false);
    InstallEmbeddedFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
