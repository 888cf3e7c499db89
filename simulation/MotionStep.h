#pragma once

// The physics of one time step: semi-implicit Euler (speed first, then the
// distance with the new speed). Intermediate results are formed at working
// precision and every stored field is rounded to double when it is stored, in
// the order written below; the worked example's step counts depend on it.

#include "simulation/AlphaTrig.h"
#include "simulation/Extended.h"
#include "simulation/SimulationState.h"

#include <cstdint>

namespace physics {
inline constexpr Extended Gravity = 9.81L; // m/s²
inline constexpr Extended RollingFrictionCoefficient = 0.01L;
inline constexpr Extended BaseTimeStep = 1e-6L; // s, at simulation speed 20
inline constexpr std::int32_t TimeStepDivisorBase = 21;
} // namespace physics

// The rolling-friction deceleration of one run (m/s²), fixed when the run
// starts: later changes of the angle or of the switch reach only the next run.
inline double RollDecel(const TSimulationState& s, const AlphaTrig& trig) {
    return static_cast<double>(
        trig.Cos * ((s.RollFriction * physics::RollingFrictionCoefficient) * physics::Gravity));
}

// The integration step (s) for a position of the simulation-speed slider, 1 to 20.
inline double TimeStepFor(std::int32_t simSpeedPosition) {
    return static_cast<double>(physics::BaseTimeStep /
                               (physics::TimeStepDivisorBase - simSpeedPosition));
}

// The terms of the step as forces along the road (N), each kept at working
// precision: the downhill pull m·g·sin(Alpha), and the air drag, the square of
// the speed times the drag factor ½·cw·ρ·A (0 while air drag is off).
inline Extended DownhillForce(const TSimulationState& s, const AlphaTrig& trig) {
    return trig.Sin * (physics::Gravity * s.Mass);
}
inline Extended DragFactor(const TSimulationState& s) {
    return (((s.AirFriction * Extended{0.5L}) * s.Cw) * s.AirDensity) * s.Area;
}
inline Extended DragForce(double speed, Extended dragFactor) {
    return (static_cast<Extended>(speed) * speed) * dragFactor;
}

// One step of the motion. `trig` must hold the functions of the current Alpha.
// Every field read here is read now, so a parameter changed between two steps
// counts from the next step on.
inline void MotionStep(TSimulationState& s, std::int32_t simSpeedPosition, double rollDecel,
                       const AlphaTrig& trig) {
    s.TimeStep = TimeStepFor(simSpeedPosition);
    // Kept at working precision: not rounded before its use below.
    const Extended downhill = DownhillForce(s, trig);
    const Extended drag = DragForce(s.Speed, DragFactor(s));
    s.Accel = static_cast<double>((downhill - drag) / s.Mass - rollDecel);
    s.Speed = static_cast<double>(static_cast<Extended>(s.Accel) * s.TimeStep + s.Speed);
    s.Distance = static_cast<double>(static_cast<Extended>(s.Speed) * s.TimeStep + s.Distance);
}

// The time advance that closes each step, with this step's TimeStep.
inline void AdvanceTime(TSimulationState& s) {
    s.Elapsed = static_cast<double>(static_cast<Extended>(s.Elapsed) + s.TimeStep);
}

// The end test: another step follows while the track is not yet covered and no
// stop was requested.
inline bool ContinueRun(const TSimulationState& s) {
    return static_cast<double>(1000 * s.TrackKm) > s.Distance && !s.Stopped;
}
