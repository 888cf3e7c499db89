#pragma once

#include "Options.h"
#include "simulation/SimulationState.h"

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
// CSV that can no longer be written. `showProgress`: its own progress bar on
// a terminal (a series shows one for all its descents instead).
RunResult RunDescent(const RunOptions& options, CsvTrace* csv, bool showProgress = true);
