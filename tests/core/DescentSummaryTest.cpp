// A descent's summary as a row of a table: the cells as the read-outs show
// them, and the text, tab-separated, CSV and JSON forms that the window and
// downhill-run both write.

#include "simulation/DescentSummary.h"

#include "simulation/DecimalText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The default descent's end (the worked example), and a heavy car with both
// frictions that the time limit stopped.
const DescentSummary Default{{},          35.922372000006, 1000.0000185,
                             55.66468129, 35922372,        DescentEnd::Arrived};
// The settings are slider positions, not units: mass 500 shows as 5000 kg, cw 20 as 2.0 and area
// 100 as 10.0 m². Distance and speed both change when rounded to one decimal, so this row tells
// the read-out forms from the exact ones.
const DescentSummary Heavy{{.gradient = 3,
                            .trackKm = 5,
                            .massPosition = 500,
                            .cwPosition = 20,
                            .areaPosition = 100,
                            .airDrag = true,
                            .rollingFriction = true},
                           0.1,
                           0.05,
                           0.99995,
                           7,
                           DescentEnd::TimeLimit};

// Keeps empty fields between two separators but yields none after a final one: "a,,b," gives "a",
// "" and "b". Quotes get no special treatment, so a cell must not contain the separator.
std::vector<std::string> Split(const std::string& line, char at) {
    std::vector<std::string> parts;
    std::stringstream stream(line);
    std::string part;
    while (std::getline(stream, part, at)) {
        parts.push_back(part);
    }
    return parts;
}

// The text must not be empty, because back() needs a character. The final newline adds no empty
// line, so a header and two rows give exactly three entries.
std::vector<std::string> Lines(const std::string& text) {
    EXPECT_EQ(text.back(), '\n');
    return Split(text, '\n');
}

// Text that doesn't parse is recorded as a failure and read as 0, so the remaining cells are still
// compared.
double ReadBack(const std::string& text) {
    const std::optional<double> value = ParseDouble(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(0);
}

TEST(DescentSummary, CellsAreTheReadoutsWithTheSettings) {
    using Cells = std::array<std::string, SummaryColumns.size()>;
    // The km/h cell comes from the unrounded speed: 55.66468129 * 3.6 = 200.39, shown as 200,4,
    // where the rounded 55,7 would give 200,5.
    EXPECT_EQ(SummaryCells(Default, ','),
              (Cells{"16", "1500", "0,5", "3,0", "aus", "aus", "1", "35,9", "1000,0", "55,7",
                     "200,4", "35922372", "Ziel"}));
    // Halves away from zero, as the read-outs round: 0.05 m and 0.99995 m/s.
    EXPECT_EQ(SummaryCells(Heavy, '.'), (Cells{"3", "5000", "2.0", "10.0", "an", "an", "5", "0.1",
                                               "0.1", "1.0", "3.6", "7", "Zeitgrenze"}));
}

TEST(DescentSummary, TextTableLinesUpItsColumns) {
    const std::vector<DescentSummary> rows{Default, Heavy};
    const std::vector<std::string> lines = Lines(SummaryText(rows, ','));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Steigung (%)  Masse (kg)  cw-Wert  Querschnittsfläche (m²)", 0), 0u);
    // Numbers end under the end of their column's name, words start under
    // its start; counted in characters.
    const auto chars = [](const std::string& text) {
        // Skips UTF-8 continuation bytes (binary 10xxxxxx). The ä and ² in the header take two
        // bytes each, so byte offsets behind them would be two too large against the rows.
        return std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    };
    const auto start = [&](const std::string& line, const std::string& cell) {
        // Uses the first match, so the text looked for must not occur earlier in the line.
        return chars(line.substr(0, line.find(cell)));
    };
    const auto end = [&](const std::string& line, const std::string& cell) {
        return start(line, cell) + chars(cell);
    };
    EXPECT_EQ(end(lines[1], "35922372"), end(lines[0], "Schritte"));
    // The spaces tie the match to a whole cell; end() counts the trailing one too, hence the 1
    // taken off.
    EXPECT_EQ(end(lines[2], " 7 ") - 1, end(lines[0], "Schritte"));
    EXPECT_EQ(end(lines[2], "5000"), end(lines[0], "Masse (kg)"));
    EXPECT_EQ(start(lines[1], "Ziel"), start(lines[0], "Ende"));
    EXPECT_EQ(start(lines[2], "Zeitgrenze"), start(lines[0], "Ende"));
    // The last column holds words of different lengths, and the shorter "Ziel" must not be padded
    // to the width of "Zeitgrenze".
    for (const std::string& line : lines) {
        EXPECT_NE(line.back(), ' ');
    }
}

TEST(DescentSummary, TabSeparatedHasOneFieldPerCell) {
    const std::vector<DescentSummary> rows{Default, Heavy};
    const std::vector<std::string> lines = Lines(SummaryTabSeparated(rows, ','));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Split(lines[0], '\t'),
              std::vector<std::string>(SummaryColumns.begin(), SummaryColumns.end()));
    // This form carries the rounded read-out cells, with the decimal mark passed in.
    const auto cells = SummaryCells(Heavy, ',');
    EXPECT_EQ(Split(lines[2], '\t'), std::vector<std::string>(cells.begin(), cells.end()));
}

TEST(DescentSummary, CsvHoldsTheExactNumbers) {
    const std::vector<DescentSummary> rows{Default, Heavy};
    const std::vector<std::string> lines = Lines(SummaryCsv(rows));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Split(lines[0], ','),
              std::vector<std::string>(SummaryColumns.begin(), SummaryColumns.end()));
    const std::vector<std::string> cells = Split(lines[1], ',');
    ASSERT_EQ(cells.size(), SummaryColumns.size());
    // Compared without tolerance: the written digits must read back as the very same double.
    EXPECT_EQ(ReadBack(cells[7]), Default.elapsed);
    EXPECT_EQ(ReadBack(cells[8]), Default.distance);
    EXPECT_EQ(ReadBack(cells[9]), Default.speed);
    EXPECT_EQ(ReadBack(cells[10]), 3.6 * Default.speed);
    // 0.05 and 0.99995 stay unrounded here, and 3.5998200000000002 keeps the last digits of the
    // double product 3.6 * 0.99995.
    EXPECT_EQ(Split(lines[2], ','),
              (std::vector<std::string>{"3", "5000", "2", "10", "an", "an", "5", "0.1", "0.05",
                                        "0.99995", "3.5998200000000002", "7", "Zeitgrenze"}));
}

TEST(DescentSummary, JsonHoldsTheExactNumbers) {
    const std::vector<DescentSummary> rows{Default, Heavy};
    const nlohmann::json table = nlohmann::json::parse(SummaryJson(rows));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0]["elapsed_s"].get<double>(), Default.elapsed);
    EXPECT_EQ(table[0]["distance_m"].get<double>(), Default.distance);
    EXPECT_EQ(table[0]["speed_mps"].get<double>(), Default.speed);
    EXPECT_EQ(table[0]["steps"].get<std::int64_t>(), Default.steps);
    // JSON names the end in English and gives the frictions as booleans, unlike the German words
    // in the other forms.
    EXPECT_EQ(table[0]["end"], "arrived");
    EXPECT_EQ(table[1]["mass_kg"].get<double>(), 5000.0);
    EXPECT_EQ(table[1]["cw"].get<double>(), 2.0);
    EXPECT_EQ(table[1]["air_drag"], true);
    EXPECT_EQ(table[1]["end"], "time_limit");
    // No rows still make a valid document, an empty array.
    EXPECT_EQ(SummaryJson({}), "[]\n");
}

} // namespace
