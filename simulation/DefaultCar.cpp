#include "simulation/DefaultCar.h"

#include "scene/SlopeGeometry.h"

TSimulationState DefaultCar(std::int32_t gradient, std::int32_t trackKm) {
    TSimulationState s;
    // In the window's order: the track length first, then the defaults.
    s.TrackKm = trackKm;
    SetParameterDefaults(s);
    s.Alpha = SlopeAlpha(gradient);
    return s;
}
