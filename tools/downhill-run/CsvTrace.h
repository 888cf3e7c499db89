#pragma once

#include "OutputFile.h"
#include "simulation/SimulationState.h"
#include "simulation/TraceRows.h"

#include <optional>
#include <string>

// The speed trace as CSV, one row per redraw point of the window and last the
// state the run ended in, in the form the window saves too
// (simulation/TraceRows.h). How the file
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
    // The state the run ended in, unless it is the last row already.
    void End(const TSimulationState& s);
    bool Commit();  // false with error() set on failure
    bool Abandon(); // for a run that did not end well; see OutputFile::Abandon

private:
    OutputFile out_;
    std::string line_;
    std::optional<TraceRow> last_;
};
