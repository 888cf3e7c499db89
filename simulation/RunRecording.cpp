#include "simulation/RunRecording.h"

namespace {
// A run redraws about once per pixel the car moves along the slope, about a
// thousand times whatever the track length; room for twice that is reserved
// once and kept, so recording does not reallocate during a run.
constexpr std::size_t ExpectedRowsPerRun = 2048;

void AddFinalRow(std::vector<TraceRow>& rows, const TraceRow& final) {
    if (AddsFinalRow(rows.empty() ? nullptr : &rows.back(), final)) {
        rows.push_back(final);
    }
}
} // namespace

RunRecording::RunId RunRecording::BeginRun() {
    rows_.clear();
    rows_.reserve(ExpectedRowsPerRun);
    latestInProgress_ = true;
    return ++latest_;
}

void RunRecording::Record(RunId run, const TSimulationState& s) {
    if (run == latest_) {
        rows_.push_back(TraceRowOf(s));
    }
}

void RunRecording::EndRun(RunId run, const TSimulationState& s) {
    if (run == latest_ && latestInProgress_) {
        latestInProgress_ = false;
        AddFinalRow(rows_, TraceRowOf(s));
    }
}

void RunRecording::Clear() {
    rows_.clear();
    latestInProgress_ = false;
    ++latest_;
}

std::vector<TraceRow> RunRecording::RowsToSave(const TSimulationState& current) const {
    std::vector<TraceRow> rows = rows_;
    if (latestInProgress_) {
        AddFinalRow(rows, TraceRowOf(current));
    }
    return rows;
}
