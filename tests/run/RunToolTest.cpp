// downhill-run as a user calls it: arguments in, exit status and output out.

#include "RunToolFixture.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// "v,v,...,v", `count` times.
std::string RepeatedValue(const std::string& value, int count) {
    std::string list = value;
    for (int i = 1; i < count; ++i) {
        list += "," + value;
    }
    return list;
}

TEST_F(RunTool, DefaultDescentPrintsTheWindowsReadouts) {
    const Outcome outcome = Run("--decimal-separator comma");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Geschwindigkeit: 55,7 m/s = 200,4 km/h\n"
                           "Zeit: 35,9 s\n"
                           "Weg: 1000,0 m\n"
                           "Schritte: 35922372\n");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(RunTool, JsonAndCsvOfOneRun) {
    const fs::path csv = work_ / "trace.csv";
    const Outcome outcome =
        Run("--gradient 30 --track-km 2 --air-drag --mass 1000 --cw 0.3 --area 2,5 "
            "--decimal-separator point --json --csv " +
            csv.string());
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    const auto json = nlohmann::json::parse(outcome.out);
    EXPECT_TRUE(json.at("steps").is_number_integer());
    EXPECT_GE(json.at("distance").get<double>(), 2000.0);
    const std::string speedText = json.at("readouts").at("speed");
    EXPECT_NE(speedText.find(" m/s = "), std::string::npos);
    EXPECT_NE(speedText.find('.'), std::string::npos);
    EXPECT_EQ(json.at("readouts").at("distance"), "2000.0 m");
    for (const char* key : {"speed", "elapsed"}) {
        EXPECT_TRUE(json.at(key).is_number_float()) << key;
    }

    std::ifstream in(csv);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "elapsed_s,speed_mps,speed_kmh,distance_m,accel_mps2");
    int rows = 0;
    double lastElapsed = -1;
    while (std::getline(in, line)) {
        double elapsed = 0, speed = 0, kmh = 0, distance = 0, accel = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf", &elapsed, &speed, &kmh,
                              &distance, &accel),
                  5)
            << line;
        EXPECT_GT(elapsed, lastElapsed);
        EXPECT_NEAR(kmh, 3.6 * speed, 1e-9 * kmh + 1e-300);
        lastElapsed = elapsed;
        ++rows;
    }
    // One row per anchor pixel: at 30 % the car runs from (933, 19) to (-15, 303),
    // so at least one row per column and at most one per column and per row;
    // and last the state at the end.
    EXPECT_GE(rows, 948 + 1);
    EXPECT_LE(rows, 948 + 284 + 1 + 1);
    EXPECT_EQ(Listing(work_), (std::map<std::string, std::string>{{"trace.csv", "csv"}}));
}

// The CSV's last row is the state the run ended in, whichever way it ended:
// the numbers the report gives, not those of the last pixel the car moved.
TEST_F(RunTool, CsvEndsWithTheStateTheRunEndedIn) {
    struct Case {
        const char* name;
        const char* arguments;
        int status;
    };
    for (const Case& c : {Case{"reached the end", "", 0}, Case{"time ran out", "--max-time 2.5", 3},
                          Case{"cannot move", "--gradient 1 --rolling-friction", 3}}) {
        SCOPED_TRACE(c.name);
        // The CSV on standard output, the report then on standard error.
        const Outcome outcome = Run(std::string(c.arguments) + " --json --csv -");
        ASSERT_EQ(outcome.status, c.status) << outcome.err;
        const auto json = nlohmann::json::parse(outcome.err.substr(0, outcome.err.find('\n')));
        ASSERT_GT(outcome.out.size(), 1U);
        const std::string last =
            outcome.out.substr(outcome.out.rfind('\n', outcome.out.size() - 2) + 1);
        double elapsed = 0, speed = 0, kmh = 0, distance = 0, accel = 0;
        ASSERT_EQ(std::sscanf(last.c_str(), "%lf,%lf,%lf,%lf,%lf", &elapsed, &speed, &kmh,
                              &distance, &accel),
                  5)
            << last;
        // Shortest forms that read back exactly.
        EXPECT_EQ(elapsed, json.at("elapsed").get<double>());
        EXPECT_EQ(speed, json.at("speed").get<double>());
        EXPECT_EQ(distance, json.at("distance").get<double>());
        // Once only.
        EXPECT_EQ(outcome.out.find(last), outcome.out.size() - last.size());
    }
}

