// The four whole descents of the default car at 16 %, which pin the exact
// arithmetic: a change of order or precision anywhere moves the step count.

#include "tests/support/Descent.h"

#include <gtest/gtest.h>

namespace {

struct WholeRun {
    const char* name;
    bool airDrag;
    bool rollingFriction;
    std::int64_t steps;
    double speed;    // m/s, to 4 decimals
    double elapsed;  // s, to 4 decimals
    double distance; // m, to 5 decimals
};

class WorkedExample : public testing::TestWithParam<WholeRun> {};

TEST_P(WorkedExample, WholeRunMatchesToTheStep) {
    const WholeRun& row = GetParam();
    TSimulationState s = StateFor({.airDrag = row.airDrag, .rollingFriction = row.rollingFriction});
    CountingHost host{s};
    ResetMotion(s);
    const std::int64_t steps = RunDescentLoop(s, host);

    EXPECT_EQ(steps, row.steps);
    EXPECT_NEAR(s.Speed, row.speed, 0.5e-4);
    EXPECT_NEAR(s.Elapsed, row.elapsed, 0.5e-4);
    EXPECT_NEAR(s.Distance, row.distance, 0.5e-5);
    // The last step overshoots the end of the track by less than its own increment.
    EXPECT_GE(s.Distance, 1000.0);
    EXPECT_LT(s.Distance - 1000.0, s.Speed * s.TimeStep);
}

INSTANTIATE_TEST_SUITE_P(
    DefaultCar, WorkedExample,
    testing::Values(WholeRun{"NoFriction", false, false, 35922372, 55.6756, 35.9224, 1000.00003},
                    WholeRun{"AirDrag", true, false, 39879399, 41.7309, 39.8794, 1000.00001},
                    WholeRun{"RollingFriction", false, true, 37100466, 53.9077, 37.1005,
                             1000.00001},
                    WholeRun{"Both", true, true, 41187267, 40.4058, 41.1873, 1000.00004}),
    [](const testing::TestParamInfo<WholeRun>& info) { return std::string(info.param.name); });

} // namespace
