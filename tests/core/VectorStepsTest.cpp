// The vector distance steps against the binade steps' own x87 arithmetic, at
// the places where the roundings decide. The descent tables and the random
// sweep prove the vector path as a whole, but in a descent a step's product
// lies so far below the distance that its rounding to 64 bits and its
// rounding onto the distance's 64-bit grid decide a result only once in
// billions of steps. Here the products lie 8 to 12 binades below the distance
// (the least that lets a run of them keep the distance inside its binade, so
// that every unit of its last place shows), and speeds and time steps are
// searched for the steps where those roundings decide.

#include "simulation/VectorSteps.h"

#include "simulation/BinadeSteps.h"
#include "simulation/BitCast.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace {

using descent::BinadeOf;
using descent::Carried;
using descent::ClosedFormSteps;
using descent::VectorDistanceSteps;

std::uint64_t Bits(double x) {
    return BitCast<std::uint64_t>(x);
}

struct StepRun {
    const char* name;
    double speed;
    std::int64_t speedUlps; // the speed's step in its own ulps, signed
    double distance;
    std::int64_t steps = 1000;
    double timeStep = 0x1p-4 * (1 + 0x1p-12);
};

double SpeedStepOf(const StepRun& run) {
    const double ulp = std::ldexp(1.0, std::ilogb(run.speed) - 52);
    return static_cast<double>(run.speedUlps) * ulp;
}

// The distance after the run on the x87 unit, as the binade path takes it.
double ByX87(const StepRun& run) {
    Carried v{run.speed, run.distance, 1.0};
    ClosedFormSteps(v, run.steps, SpeedStepOf(run), 0, run.timeStep, BinadeOf(run.distance), false);
    return v.Distance;
}

// Takes the run both ways and compares the distances' bits. The run keeps
// the distance inside its binade, where every unit of its last place shows.
void ExpectSameAsX87(const StepRun& run) {
    double distance = run.distance;
    ASSERT_TRUE(
        VectorDistanceSteps(distance, run.speed, SpeedStepOf(run), run.steps, run.timeStep));
    const double expected = ByX87(run);
    ASSERT_EQ(std::ilogb(expected), std::ilogb(run.distance)) << "the run left the binade";
    ASSERT_EQ(Bits(distance), Bits(expected)) << distance << " " << expected;
}

// A speed and a time step whose product rounds up to 2^-4 from below
// (hi = 2^-4, lo < 0), where the product's binade is not hi's. With the speed
// near the top of its binade, one of its ulps moves the product by about one
// ulp of the binade below 2^-4, so the first product below 2^-4 lies within
// half an ulp of it for about every other time step tried.
struct Crossing {
    double speed;
    double timeStep;
};

Crossing CrossingOfPowerOfTwo() {
    const double power = 0x1p-4;
    for (int j = 0; j < 1000; ++j) {
        const double timeStep = power / 1.99 * (1 + j * 0x1p-30);
        double speed = std::nextafter(power / timeStep, 4.0);
        while (speed * timeStep > power) {
            speed = std::nextafter(speed, 0.0);
        }
        while (!(speed * timeStep < power)) {
            if (std::fma(speed, timeStep, -power) < 0) {
                return {speed, timeStep};
            }
            speed = std::nextafter(speed, 0.0);
        }
    }
    return {std::numeric_limits<double>::quiet_NaN(), 0};
}

class VectorSteps : public testing::Test {
protected:
    void SetUp() override {
        if (!descent::VectorStepsSupported()) {
            GTEST_SKIP() << "no vector path on this build or processor";
        }
    }
};

// Runs of a thousand steps, the distance 11 binades above the products.
TEST_F(VectorSteps, SameDistanceAsX87) {
    const Crossing crossing = CrossingOfPowerOfTwo();
    ASSERT_FALSE(std::isnan(crossing.speed));
    const double ulp = 0x1p-52; // the crossing's speed lies in [1, 2)
    const StepRun runs[] = {
        {"FromOddDistance", 1.0, 1, 130.0 + 0x1p-45},
        {"SpeedStepsOfManyUlps", 1.0, 3, 130.0},
        {"SlowingSpeed", 1.5, -1, 130.0},
        {"BackwardSpeed", -1.0, -1, -130.0},
        {"BackwardSpeedForwardDistance", -1.5, 1, 250.0},
        // A few full blocks and a tail of three steps.
        {"ShortRunWithTail", 1.0, 1, 130.0, 67},
        // The products cross 2^-4, one of them rounding up to it from below.
        {"ProductsRiseThroughPowerOfTwo", crossing.speed - 500 * ulp, 1, 130.0, 1000,
         crossing.timeStep},
        {"ProductsFallThroughPowerOfTwo", crossing.speed + 500 * ulp, -1, 130.0, 1000,
         crossing.timeStep},
    };
    for (const StepRun& run : runs) {
        SCOPED_TRACE(run.name);
        ExpectSameAsX87(run);
        if (HasFailure()) {
            return;
        }
    }
}