TEST_F(RunTool, BadInputIsRefusedWithOneLine) {
    struct Case {
        std::string arguments;
        std::string names;
    };
    const std::vector<Case> cases = {
        {"--gradient 31", "--gradient"},
        {"--gradient abc", "--gradient"},
        {"--track-km 0", "--track-km"},
        {"--mass 505", "--mass"},
        {"--mass 4990.5", "--mass"},
        {"--cw 0.55", "--cw"},
        {"--cw 2.1", "--cw"},
        {"--area 0.9", "--area"},
        {"--sim-speed 21", "--sim-speed"},
        {"--decimal-separator dot", "--decimal-separator"},
        {"--max-time -1", "--max-time"},
        {"--frobnicate", "--frobnicate"},
        {"--mass", "--mass"},
        {"--csv no/such/dir.csv", "--csv"},
        // A forgotten file name: nothing is created under the next argument's name.
        {"--csv", "--csv"},
        {"--csv ''", "--csv"},
        {"--csv --json", "--json"},
        {"--csv=--mass", "--mass"},
        {"--csv -h", "-h"},
        // Series: a value out of range in a list or range, a step that is no
        // whole number of slider steps, a range of four parts, no threads.
        {"--gradient 1:31", "--gradient"},
        {"--mass 500,x", "--mass"},
        {"--cw 0.1:0.5:0.05", "--cw"},
        {"--area 1:2:3:4", "--area"},
        {"--sim-speed 1,2", "--sim-speed"},
        {"--jobs 0", "--jobs"},
        {"--gradient 1:3 --jobs two", "--jobs"},
        // Every value of every parameter: over a hundred million descents.
        {"--gradient 1:30 --track-km 1:5 --mass 500:5000 --cw 0.1:2 --area 1:10 --csv t.csv",
         "123123000 descents"},
        // Five lists of 8192 values: 2^65 descents, a count that wraps to 0 in
        // 64 bits.
        {"--gradient " + RepeatedValue("1", 8192) + " --track-km " + RepeatedValue("1", 8192) +
             " --mass " + RepeatedValue("500", 8192) + " --cw " + RepeatedValue("1", 8192) +
             " --area " + RepeatedValue("1", 8192),
         "more than 18446744073709551615 descents"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_EQ(outcome.out, "") << c.arguments;
        EXPECT_NE(outcome.err.find(c.names), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_TRUE(fs::is_empty(work_)) << c.arguments;
    }
}

// A car that does not arrive is exit status 3 with the read-outs reached and a
// message that names the cause that applies; its CSV is not kept.
TEST_F(RunTool, CarThatDoesNotArriveSaysWhy) {
    struct Case {
        std::string arguments;
        std::string readout; // a line of the report
        std::string cause;   // a piece of the message
        bool forcesCancel;
    };
    const std::vector<Case> cases = {
        // Stopped after its first step, not at the default limit of an hour.
        {"--gradient 1 --rolling-friction", "Schritte: 1\n", "cannot move: at 1 %", true},
        {"--gradient 1 --rolling-friction --track-km 5 --sim-speed 1 --air-drag", "Schritte: 1\n",
         "cannot move", true},
        {"--max-time 0,5", "Zeit: 0,5 s\n", "within 0,5 s of simulated time", false},
        {"--max-time 0.0000001", "Schritte: 1\n", "within 0,0000001 s", false},
        {"--max-time 1e-7", "Schritte: 1\n", "within 0,0000001 s", false},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run(c.arguments + " --decimal-separator comma --csv trace.csv");
        EXPECT_EQ(outcome.status, 3) << c.arguments;
        EXPECT_NE(outcome.out.find(c.readout), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.err.find(c.cause), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.err.find("forces cancel") != std::string::npos, c.forcesCancel)
            << outcome.err;
        EXPECT_EQ(outcome.err.find('E'), std::string::npos) << "an exponent: " << outcome.err;
        EXPECT_TRUE(fs::is_empty(work_)) << c.arguments;
    }
}

TEST_F(RunTool, HelpAndVersion) {
    const Outcome help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--rolling-friction"), std::string::npos);
    const Outcome version = Run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("downhill-run ", 0), 0U) << version.out;
}

} // namespace
