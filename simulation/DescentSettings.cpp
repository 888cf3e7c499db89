/*
 * Turns slider positions and switches into a simulation state through the sliders' own
 * conversions.
 */
#include "simulation/DescentSettings.h"

#include "scene/SlopeGeometry.h"
#include "simulation/SliderValues.h"

TSimulationState StateFor(const DescentSettings& settings) {
    TSimulationState s;
    s.TrackKm = settings.trackKm;
    SetParameterDefaults(s);
    // Written after SetParameterDefaults, so the settings win over defaults for these fields.
    s.Mass = MassFromPosition(settings.massPosition);
    s.Cw = CwFromPosition(settings.cwPosition);
    s.Area = AreaFromPosition(settings.areaPosition);
    s.AirFriction = settings.airDrag ? 1 : 0;
    s.RollFriction = settings.rollingFriction ? 1 : 0;
    s.Alpha = SlopeAlpha(settings.gradient);
    return s;
}
