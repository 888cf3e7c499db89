#pragma once

#include "OutputFile.h"
#include "simulation/SimulationState.h"

#include <string>

// The column names of the speed trace, one line.
inline constexpr char CsvHeader[] = "elapsed_s,speed_mps,speed_kmh,distance_m,accel_mps2\n";

// Appends one row of the speed trace for the state `s`, ending in a newline:
// the shortest texts that read back as the same doubles, with a decimal point.
void AppendCsvRow(std::string& line, const TSimulationState& s);

// The speed trace as CSV, one row per redraw point of the window. How the file
// is written (straight, or beside the target and renamed over it only once the
// run has completed) is the business of OutputFile.
class CsvTrace {
public:
    // Opens the target and writes the header; on failure error() says why.
    explicit CsvTrace(const std::string& target);

    bool ok() const { return out_.ok(); }
    const std::string& error() const { return out_.error(); }
    bool ToStandardOutput() const { return out_.IsStandardOutput(); }

    void Row(const TSimulationState& s); // after a failed write, ok() is false
    bool Commit();                       // false with error() set on failure
    bool Abandon();                      // for a run that did not end well; see OutputFile::Abandon

private:
    OutputFile out_;
    std::string line_;
};
