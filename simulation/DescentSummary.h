#pragma once

// One line of a table of descents: what a descent was set to and where it
// ended. downhill-run prints a series of them, the window collects one per run
// ("Messreihe"); both take the columns, their names and their number formats
// from here, so a table from either reads the same.
//
// The forms:
// - text (a table for the terminal) and tab-separated text (the clipboard):
//   the German column names, the numbers as the window's read-outs show them
//   (one decimal, the user's decimal separator), switches as "an"/"aus";
// - CSV: the same column names and words, the numbers exact (the shortest form
//   that reads back as the same double) with a point, like the trace's CSV;
// - JSON: an array of objects with English keys and exact numbers, like
//   downhill-run's --json report.

#include "simulation/DescentSettings.h"
#include "simulation/SimulationState.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// How a descent ended. The last two happen only in the window.
enum class DescentEnd {
    Arrived,    // the car reached the end of the track
    CannotMove, // rolling friction holds the car: it would never arrive
    TimeLimit,  // downhill-run's --max-time ran out first
    Restarted,  // "Start" began a new run before this one arrived
    Stopped,    // "Löschen", another track length or "ENDE" ended it
};

struct DescentSummary {
    DescentSettings settings;
    double elapsed = 0.0;  // s
    double distance = 0.0; // m
    double speed = 0.0;    // m/s
    std::int64_t steps = 0;
    DescentEnd end = DescentEnd::Arrived;

    bool operator==(const DescentSummary&) const = default;
};

DescentSummary SummaryOf(const DescentSettings& settings, const TSimulationState& state,
                         std::int64_t steps, DescentEnd end);

inline constexpr std::array<std::string_view, 13> SummaryColumns = {
    "Steigung (%)",
    "Masse (kg)",
    "cw-Wert",
    "Querschnittsfläche (m²)",
    "Luftreibung",
    "Rollreibung",
    "Rollstrecke (km)",
    "Zeit (s)",
    "Weg (m)",
    "Geschwindigkeit (m/s)",
    "Geschwindigkeit (km/h)",
    "Schritte",
    "Ende",
};

// The cells of one row as the table shows them, in the order of SummaryColumns.
std::array<std::string, SummaryColumns.size()> SummaryCells(const DescentSummary& row,
                                                            char separator);

// What a column sorts by: the number behind the cell (a switch is 0 or 1, how
// the run ended its place in DescentEnd).
double SummarySortKey(const DescentSummary& row, std::size_t column);

// True for the columns whose cells are numbers (aligned to the right).
bool SummaryColumnIsNumber(std::size_t column);

// The forms of a whole table, header first, every line ending in a newline
// (the JSON in one).
std::string SummaryText(std::span<const DescentSummary> rows, char separator);
std::string SummaryTabSeparated(std::span<const DescentSummary> rows, char separator);
std::string SummaryCsv(std::span<const DescentSummary> rows);
std::string SummaryJson(std::span<const DescentSummary> rows);
