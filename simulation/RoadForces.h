#pragma once

// The forces on the car along the road, from the same terms as the motion
// step (MotionStep.h), for showing them: the step itself divides them by the
// mass and never forms them as newtons.

#include "simulation/MotionStep.h"

struct RoadForces {
    double Downhill = 0;  // N, the downhill pull, pointing down the road
    double Drag = 0;      // N, air drag, pointing up the road (0 while switched off)
    double Rolling = 0;   // N, rolling friction, pointing up the road (0 while switched off)
    double Resultant = 0; // N, their sum, down the road when positive
};

// The forces at `speed` (m/s) with the record's mass, angle and switches and
// the run's rolling-friction deceleration `rollDecel` (RollDecel, fixed when
// a run starts).
inline RoadForces ForcesAt(const TSimulationState& s, double speed, double rollDecel) {
    AlphaTrig trig;
    trig.For(s.Alpha);
    const Extended downhill = DownhillForce(s, trig);
    const Extended drag = DragForce(speed, DragFactor(s));
    const Extended rolling = static_cast<Extended>(rollDecel) * s.Mass;
    return {static_cast<double>(downhill), static_cast<double>(drag), static_cast<double>(rolling),
            static_cast<double>(downhill - drag - rolling)};
}

// The largest force a run from rest with these settings can meet: the pull or
// the rolling friction. Drag grows only until it matches the pull less the
// rolling friction, and the resultant never exceeds the pull or the friction.
inline double LargestForce(const TSimulationState& s, double rollDecel) {
    const RoadForces atRest = ForcesAt(s, 0, rollDecel);
    return atRest.Downhill > atRest.Rolling ? atRest.Downhill : atRest.Rolling;
}
