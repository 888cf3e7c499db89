#pragma once

// The rows of the window's latest run, kept so they can be saved as CSV during
// the run or after it. A row is taken at every redraw of a run, never at the
// steps in between, so keeping them costs the run nothing it would notice.
//
// Which run is "the latest": the one started last. A "Start" during a run
// nests a new run that resets the motion and the chart's trace; from then on
// only the new run's rows count, and the outer run, which goes on with the
// inner one's state once that has ended, adds nothing. "Löschen" drops the
// rows together with the chart and the read-outs; a run it interrupts adds
// nothing after that either.
//
// The rows end with the state the run ended in, as the read-outs show it at
// the end (the rows taken at redraws rarely include the last step); rows
// saved while the run goes on or is paused end with the state it stands at.

#include "simulation/SimulationState.h"
#include "simulation/TraceRows.h"

#include <cstdint>
#include <vector>

class RunRecording {
public:
    using RunId = std::uint64_t;

    // Starts the rows of a new run, dropping those of any run before it.
    RunId BeginRun();
    // Adds the state as a row if `run` is the latest run and not cleared since.
    void Record(RunId run, const TSimulationState& s);
    // `run` has ended (at the end of the track, stopped, or left by an
    // exception) in the state `s`: if it is the latest run and not cleared
    // since, `s` becomes its last row, unless it is that already.
    void EndRun(RunId run, const TSimulationState& s);
    // Drops the rows; runs begun before record nothing from now on.
    void Clear();

    const std::vector<TraceRow>& Rows() const { return rows_; }
    // The rows to save now: Rows(), and while the latest run is still in
    // progress, `current` (the state it stands at) after them.
    std::vector<TraceRow> RowsToSave(const TSimulationState& current) const;

private:
    RunId latest_ = 0;
    bool latestInProgress_ = false;
    std::vector<TraceRow> rows_;
};
