#pragma once

#include "simulation/SimulationState.h"

#include <filesystem>
#include <fstream>
#include <string>

// The speed trace as CSV, one row per redraw point of the window. Written to a
// temporary file beside the target and renamed over it only when the run has
// completed, so a failed run never leaves half a file behind.
class CsvTrace {
public:
    // Opens the temporary file; on failure error() says why and the trace is unusable.
    explicit CsvTrace(std::filesystem::path target);
    ~CsvTrace(); // removes the temporary file unless Commit() succeeded
    CsvTrace(const CsvTrace&) = delete;
    CsvTrace& operator=(const CsvTrace&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void Row(const TSimulationState& s);
    bool Commit(); // closes and renames; false with error() set on failure

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::ofstream out_;
    std::string error_;
    bool committed_ = false;
};