// Random runs: a speed anywhere in [1.25, 1.75], either sign, moving by up to
// a thousand ulps a step, so that the bits each rounding looks at take every
// pattern, with one step in about two thousand a tie onto the distance's
// double grid.
TEST_F(VectorSteps, RandomRunsSameDistanceAsX87) {
    std::mt19937_64 random(20261216);
    const double timeSteps[] = {0x1p-4 * (1 + 0x1p-12), 0x1p-4 * (1 + 0x1p-12 + 0x1p-20),
                                0x1p-4 * (1 - 0x1p-13)};
    std::uniform_real_distribution<double> speeds(1.25, 1.75);
    std::uniform_real_distribution<double> distances(128, 140);
    for (int i = 0; i < 300; ++i) {
        const double sign = random() % 2 == 0 ? 1 : -1;
        const StepRun run{"random",
                          sign * speeds(random),
                          static_cast<std::int64_t>(random() % 2001) - 1000,
                          sign * distances(random),
                          1000,
                          timeSteps[random() % 3]};
        SCOPED_TRACE("run " + std::to_string(i));
        ExpectSameAsX87(run);
        if (HasFailure()) {
            return;
        }
    }
}

// Where a step lands on the distance's double grid from an even and from an
// odd distance, given its product rounded onto the 64-bit grid.
struct Landing {
    Extended fromEven;
    Extended fromOdd;
    friend bool operator==(const Landing&, const Landing&) = default;
};

Landing LandingOf(Extended q, const descent::Binade& db) {
    return {db.OntoDoubles(q), db.OntoDoubles(db.Ulp + q) - db.Ulp};
}

// Which rounding of a step's product only the exact arithmetic gets right:
// had the product been rounded to 64 bits the other way, or, at a tie, onto
// the distance's 64-bit grid the other way, the step would land elsewhere.
enum class Deciding { None, ToWorkingPrecision, OntoGrid };

Deciding DecidingRounding(double speed, double timeStep, const descent::Binade& db) {
    const Extended grid = db.Ulp / 2048;
    const Extended p = static_cast<Extended>(speed) * timeStep;
    const double hi = speed * timeStep;
    const Extended beyond = (static_cast<Extended>(hi) - p) + std::fma(speed, timeStep, -hi);
    const Extended q = db.OntoGrid(p);
    const Landing landed = LandingOf(q, db);
    if (beyond != 0) {
        const Extended ulp = std::ldexp(Extended{1}, std::ilogb(p) - 63);
        const Extended other = beyond > 0 ? p + ulp : p - ulp;
        if (!(LandingOf(db.OntoGrid(other), db) == landed)) {
            return Deciding::ToWorkingPrecision;
        }
    }
    if (std::fabs(p - q) == grid / 2) {
        const Extended other = p > q ? q + grid : q - grid;
        if (!(LandingOf(other, db) == landed)) {
            return Deciding::OntoGrid;
        }
    }
    return Deciding::None;
}

// Random speeds and time steps searched for steps that only the exact
// roundings get right, fifteen of each kind, each then taken inside a short run.
TEST_F(VectorSteps, StepsOnlyExactRoundingGetsRight) {
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> speeds(1.25, 1.75);
    std::uniform_real_distribution<double> timeSteps(0x1p-4, 0x1p-4 * 1.1);
    std::uniform_real_distribution<double> distances(16, 20); // 8 binades above
    constexpr int wanted = 15;
    int found[3] = {};
    for (int trial = 0; trial < 40000000 && (found[1] < wanted || found[2] < wanted); ++trial) {
        const double speed = speeds(random);
        const double timeStep = timeSteps(random);
        const double distance = distances(random);
        // Only a product within 2^-10 units of the distance's last place
        // from a halfway point can be decided by those roundings; hi lies
        // within 2^-9 units of the product.
        const double units = (speed * timeStep) * 0x1p48;
        if (std::fabs(units - std::floor(units) - 0.5) > 0x1p-8) {
            continue;
        }
        const auto kind = static_cast<int>(DecidingRounding(speed, timeStep, BinadeOf(distance)));
        if (kind == 0 || found[kind] == wanted) {
            continue;
        }
        ++found[kind];
        // The deciding speed is the ninth step's.
        const StepRun run{"deciding", speed - 9 * 0x1p-52, 1, distance, 64, timeStep};
        SCOPED_TRACE("speed " + std::to_string(speed) + " time step " + std::to_string(timeStep));
        ExpectSameAsX87(run);
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_EQ(found[1], wanted);
    EXPECT_EQ(found[2], wanted);
}

TEST_F(VectorSteps, DeclinesWhereItCannotVouchAndLeavesTheDistance) {
    const StepRun runs[] = {
        {"TooShort", 1.0, 1, 1.0, 63},
        {"ProductsTooFarBelowTheDistance", 1.0, 1, 0x1p60},
        {"ProductsNearUnderflow", 0x1p-950, 1, 0x1p-940, 4000, 0x1p-20},
    };
    for (const StepRun& run : runs) {
        SCOPED_TRACE(run.name);
        double distance = run.distance;
        EXPECT_FALSE(
            VectorDistanceSteps(distance, run.speed, SpeedStepOf(run), run.steps, run.timeStep));
        EXPECT_EQ(Bits(distance), Bits(run.distance));
    }
}

} // namespace
