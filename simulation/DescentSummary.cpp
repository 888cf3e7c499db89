/*
 * Turns descents into table rows and writes a list of them as aligned text, tab-separated text,
 * CSV or JSON. A row keeps slider positions; mass, cw and area are worked out from them again
 * whenever it is printed or sorted. SummaryCells formats a row for display and feeds both
 * SummaryText and SummaryTabSeparated, while the CSV and JSON forms take the unrounded values
 * themselves. SummaryColumns, the Column enum and the cell lists match by position only, so a
 * column added or moved in one must change in the others too.
 */
#include "simulation/DescentSummary.h"

#include "simulation/DecimalText.h"
#include "simulation/Extended.h"
#include "simulation/NumberFormat.h"
#include "simulation/SliderValues.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t ColumnCount = SummaryColumns.size();

// The columns, by name, where the code picks one out.
enum Column : std::size_t {
    // Unscoped, so that the names compare directly with a std::size_t column index; Gradient is 0
    // and End is 12, the last index of SummaryColumns.
    Gradient,
    Mass,
    Cw,
    Area,
    AirDrag,
    RollingFriction,
    TrackKm,
    Time,
    Distance,
    SpeedMps,
    SpeedKmh,
    Steps,
    End,
};

// How a run ended, in the table's words and as the JSON's key.
struct EndNames {
    std::string_view word;
    std::string_view key;
};

// The views point at string literals, so they stay valid after the return.
EndNames NamesOf(DescentEnd end) {
    switch (end) {
    case DescentEnd::Arrived:
        return {"Ziel", "arrived"};
    case DescentEnd::CannotMove:
        return {"steht still", "cannot_move"};
    case DescentEnd::TimeLimit:
        return {"Zeitgrenze", "time_limit"};
    case DescentEnd::Restarted:
        return {"neu gestartet", "restarted"};
    case DescentEnd::Stopped:
        return {"gestoppt", "stopped"};
    }
    // Reached only by a value outside the enumerators; both names are then empty.
    return {};
}

std::string_view OnOff(bool on) {
    return on ? "an" : "aus";
}

// The shortest text that reads back as the same double, with a point.
std::string Exact(double value) {
    return ShortestText(value);
}

// The settings' values as the window's sliders make them.
double MassOf(const DescentSummary& row) {
    return MassFromPosition(row.settings.massPosition);
}
double CwOf(const DescentSummary& row) {
    return CwFromPosition(row.settings.cwPosition);
}
double AreaOf(const DescentSummary& row) {
    return AreaFromPosition(row.settings.areaPosition);
}

// Characters, not bytes: "ä" and "²" take one place on the terminal.
std::size_t Width(std::string_view text) {
    // In UTF-8 every byte after a character's first has the form 10xxxxxx, and those are skipped.
    // "ä" is C3 A4: C3 masks to C0 and counts, A4 masks to 80 and does not. The mask also drops
    // the sign bits of a negative char.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

template <class Cells> void AppendJoined(std::string& out, const Cells& cells, char between) {
    bool first = true;
    for (const auto& cell : cells) {
        // The exchange yields true for the first cell alone, so the separator lands between cells
        // and never before the first.
        if (!std::exchange(first, false)) {
            out += between;
        }
        out += cell;
    }
    out += '\n';
}

} // namespace

DescentSummary SummaryOf(const DescentSettings& settings, const TSimulationState& state,
                         std::int64_t steps, DescentEnd end) {
    // Filled by position: elapsed, distance and speed are all doubles, so swapping two of them
    // would still compile.
    return {settings, state.Elapsed, state.Distance, state.Speed, steps, end};
}

std::array<std::string, SummaryColumns.size()> SummaryCells(const DescentSummary& row,
                                                            char separator) {
    const DescentSettings& s = row.settings;
    // km/h from the product at working precision, as the read-out does.
    const Extended kmh = Extended{3.6L} * row.speed;
    // The cast on the mass drops any fraction, which SummaryCsv and SummaryJson keep. A missing
    // entry would still compile and leave an empty last cell.
    return {
        IntToStr(s.gradient),
        IntToStr(static_cast<std::int32_t>(MassOf(row))),
        FloatToStrF(CwOf(row), 5, 1, separator),
        FloatToStrF(AreaOf(row), 5, 1, separator),
        std::string(OnOff(s.airDrag)),
        std::string(OnOff(s.rollingFriction)),
        IntToStr(s.trackKm),
        FloatToStrF(row.elapsed, 6, 1, separator),
        FloatToStrF(row.distance, 6, 1, separator),
        FloatToStrF(row.speed, 5, 1, separator),
        FloatToStrF(kmh, 6, 1, separator),
        std::to_string(row.steps),
        std::string(NamesOf(row.end).word),
    };
}

