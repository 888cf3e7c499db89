// The WebAssembly downhill-run under Node against this build's downhill-run,
// taken in turns in one run: DOWNHILL_WEB_RUN (an environment variable) names
// the WebAssembly build's downhill-run.js (build-web-core/bin/, made by
// scripts/web-core-test.sh), started with node (DOWNHILL_NODE, found by
// CMake). Two descents: air drag on (the step with the most work) and the
// default one (no drag: natively the binade steps, in WebAssembly one step at
// a time). Node's own start and the compilation of the .wasm file are timed
// too, by a run that only prints the version, so the ratio can be read with
// and without them. Wall-clock times (Node compiles on threads of its own).
// Counters (medians): native_s, web_s, web_start_s, web_per_native,
// web_per_native_without_start.

#include "BenchTiming.h"
#include "ProgramRun.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Wall-clock seconds of one run that ends with status 0, or a negative number.
double WallSeconds(const std::string& program, const std::vector<std::string>& options) {
    const std::optional<bench::ProgramTimes> times = bench::RunProgram(program, options);
    return times ? times->wallSeconds : -1;
}

void Descent(benchmark::State& state, const std::vector<std::string>& options) {
    const char* web = std::getenv("DOWNHILL_WEB_RUN");
    if (web == nullptr) {
        state.SkipWithError("DOWNHILL_WEB_RUN does not name a downhill-run.js");
        return;
    }
    std::vector<std::string> webOptions{web};
    webOptions.insert(webOptions.end(), options.begin(), options.end());
    const std::vector<std::string> startOnly{web, "--version"};
    if (WallSeconds(DOWNHILL_NODE, startOnly) < 0) {
        state.SkipWithError("downhill-run.js does not start under node");
        return;
    }
    std::vector<double> native;
    std::vector<double> onNode;
    std::vector<double> start;
    for (auto _ : state) {
        const double nativeSeconds = WallSeconds(DOWNHILL_RUN, options);
        const double webSeconds = WallSeconds(DOWNHILL_NODE, webOptions);
        const double startSeconds = WallSeconds(DOWNHILL_NODE, startOnly);
        if (nativeSeconds < 0 || webSeconds < 0 || startSeconds < 0) {
            state.SkipWithError("a downhill-run did not run to the end");
            return;
        }
        state.SetIterationTime(webSeconds);
        native.push_back(nativeSeconds);
        onNode.push_back(webSeconds);
        start.push_back(startSeconds);
    }
    state.counters["native_s"] = bench::Median(native);
    state.counters["web_s"] = bench::Median(onNode);
    state.counters["web_start_s"] = bench::Median(start);
    state.counters["web_per_native"] = bench::Median(onNode) / bench::Median(native);
    state.counters["web_per_native_without_start"] =
        (bench::Median(onNode) - bench::Median(start)) / bench::Median(native);
}

void AirDragOnNode(benchmark::State& state) {
    Descent(state, {"--air-drag"});
}

void DefaultDescentOnNode(benchmark::State& state) {
    Descent(state, {});
}

BENCHMARK(AirDragOnNode)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(5);
BENCHMARK(DefaultDescentOnNode)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
