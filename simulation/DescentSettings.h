#pragma once

// What a descent is set to: the window's controls or downhill-run's options.
// The car's parameters are slider positions, so they become the state's fields
// exactly as the window's sliders set them.

#include "simulation/SimulationState.h"

#include <cstdint>

struct DescentSettings {
    std::int32_t gradient = 16;      // percent, 1 to 30
    std::int32_t trackKm = 1;        // 1 to 5
    std::int32_t massPosition = 150; // mass / 10
    std::int32_t cwPosition = 5;     // cw * 10
    std::int32_t areaPosition = 30;  // area * 10
    bool airDrag = false;
    bool rollingFriction = false;

    bool operator==(const DescentSettings&) const = default;
};

// The state at rest for these settings: the window's parameter defaults, then
// the settings, in the order the window sets them. DescentSettings{} is the
// window's default car: 16 %, 1 km, 1500 kg, cw 0.5, 3 m², no friction.
TSimulationState StateFor(const DescentSettings& settings);
