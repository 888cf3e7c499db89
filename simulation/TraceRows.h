#pragma once

// The speed trace as numbers: one row per redraw of a run (one per pixel the
// car moves), and the one CSV form both the window and downhill-run write, so a
// table saved from either reads the same.

#include "simulation/SimulationState.h"

#include <span>
#include <string>
#include <string_view>

struct TraceRow {
    double Elapsed = 0.0;  // s
    double Speed = 0.0;    // m/s
    double Distance = 0.0; // m
    double Accel = 0.0;    // m/s²

    bool operator==(const TraceRow&) const = default;
};

TraceRow TraceRowOf(const TSimulationState& s);

// A run's rows end with the state the run ended in (or, for rows taken while
// it goes on, the state it stands at), as the read-outs show it: the rows are
// taken where the car moves by a pixel, and the last such step is rarely the
// run's last. True when `final` is to be added after `last`: when there is no
// row yet or it differs from the last one.
bool AddsFinalRow(const TraceRow* last, const TraceRow& final);

// The header line, newline included.
inline constexpr std::string_view TraceCsvHeader =
    "elapsed_s,speed_mps,speed_kmh,distance_m,accel_mps2\n";

// Appends one line: the numbers in their shortest form that reads back as the
// same double, always with a point, whatever the user's locale.
void AppendTraceCsvRow(std::string& out, const TraceRow& row);

// Header and every row.
std::string TraceCsv(std::span<const TraceRow> rows);
