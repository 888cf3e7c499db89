#pragma once

#include <array>
#include <cstdint>

// One rotated outline point of the car glyph, in pixels from its anchor, y upward.
struct TCarPoint {
    double X = 0.0;
    double Y = 0.0;
};

// The program-wide record through which every part of the program talks:
// parameters of car and road, the state of the motion, the switches, the pause
// and stop flags, and the pixel values the drawing keeps. Everything is zero
// (or false) until the window's creation sets the parameter defaults.
//
// The frame bitmap that belongs with these values lives in the scene layer,
// since this record must stay free of any drawing toolkit.
struct TSimulationState {
    double Alpha = 0.0;    // rad, slope angle, arctan(gradient / 100)
    double Accel = 0.0;    // m/s², along the slope, downhill positive, of the latest step
    double Speed = 0.0;    // m/s, along the slope, downhill positive
    double Distance = 0.0; // m, travelled along the slope since the run started
    double Elapsed = 0.0;  // s, simulated time since the run started
    double TimeStep = 0.0; // s, integration step, 5e-8 to 1e-6

    std::int32_t TopX = 0; // pixel, x of the slope triangle's right side and top corner
    std::int32_t TopY = 0; // pixel, y of the slope triangle's top corner
    std::int32_t CarX = 0; // pixel, the car's anchor in the scene for the current step
    std::int32_t CarY = 0;
    std::int32_t TimeScale = 0;  // chart time-axis factor, 1 to 6
    std::int32_t SpeedScale = 0; // chart speed-axis factor, 1 to 5

    std::array<TCarPoint, 14> CarPoints{}; // pixel, rotated car outline of the last DrawCar

    double Mass = 0.0;       // kg, 500 to 5000 in steps of 10
    double Cw = 0.0;         // drag coefficient, 0.1 to 2.0 in steps of 0.1
    double Area = 0.0;       // m², frontal area, 1.0 to 10.0 in steps of 0.1
    double AirDensity = 0.0; // kg/m³, fixed at 1.29

    bool Paused = false;  // a run waits in its message pump while this is set
    bool Stopped = false; // a run ends at the end test of the step in which this is found set

    std::int32_t AirFriction = 0;  // 0 or 1, multiplies the drag term
    std::int32_t RollFriction = 0; // 0 or 1, multiplies the rolling-friction term
    std::int32_t TrackKm = 0;      // km, track length, 1 to 5
};

static_assert(sizeof(bool) == 1, "the pause and stop flags are one-byte booleans");

// The one record of the program.
extern TSimulationState SimulationState;

// The parameter defaults of a new window, in the order the window sets them.
// The track length comes from the checked radio button and is set before this.
void SetParameterDefaults(TSimulationState& state);
