// The window's rows of its latest run: they end with the state the run ended
// in, and rows taken while a run goes on end with the state it stands at.

#include "simulation/RunRecording.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Equal arguments give equal states, which the case with an unrepeated final row relies on. The
// speed is only filler derived from the distance: At(1.5, 3) has 0.3.
TSimulationState At(double elapsed, double distance) {
    TSimulationState s;
    s.Elapsed = elapsed;
    s.Distance = distance;
    s.Speed = distance / 10;
    s.Accel = 1;
    return s;
}

// Reduces the rows to their times, so the comparisons below check the number and order of rows but
// not their distances or speeds.
std::vector<double> Times(const std::vector<TraceRow>& rows) {
    std::vector<double> times;
    for (const TraceRow& row : rows) {
        times.push_back(row.Elapsed);
    }
    return times;
}

// A short history of runs and the row times expected after it. The two lists differ only where a
// run is still going on and has moved past its last row.
struct Case {
    std::string name;
    // Runs some runs on `r`, the state during and after them in `s`.
    void (*act)(RunRecording& r, TSimulationState& s);
    std::vector<double> rows;       // Rows() afterwards
    std::vector<double> rowsToSave; // RowsToSave(s) afterwards
};

class Recording : public testing::TestWithParam<Case> {};

// Each case starts with a fresh recording and state. The act must leave the state where the
// simulation stands at the end, because RowsToSave is given that state and may add it as a last
// row.
TEST_P(Recording, RowsEndWithTheRunsFinalState) {
    RunRecording recording;
    TSimulationState state;
    GetParam().act(recording, state);
    EXPECT_EQ(Times(recording.Rows()), GetParam().rows);
    EXPECT_EQ(Times(recording.RowsToSave(state)), GetParam().rowsToSave);
}

INSTANTIATE_TEST_SUITE_P(Runs, Recording,
                         testing::Values(Case{"EndedRunAddsItsFinalState",
                                              [](RunRecording& r, TSimulationState& s) {
                                                  // The value returned here ties later calls to this
                                                  // run; Record and EndRun both take it.
                                                  const auto run = r.BeginRun();
                                                  r.Record(run, At(0, 0.5));
                                                  r.Record(run, At(1, 2));
                                                  s = At(1.5, 3); // steps after the last redraw
                                                  // The state at 1.5 is later than the last row at 1,
                                                  // so ending the run adds a third row. RowsToSave
                                                  // then finds the run complete and adds no second
                                                  // copy.
                                                  r.EndRun(run, s);
                                              },
                                              {0, 1, 1.5},
                                              {0, 1, 1.5}},
                                         Case{"FinalStateThatIsTheLastRowIsNotRepeated",
                                              [](RunRecording& r, TSimulationState& s) {
                                                  const auto run = r.BeginRun();
                                                  r.Record(run, At(0, 0.5));
                                                  // Same state as the row just recorded, so the end of
                                                  // the run must leave one row at 0, not two.
                                                  s = At(0, 0.5);
                                                  r.EndRun(run, s);
                                              },
                                              {0},
                                              {0}},
                                         Case{"RunInProgressIsSavedUpToWhereItStands",
                                              [](RunRecording& r, TSimulationState& s) {
                                                  const auto run = r.BeginRun();
                                                  r.Record(run, At(0, 0.5));
                                                  r.Record(run, At(1, 2));
                                                  // The run is not ended here: Rows() stops at the
                                                  // last recorded row, 1, while RowsToSave also takes
                                                  // in the present state at 1.25.
                                                  s = At(1.25, 2.5);
                                              },
                                              {0, 1},
                                              {0, 1, 1.25}},
                                         Case{"PausedRunIsSavedUpToItsPause",
                                              [](RunRecording& r, TSimulationState& s) {
                                                  const auto run = r.BeginRun();
                                                  r.Record(run, At(0, 0.5));
                                                  s = At(1, 2);
                                                  // The recorded state and the present one are the
                                                  // same, so RowsToSave has nothing to add although
                                                  // the run has not ended.
                                                  r.Record(run,
                                                           s); // the pause waits inside this redraw
                                              },
                                              {0, 1},
                                              {0, 1}},
                                         Case{"OuterRunEndingAfterANestedOneAddsNothing",
                                              [](RunRecording& r, TSimulationState& s) {
                                                  const auto outer = r.BeginRun();
                                                  r.Record(outer, At(5, 50));
                                                  // Beginning a second run discards the outer run's
                                                  // row at 5, and from here on the recording belongs
                                                  // to the inner run.
                                                  const auto inner = r.BeginRun();
                                                  r.Record(inner, At(0, 0.5));
                                                  s = At(2, 4);
                                                  // Closes the inner run with its final state, which
                                                  // gives the rows 0 and 2.
                                                  r.EndRun(inner, s);
                                                  s = At(2.5, 5);
                                                  // The outer run is no longer the latest, so its end
                                                  // must not add a row at 2.5. RowsToSave is given
                                                  // that same state and leaves it out too, because the
                                                  // inner run it holds has already ended.
                                                  r.EndRun(outer, s);
                                              },
                                              {0, 2},
                                              {0, 2}},
                                         Case{"ClearedRunAddsNothingAtItsEnd",
                                              [](RunRecording& r, TSimulationState& s) {
                                                  const auto run = r.BeginRun();
                                                  r.Record(run, At(0, 0.5));
                                                  // Clearing in the middle of a run drops its rows and
                                                  // also detaches the run, although its value is still
                                                  // in use below.
                                                  r.Clear();
                                                  s = At(1, 2);
                                                  // Without that detachment this call would put a lone
                                                  // row at 1 into the emptied recording. RowsToSave
                                                  // must stay empty too, even though the state has
                                                  // moved on to 1.
                                                  r.EndRun(run, s);
                                              },
                                              {},
                                              {}}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
