// What keeping the run's rows costs a run: the default descent through the
// shared loop with a host that records a row at every pixel the car moves, as the window
// does, against the same descent with a host that records nothing. Compare
// their times; the rows are about a thousand against 35922372 steps.

#include "simulation/DescentLoop.h"
#include "simulation/DescentSettings.h"
#include "simulation/RunRecording.h"

#include <benchmark/benchmark.h>

namespace {

template <bool Record> struct Host {
    TSimulationState* s = nullptr;
    RunRecording* recording = nullptr;
    RunRecording::RunId run = 0;
    std::int32_t SimSpeedPosition() const { return 20; }
    static std::int64_t QuietSteps() { return 4096; }
    void CarMoved() {
        if constexpr (Record) {
            recording->Record(run, *s);
        }
        benchmark::ClobberMemory();
    }
    void CheckIn() {}
    bool KeepGoing() const { return true; }
};

template <bool Record> void DefaultDescent(benchmark::State& state) {
    RunRecording recording;
    std::size_t rows = 0;
    for (auto _ : state) {
        TSimulationState s = StateFor({});
        Host<Record> host{&s, &recording, recording.BeginRun()};
        ResetMotion(s);
        RunDescentLoop(s, host);
        benchmark::DoNotOptimize(s);
        rows = recording.Rows().size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void WithoutRows(benchmark::State& state) {
    DefaultDescent<false>(state);
}

void RecordingRows(benchmark::State& state) {
    DefaultDescent<true>(state);
}

} // namespace

BENCHMARK(WithoutRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RecordingRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WithoutRows)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
