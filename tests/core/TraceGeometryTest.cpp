// Where the speed trace lands against the chart's grid, at every scale factor.

#include "chart/TraceGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(TraceGeometry, TimeGridLinesAtEveryTimeFactor) {
    const std::int32_t expectedX[] = {99, 162, 224, 286, 349, 411, 473, 535, 598, 660};
    for (std::int32_t timeScale = 1; timeScale <= 6; ++timeScale) {
        for (int i = 1; i <= 10; ++i) {
            const double seconds = 3.0 * timeScale * i;
            EXPECT_EQ(TracePoint(seconds, 0.0, timeScale, 2).X, expectedX[i - 1])
                << "time factor " << timeScale << ", line " << i;
        }
    }
}

TEST(TraceGeometry, SpeedGridLinesAtEverySpeedFactor) {
    const std::int32_t expectedY[] = {327, 257, 187, 117, 47};
    for (std::int32_t speedScale = 1; speedScale <= 5; ++speedScale) {
        for (int j = 1; j <= 5; ++j) {
            const double metresPerSecond = 25.0 * speedScale * j / 3.6;
            EXPECT_EQ(TracePoint(0.0, metresPerSecond, 2, speedScale).Y, expectedY[j - 1])
                << "speed factor " << speedScale << ", line " << j;
        }
    }
}

TEST(TraceGeometry, StartAndPointsOffTheChart) {
    // The first point of a run: one pixel above the corner where the trace starts.
    EXPECT_EQ(TracePoint(0.0, 1.5e-6, 2, 2), (PixelPoint{37, 397}));
    EXPECT_EQ(chart::TraceOrigin, (PixelPoint{37, 398}));
    // Nothing is limited: the end of the default descent at factor 1 lies right
    // of the paint box (675 px wide), and a fast car above its top.
    EXPECT_EQ(TracePoint(35.9224, 55.6756, 1, 1), (PixelPoint{783, -164}));
    EXPECT_EQ(TracePoint(35.9224, 55.6756, 2, 2), (PixelPoint{410, 116}));
}

} // namespace
