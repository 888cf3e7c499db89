// The drag steps against the plain step with air drag, from motions where one
// of their roundings stops holding within a few dozen steps: the acceleration
// falling out of its binade while the speed is small enough for its last bit
// to matter, the speed leaving its binade upward or toward zero. For every
// number of steps asked for, the steps taken must end where as many plain
// steps end, to the last bit of each value. The terms are made up to put
// these edges close to the start; a descent meets them too, but rarely where
// a wrong last bit would show.

#include "simulation/DragSteps.h"

#include "simulation/BitCast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace {

using descent::DragCarried;
using descent::DragSteps;
using descent::DragTerms;

std::uint64_t Bits(double x) {
    return BitCast<std::uint64_t>(x);
}

// The plain step, written out as the motion step does it.
DragCarried PlainSteps(DragCarried v, const DragTerms& f, std::int64_t steps) {
    for (std::int64_t i = 0; i < steps; ++i) {
        const Extended drag = (static_cast<Extended>(v.Speed) * v.Speed) * f.DragFactor;
        v.Accel = static_cast<double>((f.Downhill - drag) / f.Mass - f.RollDecel);
        v.Speed = static_cast<double>(static_cast<Extended>(v.Accel) * f.TimeStep + v.Speed);
        v.Distance = static_cast<double>(static_cast<Extended>(v.Speed) * f.TimeStep + v.Distance);
        v.Elapsed = static_cast<double>(static_cast<Extended>(v.Elapsed) + f.TimeStep);
    }
    return v;
}

struct Row {
    const char* name;
    DragTerms terms;
    double startSpeed;
    std::int64_t mostTaken; // the steps a correct plan can take at most
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class DragStepsMatchPlainSteps : public testing::TestWithParam<Row> {};

TEST_P(DragStepsMatchPlainSteps, SameValuesForEveryLength) {
    if (std::numeric_limits<Extended>::digits != 64) {
        GTEST_SKIP() << "no drag steps where the working precision is double";
    }
    const Row& row = GetParam();
    const DragCarried start{static_cast<double>(row.terms.Downhill / row.terms.Mass),
                            row.startSpeed, 1.0, 1.0};
    std::int64_t longest = 0;
    for (std::int64_t most = 1; most <= 200; ++most) {
        SCOPED_TRACE("at most " + std::to_string(most) + " steps");
        DragCarried v = start;
        const std::int64_t taken = row.terms.RollDecel == 0
                                       ? DragSteps<false>(v, row.terms, 0.0, 1e9, most)
                                       : DragSteps<true>(v, row.terms, 0.0, 1e9, most);
        ASSERT_LE(taken, most);
        const DragCarried plain = PlainSteps(start, row.terms, taken);
        EXPECT_EQ(Bits(v.Accel), Bits(plain.Accel)) << v.Accel << " " << plain.Accel;
        EXPECT_EQ(Bits(v.Speed), Bits(plain.Speed)) << v.Speed << " " << plain.Speed;
        EXPECT_EQ(Bits(v.Distance), Bits(plain.Distance));
        EXPECT_EQ(Bits(v.Elapsed), Bits(plain.Elapsed));
        longest = std::max(longest, taken);
        if (HasFailure()) {
            return;
        }
    }
    // The steps stop at the edge the row is about, and do get going before it.
    EXPECT_LE(longest, row.mostTaken);
    EXPECT_GE(longest, 3);
}

constexpr double TimeStep = 1e-6;

// An acceleration just above 2 at rest, which the drag pulls below 2 once the
// speed passes about 8.2e-5: inside the speed's binade [2^-14, 2^-13).
constexpr DragTerms AcrossTwo{TimeStep, 2.0000001L, 15.0L, 1.0, 0.0};

INSTANTIATE_TEST_SUITE_P(
    Edges, DragStepsMatchPlainSteps,
    testing::Values(
        Row{"AccelFallsBelowItsBinade", AcrossTwo, 6.2e-5, 12},
        Row{"AccelFallsBelowItsBinadeRolling", {TimeStep, 2.5000001L, 15.0L, 1.0, 0.5}, 6.2e-5, 12},
        Row{"SpeedLeavesItsBinadeUpward",
            {TimeStep, 1.5L, 0.0L, 1.0, 0.0},
            std::nextafter(0x1p-13, 0.0) - 20 * 1.5e-6,
            20},
        Row{"SpeedLeavesItsBinadeTowardZero",
            {TimeStep, -1.5L, 1.0L, 1.0, 0.0},
            0x1p-14 + 20 * 1.5e-6,
            20}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace
