// The descent loop against the loop it replaces, written out plainly below:
// MotionStep and CarAnchor at every step, the host told of a move whenever the
// anchor differs from the previous step's, every parameter and the
// simulation-speed position read afresh at every step. For a table of mixes
// (switches, gradients, tracks, mass and drag at their ends, simulation
// speeds, a stalled car, and hosts that change parameters, restart, nest a run
// or stop it from inside a call), both loops must take the same number of
// steps, end in the same state to the last bit, and call the host at the same
// steps with the same state, so every CSV row is the same byte for byte. The
// loop is run on every arithmetic path this machine supports, each forced in
// turn, and a seeded sweep of random settings adds thousands of short runs.

#include "simulation/BitCast.h"
#include "simulation/DescentPath.h"
#include "simulation/SliderValues.h"
#include "simulation/TraceRows.h"
#include "tests/support/Descent.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct RecordingHost;
using LoopFunction = std::int64_t (*)(TSimulationState&, RecordingHost&);

// The loop as it was: everything per step.
template <class Host> std::int64_t PlainLoop(TSimulationState& s, Host& host) {
    AlphaTrig trig;
    TrackScale scale;
    double rollDecel = RollDecel(s, trig.For(s.Alpha));
    bool havePrevious = false;
    PixelPoint previous;
    std::int64_t steps = 0;
    std::int64_t quietLeft = std::max<std::int64_t>(1, host.QuietSteps());
    do {
        trig.For(s.Alpha);
        MotionStep(s, host.SimSpeedPosition(), rollDecel, trig);
        ++steps;
        const PixelPoint anchor = CarAnchor(s.Distance, scale.For(s.TrackKm), trig);
        s.CarX = anchor.X;
        s.CarY = anchor.Y;
        bool called = true;
        if (!havePrevious || anchor != previous) {
            host.CarMoved();
        } else if (--quietLeft == 0) {
            host.CheckIn();
        } else {
            called = false;
        }
        if (called) {
            quietLeft = std::max<std::int64_t>(1, host.QuietSteps());
            if (host.TakeRestart()) {
                rollDecel = RollDecel(s, trig.For(s.Alpha));
                havePrevious = false;
                continue;
            }
        }
        previous = {s.CarX, s.CarY};
        havePrevious = true;
        AdvanceTime(s);
    } while (ContinueRun(s) && host.KeepGoing() && s.Elapsed < host.ElapsedLimit());
    return steps;
}

// One call into the host, with the state it saw.
struct Call {
    char kind; // 'M' moved, 'C' check-in
    int depth; // 0 for the run itself, 1 for a run nested in one of its calls
    std::uint64_t accel, speed, distance, elapsed, timeStep;
    std::int32_t carX, carY;
    friend bool operator==(const Call&, const Call&) = default;
};

std::uint64_t Bits(double x) {
    return BitCast<std::uint64_t>(x);
}

std::string Describe(const Call& c) {
    return std::string(1, c.kind) + " depth " + std::to_string(c.depth) + " elapsed " +
           std::to_string(BitCast<double>(c.elapsed)) + " distance " +
           std::to_string(BitCast<double>(c.distance)) + " anchor " + std::to_string(c.carX) + "," +
           std::to_string(c.carY);
}

// What a host does at its n-th move or check-in.
enum class At { Move, CheckIn };
using Change = void (*)(TSimulationState&, RecordingHost&);

struct Mix {
    const char* name;
    std::int32_t gradient = 16;
    std::int32_t trackKm = 1;
    std::int32_t airDrag = 0;
    std::int32_t rolling = 0;
    double mass = 1500;
    double cw = 0.5;
    double area = 3.0;
    std::int32_t simSpeed = 20;
    double elapsedLimit = std::numeric_limits<double>::infinity(); // s of simulated time
    std::int64_t quietSteps = std::int64_t{1} << 40;
    Change change = nullptr;
    At at = At::Move;
    int atCall = 0;
    // The motion the run starts from, instead of rest.
    double startSpeed = 0;
    double startDistance = 0;
    double startElapsed = 0;
};

// Shown by its name in test listings, which stay the same from run to run.
void PrintTo(const Mix& mix, std::ostream* out) {
    *out << mix.name;
}

struct RecordingHost {
    TSimulationState& s;
    const Mix& mix;
    LoopFunction loop; // the loop under test, for nested runs
    std::vector<Call>& calls;
    std::string& csv;
    int depth = 0;
    std::int32_t simSpeed = mix.simSpeed;
    int moves = 0;
    int checkIns = 0;
    bool restart = false;
    bool keepGoing = true;

    std::int32_t SimSpeedPosition() const { return simSpeed; }
    std::int64_t QuietSteps() const { return mix.quietSteps; }
    double ElapsedLimit() const { return mix.elapsedLimit; }
    bool KeepGoing() const { return keepGoing; }
    bool TakeRestart() { return std::exchange(restart, false); }

    void CarMoved() {
        Record('M');
        AppendTraceCsvRow(csv, TraceRowOf(s));
        ChangeIfDue(At::Move, ++moves);
    }
    void CheckIn() {
        Record('C');
        ChangeIfDue(At::CheckIn, ++checkIns);
    }

private:
    void Record(char kind) {
        calls.push_back(Call{kind, depth, Bits(s.Accel), Bits(s.Speed), Bits(s.Distance),
                             Bits(s.Elapsed), Bits(s.TimeStep), s.CarX, s.CarY});
    }
    void ChangeIfDue(At at, int count) {
        if (depth == 0 && mix.change != nullptr && mix.at == at && mix.atCall == count) {
            mix.change(s, *this);
        }
    }
};

struct Outcome {
    std::int64_t steps = 0;
    TSimulationState state;
    std::vector<Call> calls;
    std::string csv;
};

Outcome RunMix(const Mix& mix, LoopFunction loop) {
    Outcome out;
    out.state = StateFor({.gradient = mix.gradient, .trackKm = mix.trackKm});
    TSimulationState& s = out.state;
    s.AirFriction = mix.airDrag;
    s.RollFriction = mix.rolling;
    s.Mass = mix.mass;
    s.Cw = mix.cw;
    s.Area = mix.area;
    ResetMotion(s);
    s.Speed = mix.startSpeed;
    s.Distance = mix.startDistance;
    s.Elapsed = mix.startElapsed;
    RecordingHost host{s, mix, loop, out.calls, out.csv};
    out.steps = loop(s, host);
    return out;
}

std::int64_t ProductLoop(TSimulationState& s, RecordingHost& host) {
    return RunDescentLoop(s, host);
}

std::int64_t ReferenceLoop(TSimulationState& s, RecordingHost& host) {
    return PlainLoop(s, host);
}

// A run nested in a call, as a second "Start" makes one: reset, then the same
// loop with a host of its own that records into the same list.
void NestedRun(TSimulationState& s, RecordingHost& outer) {
    static const Mix plain{"nested"};
    RecordingHost inner{s, plain, outer.loop, outer.calls, outer.csv, 1};
    ResetMotion(s);
    outer.loop(s, inner);
}

// Makes the loop take one path while it lives.
class PathForced {
public:
    explicit PathForced(DescentPath path) : before_(ActiveDescentPath()) { ForceDescentPath(path); }
    ~PathForced() { ForceDescentPath(before_); }
    PathForced(const PathForced&) = delete;
    PathForced& operator=(const PathForced&) = delete;

private:
    DescentPath before_;
};

void ExpectSameOutcome(const Outcome& product, const Outcome& reference) {
    EXPECT_EQ(product.steps, reference.steps);
    const TSimulationState& p = product.state;
    const TSimulationState& r = reference.state;
    EXPECT_EQ(Bits(p.Speed), Bits(r.Speed)) << p.Speed << " " << r.Speed;
    EXPECT_EQ(Bits(p.Distance), Bits(r.Distance)) << p.Distance << " " << r.Distance;
    EXPECT_EQ(Bits(p.Elapsed), Bits(r.Elapsed)) << p.Elapsed << " " << r.Elapsed;
    EXPECT_EQ(Bits(p.Accel), Bits(r.Accel)) << p.Accel << " " << r.Accel;
    EXPECT_EQ(Bits(p.TimeStep), Bits(r.TimeStep));
    EXPECT_EQ((PixelPoint{p.CarX, p.CarY}), (PixelPoint{r.CarX, r.CarY}));
    EXPECT_EQ(p.Stopped, r.Stopped);

    ASSERT_EQ(product.calls.size(), reference.calls.size());
    for (std::size_t i = 0; i < product.calls.size(); ++i) {
        ASSERT_EQ(product.calls[i], reference.calls[i])
            << "call " << i << ": " << Describe(product.calls[i]) << " against "
            << Describe(reference.calls[i]);
    }
    EXPECT_EQ(product.csv, reference.csv);
}

class DescentLoopMatchesPlainLoop : public testing::TestWithParam<Mix> {};

TEST_P(DescentLoopMatchesPlainLoop, SameStepsStateAndCalls) {
    const Mix& mix = GetParam();
    const Outcome reference = RunMix(mix, ReferenceLoop);
    for (const DescentPath path : SupportedDescentPaths()) {
        SCOPED_TRACE(DescentPathName(path));
        const PathForced forced(path);
        const Outcome product = RunMix(mix, ProductLoop);
        ExpectSameOutcome(product, reference);
        // The mix does what its name says: the car moved at least once.
        EXPECT_GE(product.calls.size(), 1u);
    }
}

constexpr double Lightest = 500;  // kg
constexpr double Heaviest = 5000; // kg

Mix Named(const char* name) {
    Mix mix;
    mix.name = name;
    return mix;
}

// The rows. Whole descents where they are cheap; a limit of simulated time
// where a descent would take hundreds of millions of steps.
std::vector<Mix> Mixes() {
    std::vector<Mix> rows;
    const auto add = [&rows](Mix mix, auto&& tune) {
        tune(mix);
        rows.push_back(mix);
    };
    // Whole descents, ending at the end test.
    add(Named("Default"), [](Mix&) {});
    add(Named("AirDrag30"), [](Mix& m) {
        m.gradient = 30;
        m.airDrag = 1;
        m.elapsedLimit = 10;
    });
    add(Named("Rolling30"), [](Mix& m) {
        m.gradient = 30;
        m.rolling = 1;
        m.elapsedLimit = 10;
    });
    add(Named("BothFrictions30"), [](Mix& m) {
        m.gradient = 30;
        m.airDrag = 1;
        m.rolling = 1;
    });
    // Gradients and tracks, each for a stretch of simulated time.
    add(Named("Gradient1"), [](Mix& m) {
        m.gradient = 1;
        m.elapsedLimit = 12;
    });
    add(Named("Gradient2Rolling"), [](Mix& m) {
        m.gradient = 2;
        m.rolling = 1;
        m.elapsedLimit = 12;
    });
    add(Named("Gradient2AirDrag"), [](Mix& m) {
        m.gradient = 2;
        m.airDrag = 1;
        m.elapsedLimit = 8;
    });
    add(Named("Track5Gradient30"), [](Mix& m) {
        m.gradient = 30;
        m.trackKm = 5;
        m.elapsedLimit = 10;
    });
    add(Named("Track5Gradient16Both"), [](Mix& m) {
        m.trackKm = 5;
        m.airDrag = 1;
        m.rolling = 1;
        m.elapsedLimit = 8;
    });
    // Mass and drag at both ends.
    add(Named("LeastDrag"), [](Mix& m) {
        m.airDrag = 1;
        m.mass = Heaviest;
        m.cw = CwFromPosition(1);
        m.area = AreaFromPosition(10);
        m.elapsedLimit = 8;
    });
    add(Named("MostDrag"), [](Mix& m) {
        m.airDrag = 1;
        m.mass = Lightest;
        m.cw = CwFromPosition(20);
        m.area = AreaFromPosition(100);
        m.elapsedLimit = 8;
    });
    add(Named("MostDragRolling1"), [](Mix& m) {
        m.gradient = 1;
        m.airDrag = 1;
        m.rolling = 1;
        m.mass = Lightest;
        m.cw = CwFromPosition(20);
        m.area = AreaFromPosition(100);
        m.elapsedLimit = 3;
    });
    add(Named("HeaviestWithoutDrag"), [](Mix& m) {
        m.mass = Heaviest;
        m.elapsedLimit = 10;
    });
    // Simulation speeds.
    add(Named("SimSpeed1"), [](Mix& m) {
        m.simSpeed = 1;
        m.elapsedLimit = 0.6;
    });
    add(Named("SimSpeed7"), [](Mix& m) {
        m.simSpeed = 7;
        m.airDrag = 1;
        m.elapsedLimit = 0.8;
    });
    add(Named("SimSpeed1Gradient30Track5"), [](Mix& m) {
        m.gradient = 30;
        m.trackKm = 5;
        m.simSpeed = 1;
        m.elapsedLimit = 0.6;
    });
    // The stalled car: 1 % with rolling friction never gets under way.
    add(Named("Stalled"), [](Mix& m) {
        m.gradient = 1;
        m.rolling = 1;
        m.elapsedLimit = 8;
    });
    add(Named("StalledCheckingIn"), [](Mix& m) {
        m.gradient = 1;
        m.rolling = 1;
        m.elapsedLimit = 2;
        m.quietSteps = 4096;
    });
    // Check-ins between moves, and changes made in them.
    add(Named("CheckInEvery1000"), [](Mix& m) {
        m.quietSteps = 1000;
        m.elapsedLimit = 4;
    });
    add(Named("CheckInEveryStep"), [](Mix& m) {
        m.quietSteps = 1;
        m.elapsedLimit = 0.1;
    });
    add(Named("SimSpeedTo20AtCheckIn"), [](Mix& m) {
        m.simSpeed = 3;
        m.quietSteps = 50000;
        m.elapsedLimit = 4;
        m.at = At::CheckIn;
        m.atCall = 5;
        m.change = [](TSimulationState&, RecordingHost& h) { h.simSpeed = 20; };
    });
    add(Named("GradientAtCheckIn"), [](Mix& m) {
        m.quietSteps = 30000;
        m.elapsedLimit = 6;
        m.at = At::CheckIn;
        m.atCall = 7;
        m.change = [](TSimulationState& s, RecordingHost&) { s.Alpha = SlopeAlpha(2); };
    });
    // Parameters changed when the car moves, counting from the next step.
    add(Named("GradientTo30AtMove40"), [](Mix& m) {
        m.atCall = 40;
        m.elapsedLimit = 12;
        m.change = [](TSimulationState& s, RecordingHost&) { s.Alpha = SlopeAlpha(30); };
    });
    add(Named("MassAtMove30WithAirDrag"), [](Mix& m) {
        m.gradient = 30;
        m.airDrag = 1;
        m.atCall = 30;
        m.elapsedLimit = 10;
        m.change = [](TSimulationState& s, RecordingHost&) { s.Mass = Lightest; };
    });
    add(Named("AirDragOnAtMove25"), [](Mix& m) {
        m.gradient = 30;
        m.atCall = 25;
        m.elapsedLimit = 10;
        m.change = [](TSimulationState& s, RecordingHost&) { s.AirFriction = 1; };
    });
    add(Named("AirDragOffAtMove25"), [](Mix& m) {
        m.gradient = 30;
        m.airDrag = 1;
        m.atCall = 25;
        m.elapsedLimit = 10;
        m.change = [](TSimulationState& s, RecordingHost&) { s.AirFriction = 0; };
    });
    add(Named("RollingFrictionAtMove10"), [](Mix& m) {
        m.gradient = 30;
        m.atCall = 10;
        m.elapsedLimit = 10;
        m.change = [](TSimulationState& s, RecordingHost&) { s.RollFriction = 1; };
    });
    add(Named("SimSpeedTo7AtMove20"), [](Mix& m) {
        m.atCall = 20;
        m.elapsedLimit = 6;
        m.change = [](TSimulationState&, RecordingHost& h) { h.simSpeed = 7; };
    });
    add(Named("TrackTo5AtMove20"), [](Mix& m) {
        m.gradient = 30;
        m.atCall = 20;
        m.elapsedLimit = 12;
        m.change = [](TSimulationState& s, RecordingHost&) { s.TrackKm = 5; };
    });
    // The car rolling back, and motion that is not a number or infinite.
    add(Named("RollingBackAtMove20"), [](Mix& m) {
        m.atCall = 20;
        m.elapsedLimit = 14;
        m.change = [](TSimulationState& s, RecordingHost&) { s.Speed = -9.0; };
    });
    add(Named("SpeedNotANumberAtMove5"), [](Mix& m) {
        m.atCall = 5;
        m.elapsedLimit = 4;
        m.change = [](TSimulationState& s, RecordingHost&) {
            s.Speed = std::numeric_limits<double>::quiet_NaN();
        };
    });
    add(Named("InfiniteSpeedAtMove5"), [](Mix& m) {
        m.atCall = 5;
        m.change = [](TSimulationState& s, RecordingHost&) {
            s.Speed = std::numeric_limits<double>::infinity();
        };
    });
    // Runs from a motion at the edges of binades, of the track and of zero.
    add(Named("StartJustBelowBinadeEdges"), [](Mix& m) {
        m.startSpeed = std::nextafter(32.0, 0.0);
        m.startDistance = std::nextafter(512.0, 0.0);
        m.startElapsed = std::nextafter(16.0, 0.0);
        m.elapsedLimit = 16.5;
    });
    add(Named("StartOnBinadeEdges"), [](Mix& m) {
        m.gradient = 1;
        m.startSpeed = 16;
        m.startDistance = 256;
        m.startElapsed = 8;
        m.elapsedLimit = 8.3;
    });
    add(Named("TrackEndsInsideAQuietStretch"), [](Mix& m) {
        m.startSpeed = 30;
        m.startDistance = 999.9;
        m.startElapsed = 40;
    });
    add(Named("TrackEndsAtCheckInCountdown"), [](Mix& m) {
        m.quietSteps = 3333;
        m.startSpeed = 30;
        m.startDistance = 999.9;
        m.startElapsed = 40;
    });
    add(Named("RollingBackThroughZero"), [](Mix& m) {
        m.startSpeed = -3;
        m.startDistance = 2;
        m.startElapsed = 1;
        m.elapsedLimit = 6;
    });
    // With air drag: from the edges of binades, near and above the speed
    // where drag matches the pull (the acceleration shrinking through its
    // binades, or negative), the track's end inside a quiet stretch, rolling
    // back, a restart and a nested run.
    add(Named("AirDragStartJustBelowBinadeEdges"), [](Mix& m) {
        m.airDrag = 1;
        m.startSpeed = std::nextafter(32.0, 0.0);
        m.startDistance = std::nextafter(512.0, 0.0);
        m.startElapsed = std::nextafter(16.0, 0.0);
        m.elapsedLimit = 16.5;
    });
    add(Named("AirDragStartOnBinadeEdges"), [](Mix& m) {
        m.airDrag = 1;
        m.rolling = 1;
        m.startSpeed = 16;
        m.startDistance = 256;
        m.startElapsed = 8;
        m.elapsedLimit = 8.5;
    });
    add(Named("AirDragNearTerminalSpeed"), [](Mix& m) {
        m.airDrag = 1;
        m.mass = Lightest;
        m.cw = CwFromPosition(20);
        m.area = AreaFromPosition(100);
        m.startSpeed = 7.75;
        m.elapsedLimit = 3;
    });
    add(Named("AirDragAboveTerminalSpeedRolling"), [](Mix& m) {
        m.airDrag = 1;
        m.rolling = 1;
        m.mass = Lightest;
        m.cw = CwFromPosition(20);
        m.area = AreaFromPosition(100);
        m.startSpeed = 20;
        m.elapsedLimit = 2;
    });
    add(Named("AirDragTrackEndsInsideAQuietStretch"), [](Mix& m) {
        m.airDrag = 1;
        m.startSpeed = 30;
        m.startDistance = 999.9;
        m.startElapsed = 40;
    });
    add(Named("AirDragRollingBackThroughZero"), [](Mix& m) {
        m.airDrag = 1;
        m.rolling = 1;
        m.startSpeed = -3;
        m.startDistance = 2;
        m.startElapsed = 1;
        m.elapsedLimit = 6;
    });
    add(Named("AirDragRestartAtMove50"), [](Mix& m) {
        m.gradient = 30;
        m.airDrag = 1;
        m.elapsedLimit = 10;
        m.atCall = 50;
        m.change = [](TSimulationState& s, RecordingHost& h) {
            ResetMotion(s);
            h.restart = true;
        };
    });
    add(Named("AirDragNestedRunAtMove30"), [](Mix& m) {
        m.gradient = 30;
        m.airDrag = 1;
        m.elapsedLimit = 10;
        m.atCall = 30;
        m.change = NestedRun;
    });
    // Restart in place, a nested run, and the ways a call ends a run.
    add(Named("RestartAtMove50"), [](Mix& m) {
        m.gradient = 30;
        m.elapsedLimit = 10;
        m.atCall = 50;
        m.change = [](TSimulationState& s, RecordingHost& h) {
            ResetMotion(s);
            h.restart = true;
        };
    });
    add(Named("NestedRunAtMove30"), [](Mix& m) {
        m.gradient = 30;
        m.atCall = 30;
        m.change = NestedRun;
    });
    add(Named("StoppedAtMove40"), [](Mix& m) {
        m.atCall = 40;
        m.change = [](TSimulationState& s, RecordingHost&) { s.Stopped = true; };
    });
    add(Named("HostEndsAtCheckIn3"), [](Mix& m) {
        m.quietSteps = 100000;
        m.at = At::CheckIn;
        m.atCall = 3;
        m.change = [](TSimulationState&, RecordingHost& h) { h.keepGoing = false; };
    });
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Mixes, DescentLoopMatchesPlainLoop, testing::ValuesIn(Mixes()),
                         [](const testing::TestParamInfo<Mix>& info) {
                             return std::string(info.param.name);
                         });

// A value near the edge of a binade between 2^low and 2^high, or anywhere up to 2^high.
double NearBinadeEdge(std::mt19937_64& random, int low, int high) {
    const int e = std::uniform_int_distribution<int>(low, high)(random);
    const double edge = std::ldexp(1.0, e);
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0:
        return edge;
    case 1: // a few ulps to a few steps below the edge
        return edge * (1 - std::ldexp(1.0, -std::uniform_int_distribution<int>(12, 52)(random)));
    case 2:
        return edge * (1 + std::ldexp(1.0, -std::uniform_int_distribution<int>(12, 52)(random)));
    default:
        return std::uniform_real_distribution<double>(0, 2 * edge)(random);
    }
}

// Thousands of short runs with random settings, each from rest or from a
// random motion near the edges of binades, on every path; with air drag in
// one run of four, or in all of them.
void SweepRandomSettings(std::uint64_t seed, bool alwaysAirDrag) {
    std::mt19937_64 random(seed);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    constexpr std::int64_t quietChoices[] = {1, 37, 1000, 65536, std::int64_t{1} << 40};
    constexpr int runs = 2000;
    for (int run = 0; run < runs; ++run) {
        Mix mix = Named("sweep");
        mix.gradient = pick(1, 30);
        mix.trackKm = pick(1, 5);
        mix.airDrag = alwaysAirDrag || pick(0, 3) == 0 ? 1 : 0;
        mix.rolling = pick(0, 1);
        mix.mass = MassFromPosition(pick(50, 500));
        mix.cw = CwFromPosition(pick(1, 20));
        mix.area = AreaFromPosition(pick(10, 100));
        mix.simSpeed = pick(1, 20);
        mix.quietSteps = quietChoices[pick(0, 4)];
        if (pick(0, 4) != 0) {
            mix.startSpeed = NearBinadeEdge(random, -6, 6) * (pick(0, 9) == 0 ? -1 : 1);
            mix.startDistance = NearBinadeEdge(random, -4, 12);
            mix.startElapsed = NearBinadeEdge(random, -8, 7);
        }
        const double steps = pick(50, 4000);
        mix.elapsedLimit = mix.startElapsed + steps * TimeStepFor(mix.simSpeed);
        SCOPED_TRACE("run " + std::to_string(run) + ": gradient " + std::to_string(mix.gradient) +
                     " sim speed " + std::to_string(mix.simSpeed) + " speed " +
                     std::to_string(mix.startSpeed) + " distance " +
                     std::to_string(mix.startDistance) + " elapsed " +
                     std::to_string(mix.startElapsed));
        const Outcome reference = RunMix(mix, ReferenceLoop);
        for (const DescentPath path : SupportedDescentPaths()) {
            SCOPED_TRACE(DescentPathName(path));
            const PathForced forced(path);
            ExpectSameOutcome(RunMix(mix, ProductLoop), reference);
        }
        if (testing::Test::HasFailure()) {
            return; // one run's report is enough to find the fault
        }
    }
}

TEST(DescentLoopSweep, RandomSettingsMatchPlainLoopOnEveryPath) {
    SweepRandomSettings(20261215, false);
}

TEST(DescentLoopSweep, RandomSettingsWithAirDragMatchPlainLoopOnEveryPath) {
    SweepRandomSettings(20261216, true);
}

} // namespace
