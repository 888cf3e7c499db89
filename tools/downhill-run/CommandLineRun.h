#pragma once

#include "Options.h"
#include "simulation/SimulationState.h"

#include <cstdint>

class CsvTrace;

struct RunResult {
    TSimulationState state;
    std::int64_t steps = 0;
    bool reachedEnd = false; // false: stopped at the time limit
};

// One descent from rest, exactly as the window's "Start" runs it.
RunResult RunDescent(const RunOptions& options, CsvTrace* csv);
