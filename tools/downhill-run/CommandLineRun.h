#pragma once

#include "Options.h"
#include "simulation/SimulationState.h"

#include <atomic>
#include <cstdint>

class CsvTrace;

// How a descent ended.
enum class RunEnd {
    ReachedEnd,
    CannotMove,  // after the first step neither speed nor acceleration was above zero
    TimeLimit,   // --max-time of simulated time passed first
    Interrupted, // a signal asked the program to end (see Interruption.h)
    OutputLost,  // the CSV could not be written; the trace would be incomplete
};

struct RunResult {
    TSimulationState state;
    std::int64_t steps = 0;
    RunEnd end = RunEnd::ReachedEnd;
};

// One descent from rest, exactly as the window's "Start" runs it, but stopped
// early when it cannot end well: a car that cannot move, an interruption, a
// CSV that can no longer be written. A progress bar on a terminal.
RunResult RunDescent(const RunOptions& options, CsvTrace* csv);

// The same for a worker thread of a series: no CSV, no progress bar of its own
// (the series shows one for all its descents), and it ends as interrupted once
// `stop` is set (by the thread that takes the signals, or because another
// descent failed), never by looking at the signals itself.
RunResult RunDescentUntil(const RunOptions& options, const std::atomic<bool>& stop);
