#pragma once

// A whole descent without a window, counting steps and redraws.

#include "scene/SlopeGeometry.h"
#include "simulation/DescentLoop.h"

#include <cstdint>

struct CountingHost {
    std::int32_t simSpeed = 20;
    std::int64_t redraws = 0;
    std::int64_t steps = 0;
    std::int32_t SimSpeedPosition() const { return simSpeed; }
    void Redraw() {
        ++redraws;
        ++steps;
    }
    void Quiet() { ++steps; }
    bool KeepGoing() const { return true; }
};

// The window's defaults at a gradient, with the two friction switches.
inline TSimulationState DefaultState(std::int32_t gradient = 16, std::int32_t airFriction = 0,
                                     std::int32_t rollFriction = 0, std::int32_t trackKm = 1) {
    TSimulationState s;
    s.TrackKm = trackKm;
    SetParameterDefaults(s);
    s.AirFriction = airFriction;
    s.RollFriction = rollFriction;
    s.Alpha = SlopeAlpha(gradient);
    return s;
}