double SummarySortKey(const DescentSummary& row, std::size_t column) {
    const DescentSettings& s = row.settings;
    switch (column) {
    case Gradient:
        return s.gradient;
    case Mass:
        return MassOf(row);
    case Cw:
        return CwOf(row);
    case Area:
        return AreaOf(row);
    case AirDrag:
        return s.airDrag ? 1 : 0;
    case RollingFriction:
        return s.rollingFriction ? 1 : 0;
    case TrackKm:
        return s.trackKm;
    case Time:
        return row.elapsed;
    case Distance:
        return row.distance;
    case SpeedMps:
    case SpeedKmh:
        // One key serves both speed columns, because a constant positive factor does not change
        // the order.
        return row.speed;
    case Steps:
        return static_cast<double>(row.steps);
    case End:
        return static_cast<double>(row.end);
    default:
        // An unknown column gives every row the same key.
        return 0;
    }
}

bool SummaryColumnIsNumber(std::size_t column) {
    // Names the text columns, so a new column counts as a number unless it is added here.
    return column != AirDrag && column != RollingFriction && column != End;
}

std::string SummaryText(std::span<const DescentSummary> rows, char separator) {
    std::vector<std::array<std::string, ColumnCount>> lines;
    lines.reserve(rows.size() + 1);
    lines.emplace_back();
    std::copy(SummaryColumns.begin(), SummaryColumns.end(), lines.front().begin());
    for (const DescentSummary& row : rows) {
        lines.push_back(SummaryCells(row, separator));
    }
    // Widths need every line, header included, before the first can be written; hence one pass to
    // measure and another to write.
    std::array<std::size_t, ColumnCount> widths{};
    for (const auto& line : lines) {
        for (std::size_t c = 0; c < ColumnCount; ++c) {
            widths[c] = std::max(widths[c], Width(line[c]));
        }
    }
    std::string text;
    for (const auto& line : lines) {
        std::string out;
        for (std::size_t c = 0; c < ColumnCount; ++c) {
            // Cannot wrap below zero, since the width is the maximum over these same lines. Under
            // "Luftreibung", 11 wide, "an" gets at least 9 blanks.
            const std::string padding(widths[c] - Width(line[c]), ' ');
            if (c > 0) {
                out += "  ";
            }
            out += SummaryColumnIsNumber(c) ? padding + line[c] : line[c] + padding;
        }
        // No blanks at the end of a line.
        out.erase(out.find_last_not_of(' ') + 1);
        text += out + '\n';
    }
    return text;
}

std::string SummaryTabSeparated(std::span<const DescentSummary> rows, char separator) {
    std::string text;
    AppendJoined(text, SummaryColumns, '\t');
    for (const DescentSummary& row : rows) {
        AppendJoined(text, SummaryCells(row, separator), '\t');
    }
    return text;
}

std::string SummaryCsv(std::span<const DescentSummary> rows) {
    // No cell holds a comma, a quote or a line break, so none is quoted.
    std::string csv;
    AppendJoined(csv, SummaryColumns, ',');
    for (const DescentSummary& row : rows) {
        const DescentSettings& s = row.settings;
        // The speed in km/h is a plain double product here, not the Extended one SummaryCells
        // rounds from, so its last digits follow double rounding.
        const std::array<std::string, ColumnCount> cells = {
            std::to_string(s.gradient),
            Exact(MassOf(row)),
            Exact(CwOf(row)),
            Exact(AreaOf(row)),
            std::string(OnOff(s.airDrag)),
            std::string(OnOff(s.rollingFriction)),
            std::to_string(s.trackKm),
            Exact(row.elapsed),
            Exact(row.distance),
            Exact(row.speed),
            Exact(3.6 * row.speed),
            std::to_string(row.steps),
            std::string(NamesOf(row.end).word),
        };
        AppendJoined(csv, cells, ',');
    }
    return csv;
}

std::string SummaryJson(std::span<const DescentSummary> rows) {
    // The ordered type writes keys in the order given below, where the plain one would sort them.
    // Starting from array() makes an empty list print as [] instead of null.
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    for (const DescentSummary& row : rows) {
        const DescentSettings& s = row.settings;
        // A braced list whose entries are all pairs led by a string becomes an object, so each row
        // is one object.
        table.push_back({
            {"gradient_percent", s.gradient},
            {"mass_kg", MassOf(row)},
            {"cw", CwOf(row)},
            {"area_m2", AreaOf(row)},
            {"air_drag", s.airDrag},
            {"rolling_friction", s.rollingFriction},
            {"track_km", s.trackKm},
            {"elapsed_s", row.elapsed},
            {"distance_m", row.distance},
            {"speed_mps", row.speed},
            {"speed_kmh", 3.6 * row.speed},
            {"steps", row.steps},
            {"end", NamesOf(row.end).key},
        });
    }
    return table.dump() + "\n";
}
