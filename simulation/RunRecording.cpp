#include "simulation/RunRecording.h"

namespace {
// A run redraws about once per pixel the car moves along the slope, about a
// thousand times whatever the track length; room for twice that is reserved
// once and kept, so recording does not reallocate during a run.
constexpr std::size_t ExpectedRowsPerRun = 2048;
} // namespace

RunRecording::RunId RunRecording::BeginRun() {
    rows_.clear();
    rows_.reserve(ExpectedRowsPerRun);
    return ++latest_;
}

void RunRecording::Record(RunId run, const TSimulationState& s) {
    if (run == latest_) {
        rows_.push_back(TraceRowOf(s));
    }
}

void RunRecording::Clear() {
    rows_.clear();
    ++latest_;
}
