#pragma once

// Whole descents without a window, for the tests and the benchmarks.

#include "simulation/DescentLoop.h"
#include "simulation/DescentSettings.h"

#include <cstdint>

// Counts steps and redraws, and reads the state at each redraw as the
// command line does, so the loop cannot keep the state in registers.
struct CountingHost {
    const TSimulationState& s;
    std::int64_t redraws = 0;
    std::int64_t steps = 0;
    double sink = 0;
    std::int32_t SimSpeedPosition() const { return 20; }
    void Redraw() {
        ++redraws;
        ++steps;
        sink += s.Speed;
    }
    void Quiet() { ++steps; }
    bool KeepGoing() const { return true; }
};

// The state after a whole descent from rest with these parameters, as
// downhill-run computes it.
inline TSimulationState Unattended(const TSimulationState& parameters) {
    TSimulationState s = parameters;
    CountingHost host{s};
    ResetMotion(s);
    RunDescentLoop(s, host);
    return s;
}
