#pragma once

#include "scene/SlopeGeometry.h"
#include "simulation/SimulationState.h"

// The window's defaults: 16 %, 1 km, no air drag, no rolling friction.
inline TSimulationState DefaultCar() {
    TSimulationState s;
    s.TrackKm = 1;
    SetParameterDefaults(s);
    s.Alpha = SlopeAlpha(16);
    return s;
}
