#pragma once

// A window run's row in the "Messreihe" (ui/RunTable.h). Made when the run
// begins, with the settings it was started with; the row goes into the table
// when the run ends, in the place the run took at its start, so nested runs
// keep the order in which they were started:
// - the car arrived: "Ziel";
// - "Löschen", another track length or "ENDE" stopped it: "gestoppt";
// - "Start" pressed during the run (a new run nested in it): "neu gestartet",
//   with the motion as it stood when that "Start" came.

#include "simulation/DescentSummary.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class TForm1;

class RunTableRow {
public:
    explicit RunTableRow(const TForm1& form);
    ~RunTableRow();
    RunTableRow(const RunTableRow&) = delete;
    RunTableRow& operator=(const RunTableRow&) = delete;

    // The run has ended after `steps` of its own steps; `s` as it ended.
    void Ended(const TSimulationState& s, std::int64_t steps);

    // "Start" is about to begin a run nested in the innermost one: that one
    // ends, as far as its row goes, with the motion as it stands.
    static void InnermostRestarted(const TSimulationState& s);

private:
    DescentSettings settings_;
    std::size_t place_;
    std::optional<TSimulationState> restartedAt_;
    RunTableRow* outer_;
};
