/*
 * Turns simulation states into trace rows and the rows into CSV text, each line appended to one
 * growing string.
 */
#include "simulation/TraceRows.h"

#include "simulation/DecimalText.h"

namespace {

// Bytes a row needs at most: five doubles of up to 24 characters, their
// separators and the newline.
constexpr std::size_t MaxRowLength = 5 * 25;

void Put(std::string& out, double value) {
    AppendShortestText(out, value);
}

} // namespace

TraceRow TraceRowOf(const TSimulationState& s) {
    return {s.Elapsed, s.Speed, s.Distance, s.Accel};
}

bool AddsFinalRow(const TraceRow* last, const TraceRow& final) {
    // The null test must come first; equality then compares all four fields, so a change in any
    // one adds the row.
    return last == nullptr || !(*last == final);
}

void AppendTraceCsvRow(std::string& out, const TraceRow& row) {
    Put(out, row.Elapsed);
    out += ',';
    Put(out, row.Speed);
    out += ',';
    // Derived here, not stored in the row: 10 m/s is written as 36 km/h.
    Put(out, 3.6 * row.Speed);
    out += ',';
    Put(out, row.Distance);
    out += ',';
    Put(out, row.Accel);
    out += '\n';
}

std::string TraceCsv(std::span<const TraceRow> rows) {
    std::string csv;
    // Reserves 125 bytes a row, so appending need not reallocate.
    csv.reserve(TraceCsvHeader.size() + rows.size() * MaxRowLength);
    csv += TraceCsvHeader;
    for (const TraceRow& row : rows) {
        AppendTraceCsvRow(csv, row);
    }
    return csv;
}
