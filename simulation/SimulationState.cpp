/*
 * Defines the shared record and its defaults; the motion, scales and TrackKm are left as they are.
 */
#include "simulation/SimulationState.h"

TSimulationState SimulationState;

void SetParameterDefaults(TSimulationState& state) {
    state.Cw = 0.5;
    state.AirDensity = 1.29;
    state.Area = 3.0;
    state.Mass = 1500.0;
    state.AirFriction = 0;
    state.RollFriction = 0;
    state.Paused = false;
    state.Stopped = false;
}
