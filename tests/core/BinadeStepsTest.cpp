// The binade steps against the plain step without air drag, at the places
// where the two roundings of each sum decide: halfway cases, values that round
// differently once than twice, values at the edges of their binade, and a
// distance stuck on a tie. Each row's time step is a power of two so that the
// increment accel x timeStep is the exact value the row names.

#include "simulation/BinadeSteps.h"

#include "simulation/BitCast.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using descent::BinadeSteps;
using descent::Carried;

std::uint64_t Bits(double x) {
    return BitCast<std::uint64_t>(x);
}

// The plain step, written out as the motion step does it.
Carried PlainSteps(Carried v, double accel, double timeStep, std::int64_t steps) {
    for (std::int64_t i = 0; i < steps; ++i) {
        v.Speed = static_cast<double>(static_cast<Extended>(accel) * timeStep + v.Speed);
        v.Distance = static_cast<double>(static_cast<Extended>(v.Speed) * timeStep + v.Distance);
        v.Elapsed = static_cast<double>(static_cast<Extended>(v.Elapsed) + timeStep);
    }
    return v;
}

constexpr double TimeStep = 0x1p-20;

struct Row {
    const char* name;
    Carried start;
    double increment; // accel x TimeStep, exactly
    double timeStep = TimeStep;
    std::int64_t steps = 1000;
};

TEST(BinadeSteps, SameBitsAsPlainStepsWhereRoundingDecides) {
    if (std::numeric_limits<Extended>::digits != 64) {
        GTEST_SKIP() << "no binade steps where the working precision is double";
    }
    const Row rows[] = {
        // Speed 1 plus half an ulp: a tie, to even, so the speed never moves.
        {"SpeedTieStaysEven", {1.0, 3.0, 1.0}, 0x1p-53},
        // From an odd speed the same tie rounds up, then stays.
        {"SpeedTieFromOdd", {1.0 + 0x1p-52, 3.0, 1.0}, 0x1p-53},
        // Just below half an ulp: rounded to 64 bits it becomes the tie.
        {"SpeedDoubleRoundingDown", {1.0 + 0x1p-52, 3.0, 1.0}, 0x1p-53 - 0x1p-65},
        // Half a 64-bit ulp above the tie: to even at 64 bits, then the tie.
        {"SpeedDoubleRoundingTieTwice", {1.0 + 0x1p-52, 3.0, 1.0}, 0x1p-53 + 0x1p-64},
        // The same on the time: a step of half an ulp of the elapsed time.
        {"ElapsedTie", {1.0, 3.0, 1.0 + 0x1p-52}, 0, 0x1p-53 + 0x1p-64, 64},
        // A constant speed whose product is half an ulp of the distance.
        {"DistanceStuckOnTie", {0.5, 0x1p32, 1.0}, 0},
        {"DistanceTieFromOdd", {0.5, 0x1p32 + 0x1p-20, 1.0}, 0},
        // Growing into the next binade, and shrinking out of it.
        {"SpeedCrossesUp", {2.0 - 0x1p-40, 3.0, 1.0}, 0x1p-47, TimeStep, 100000},
        {"SpeedCrossesDown", {1.0 + 0x1p-40, 3.0, 1.0}, -0x1p-47, TimeStep, 100000},
        {"RollingBackCrossesDown", {-1.0 - 0x1p-40, 3.0, 1.0}, 0x1p-47, TimeStep, 100000},
        {"DistanceCrossesUp", {1.0, 4.0 - 0x1p-25, 1.0}, 0x1p-47, TimeStep, 100000},
        {"ElapsedCrossesUp", {1.0, 3.0, 1.0 - 0x1p-30}, 0, 0x1p-40, 100000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double accel = row.increment / row.timeStep;
        ASSERT_EQ(static_cast<Extended>(accel) * row.timeStep,
                  static_cast<Extended>(row.increment));
        // As the loop does: runs of binade steps, single plain steps between
        // them; each run is held to the plain steps from where it began, as a
        // tie's effect can wash out over later steps.
        Carried binade = row.start;
        std::int64_t taken = 0;
        std::int64_t runs = 0;
        while (taken < row.steps) {
            const Carried before = binade;
            const std::int64_t n =
                BinadeSteps(binade, accel, row.timeStep, -1e300, 1e300, row.steps - taken);
            if (n == 0) {
                binade = PlainSteps(binade, accel, row.timeStep, 1);
                ++taken;
                continue;
            }
            ++runs;
            taken += n;
            const Carried plain = PlainSteps(before, accel, row.timeStep, n);
            EXPECT_EQ(Bits(binade.Speed), Bits(plain.Speed)) << binade.Speed << " " << plain.Speed;
            EXPECT_EQ(Bits(binade.Distance), Bits(plain.Distance))
                << binade.Distance << " " << plain.Distance;
            EXPECT_EQ(Bits(binade.Elapsed), Bits(plain.Elapsed))
                << binade.Elapsed << " " << plain.Elapsed;
        }
        EXPECT_GE(runs, 1) << "the row never took a binade step";
    }
}

// A run never steps the distance out of the span it was given, nor takes more
// steps than allowed, and it stops close to the span's end.
TEST(BinadeSteps, StaysInsideTheSpanAndTheCount) {
    if (std::numeric_limits<Extended>::digits != 64) {
        GTEST_SKIP() << "no binade steps where the working precision is double";
    }
    const double accel = 1.5;
    const double timeStep = 1e-6;
    const Carried start{30.0, 300.0, 10.0};
    for (const double below : {300.0001, 300.001, 300.5}) {
        SCOPED_TRACE(below);
        Carried v = start;
        const std::int64_t n = BinadeSteps(v, accel, timeStep, 300.0, below, 1 << 20);
        const Carried plain = PlainSteps(start, accel, timeStep, n);
        EXPECT_EQ(Bits(v.Distance), Bits(plain.Distance));
        EXPECT_LT(v.Distance, below);
        const Carried further = PlainSteps(start, accel, timeStep, n + n / 100 + 8);
        EXPECT_GE(further.Distance, below) << "the run stopped far short of the span's end";
    }
    Carried v = start;
    const std::int64_t n = BinadeSteps(v, accel, timeStep, 0, 1000, 100);
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 100);
}

} // namespace
