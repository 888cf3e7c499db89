// Single steps of the motion against the values of the default car at 16 %.

#include "simulation/RoadForces.h"
#include "simulation/SliderValues.h"
#include "tests/support/Descent.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Agreement to 13 significant digits.
void ExpectDigits(double actual, double expected) {
    // The tolerance scales with the expected value: about 7.7e-13 for 1.549886815856, less than
    // one unit of its last digit. An expected zero would leave no tolerance at all.
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 5e-13) << "expected " << expected;
}

TEST(MotionStep, FirstStepOfTheDefaultCar) {
    TSimulationState s = StateFor({});
    // The angle is atan(16/100); its sine times 9.81 gives the acceleration expected below, about
    // 1.5498868.
    ExpectDigits(s.Alpha, 0.1586552621864);
    AlphaTrig trig;
    trig.For(s.Alpha);
    ExpectDigits(static_cast<double>(trig.Sin), 0.1579905011067);
    ExpectDigits(static_cast<double>(trig.Cos), 0.9874406319167);

    const double rollDecel = RollDecel(s, trig);
    EXPECT_EQ(rollDecel, 0.0);
    // Position 20 stands for a time step of 20 * 5e-8 = 1e-6. The speed is updated first and the
    // car then moved with the new speed; the old speed, 0, would leave the distance at 0.
    MotionStep(s, 20, rollDecel, trig);
    EXPECT_EQ(s.TimeStep, 1e-6);
    ExpectDigits(s.Accel, 1.549886815856);
    ExpectDigits(s.Speed, 1.549886815856e-6);
    ExpectDigits(s.Distance, 1.549886815856e-12);
    AdvanceTime(s);
    EXPECT_EQ(s.Elapsed, 1e-6);

    // Without drag the acceleration stays the same at every step.
    const double first = s.Accel;
    // The speed grows through these steps, so the exact match below shows that no speed term
    // enters the acceleration.
    for (int i = 0; i < 1000; ++i) {
        MotionStep(s, 20, rollDecel, trig);
    }
    EXPECT_EQ(s.Accel, first);
}

TEST(MotionStep, BrakingTerms) {
    TSimulationState s = StateFor({.rollingFriction = true});
    AlphaTrig trig;
    trig.For(s.Alpha);
    const double rollDecel = RollDecel(s, trig);
    ExpectDigits(rollDecel, 0.09686792599103);
    MotionStep(s, 20, rollDecel, trig);
    ExpectDigits(s.Accel, 1.453018889865);

    TSimulationState drag = StateFor({.airDrag = true});
    // Both states have the default gradient, so trig still fits. Drag follows the speed before the
    // step: at 20 m/s it takes 1.549886815856 - 1.291886815856 = 0.258 off the acceleration.
    drag.Speed = 20;
    MotionStep(drag, 20, 0.0, trig);
    ExpectDigits(drag.Accel, 1.291886815856);
}

TEST(MotionStep, MassCancelsWithoutDrag) {
    AlphaTrig trig;
    for (std::int32_t gradient : {1, 16, 30}) {
        TSimulationState light = StateFor({.gradient = gradient, .rollingFriction = true});
        TSimulationState heavy = light;
        // Gradient and angle are equal in both cars, so one trig and one deceleration serve them;
        // only the masses, 500 and 5000, differ.
        light.Mass = MassFromPosition(50);
        heavy.Mass = MassFromPosition(500);
        trig.For(light.Alpha);
        const double rollDecel = RollDecel(light, trig);
        MotionStep(light, 20, rollDecel, trig);
        MotionStep(heavy, 20, rollDecel, trig);
        EXPECT_NEAR(light.Accel, heavy.Accel, 1e-15) << "gradient " << gradient;
        EXPECT_NEAR(light.Accel, 9.81 * std::sin(light.Alpha) - rollDecel, 1e-14);
    }
}

TEST(MotionStep, OnePercentWithRollingFrictionLeavesOnlyARoundingResidue) {
    TSimulationState s = StateFor({.gradient = 1, .rollingFriction = true});
    AlphaTrig trig;
    trig.For(s.Alpha);
    const double rollDecel = RollDecel(s, trig);
    for (std::int32_t position : {50, 150, 500}) {
        // At 1 % downhill pull and rolling friction are both about 0.098095, so only rounding
        // remains. The state is kept across the masses, so the speed gathers three residues: at
        // most 3 * 5e-17 * 1e-6 = 1.5e-22.
        s.Mass = MassFromPosition(position);
        MotionStep(s, 20, rollDecel, trig);
        EXPECT_LE(std::fabs(s.Accel), 5e-17) << "mass " << s.Mass;
    }
    EXPECT_LT(std::fabs(s.Speed), 1e-20);
}

TEST(MotionStep, SliderPositionCountsFromTheNextStep) {
    TSimulationState s = StateFor({});
    AlphaTrig trig;
    trig.For(s.Alpha);
    MotionStep(s, 20, 0.0, trig);
    const double speedAfterFirst = s.Speed;
    EXPECT_EQ(s.TimeStep, 1e-6);

    // The new position already rules this step: the speed grows by about 1.55 * 5e-8 = 7.7e-8, not
    // by 1.55e-6.
    MotionStep(s, 1, 0.0, trig);
    EXPECT_EQ(s.TimeStep, 5e-8);
    EXPECT_NEAR(s.Speed - speedAfterFirst, s.Accel * 5e-8, 1e-22);
}

TEST(MotionStep, EndTestIsStrictAndHonoursStop) {
    TSimulationState s = StateFor({.trackKm = 2});
    s.Distance = 1999.999;
    EXPECT_TRUE(ContinueRun(s));
    s.Distance = 2000.0;
    EXPECT_FALSE(ContinueRun(s));
    // Back inside the track, so that only Stopped can end the run.
    s.Distance = 10.0;
    s.Stopped = true;
    EXPECT_FALSE(ContinueRun(s));
}

TEST(SliderValues, PositionsBecomeParameters) {
    EXPECT_EQ(MassFromPosition(150), 1500.0);
    EXPECT_EQ(MassFromPosition(500), 5000.0);
    EXPECT_EQ(CwFromPosition(1), 0.1);
    EXPECT_EQ(CwFromPosition(5), 0.5);
    EXPECT_EQ(AreaFromPosition(25), 2.5);
    EXPECT_EQ(AreaFromPosition(100), 10.0);
}

} // namespace

// The forces shown in the scene are the step's own terms in newtons: their
// resultant over the mass is the acceleration the step takes, at any speed,
// with each switch.
TEST(MotionStep, ForcesAreTheStepsTermsInNewtons) {
    for (const bool airDrag : {false, true}) {
        for (const bool rolling : {false, true}) {
            SCOPED_TRACE(testing::Message() << "drag " << airDrag << ", rolling " << rolling);
            TSimulationState s = StateFor({.gradient = 30,
                                           .massPosition = 300,
                                           .cwPosition = 20,
                                           .areaPosition = 75,
                                           .airDrag = airDrag,
                                           .rollingFriction = rolling});
            AlphaTrig trig;
            // This call also fills trig for the MotionStep calls below, so it has to come before
            // them.
            const double rollDecel = RollDecel(s, trig.For(s.Alpha));
            for (const double speed : {0.0, 12.5, 29.0}) {
                // Set anew in each pass, because the previous step changed it and both calls must
                // start from the same speed.
                s.Speed = speed;
                const RoadForces f = ForcesAt(s, speed, rollDecel);
                MotionStep(s, 20, rollDecel, trig);
                ExpectDigits(f.Resultant / s.Mass, s.Accel);
                // Position 300 means 3000 kg, and 0.3 / sqrt(1.09) is the sine at 30 %: about 8457
                // N at every speed and switch setting.
                ExpectDigits(f.Downhill, 3000 * 9.81 * 0.3 / std::sqrt(1.09));
                EXPECT_EQ(f.Drag == 0, !airDrag || speed == 0);
                EXPECT_EQ(f.Rolling == 0, !rolling);
            }
            EXPECT_GE(LargestForce(s, rollDecel), ForcesAt(s, 0, rollDecel).Rolling);
        }
    }
}
