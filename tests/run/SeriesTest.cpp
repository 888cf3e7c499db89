// Series of descents: parameters given as lists or ranges, every combination
// rolled once, on several threads, printed as one table.

#include "RunToolFixture.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Short descents: steep, light and heavy cars with air drag, cut off after 3 s
// of simulated time, and one that arrives.
const std::string Series =
    "--gradient 30:28 --mass 500,5000 --air-drag --max-time 3 --decimal-separator comma ";

// Each row is what a single run with its settings gives, to the last bit, in
// the order gradient first, then mass; two threads or one, the same table.
TEST_F(RunTool, SeriesRowsAreTheSingleRunsInAFixedOrder) {
    const Outcome series = Run(Series + "--json --jobs 2");
    EXPECT_EQ(series.status, 3);
    EXPECT_NE(series.err.find("6 of 6 descents did not reach the end of the track"),
              std::string::npos)
        << series.err;
    const nlohmann::json rows = nlohmann::json::parse(series.out);
    ASSERT_EQ(rows.size(), 6u);
    std::size_t i = 0;
    for (const int gradient : {30, 29, 28}) {
        for (const int mass : {500, 5000}) {
            SCOPED_TRACE(testing::Message() << gradient << " %, " << mass << " kg");
            const nlohmann::json& row = rows[i++];
            EXPECT_EQ(row["gradient_percent"], gradient);
            EXPECT_EQ(row["mass_kg"], mass);
            EXPECT_EQ(row["air_drag"], true);
            EXPECT_EQ(row["end"], "time_limit");
            const Outcome single = Run("--gradient " + std::to_string(gradient) + " --mass " +
                                       std::to_string(mass) + " --air-drag --max-time 3 --json");
            const nlohmann::json one = nlohmann::json::parse(single.out);
            EXPECT_EQ(row["steps"], one["steps"]);
            EXPECT_EQ(row["speed_mps"].get<double>(), one["speed"].get<double>());
            EXPECT_EQ(row["elapsed_s"].get<double>(), one["elapsed"].get<double>());
            EXPECT_EQ(row["distance_m"].get<double>(), one["distance"].get<double>());
        }
    }
    EXPECT_EQ(Run(Series + "--json --jobs 1").out, series.out);
    EXPECT_EQ(Run(Series + "--json --jobs 5").out, series.out);
}

TEST_F(RunTool, SeriesAsTextTableAndCsv) {
    const Outcome arrived = Run("--gradient 30 --track-km 1,2 --decimal-separator comma");
    EXPECT_EQ(arrived.status, 0) << arrived.err;
    EXPECT_EQ(arrived.err, "");
    const std::vector<std::string> lines = LinesOf(arrived.out);
    ASSERT_EQ(lines.size(), 3u) << arrived.out;
    EXPECT_EQ(lines[0].rfind("Steigung (%)  Masse (kg)  cw-Wert", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("Geschwindigkeit (km/h)  Schritte  Ende"), std::string::npos);
    EXPECT_NE(lines[1].find("  1  "), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("  2000,0  "), std::string::npos) << lines[2];
    EXPECT_EQ(lines[2].substr(lines[2].size() - 4), "Ziel");

    // --csv: the table into the file (the text table still on stdout), or
    // onto stdout with the text table beside it on stderr.
    const Outcome saved = Run("--gradient 30 --track-km 1,2 --csv table.csv");
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(LinesOf(saved.out).size(), 3u);
    const std::vector<std::string> csv = LinesOf(Slurp(work_ / "table.csv"));
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(csv[0], "Steigung (%),Masse (kg),cw-Wert,Querschnittsfläche (m²),Luftreibung,"
                      "Rollreibung,Rollstrecke (km),Zeit (s),Weg (m),Geschwindigkeit (m/s),"
                      "Geschwindigkeit (km/h),Schritte,Ende");
    EXPECT_EQ(csv[2].rfind("30,1500,0.5,3,aus,aus,2,", 0), 0u) << csv[2];
    const Outcome piped = Run("--gradient 30 --track-km 1,2 --csv -");
    EXPECT_EQ(piped.out, Slurp(work_ / "table.csv"));
    EXPECT_EQ(LinesOf(piped.err).size(), 3u) << piped.err;
}

// Lists, ranges with and without a step, downward, and the decimal comma of
// a single value, read as the user meant them.
TEST_F(RunTool, SeriesValuesAreReadAsWritten) {
    struct Case {
        std::string option;
        std::vector<double> values; // of the column, from the CSV
        std::size_t column;
    };
    const std::vector<Case> cases = {
        {"--cw 0.3,0.5", {0.3, 0.5}, 2},    {"--cw 0,3:0,5", {0.3, 0.4, 0.5}, 2},
        {"--area 2:1:0.5", {2, 1.5, 1}, 3}, {"--mass 500:1000:250", {500, 750, 1000}, 1},
        {"--gradient 30,29", {30, 29}, 0},  {"--gradient 30:30", {30}, 0},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run("--max-time 0.5 --air-drag --csv - " + c.option);
        EXPECT_EQ(outcome.status, 3) << c.option << outcome.err;
        const std::vector<std::string> lines = LinesOf(outcome.out);
        std::vector<double> values;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            std::istringstream cells(lines[i]);
            std::string cell;
            for (std::size_t k = 0; k <= c.column; ++k) {
                std::getline(cells, cell, ',');
            }
            values.push_back(std::stod(cell));
        }
        EXPECT_EQ(values, c.values) << c.option;
    }
    // One value with a decimal comma stays a single descent.
    const Outcome single = Run("--gradient 30 --cw 0,5 --air-drag --decimal-separator comma");
    EXPECT_EQ(single.out.rfind("Geschwindigkeit: ", 0), 0u) << single.out;
}

} // namespace
