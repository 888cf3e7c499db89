/*
 * Captures a run's settings at its start and inserts its table row at its end. Live rows form a
 * stack, so they must be destroyed in reverse order of construction.
 */
#include "simulation/RunTableRow.h"

#include "ui/RunTable.h"
#include "ui/Unit1.h"

namespace {
// The row of the innermost run in progress; each links to the one it is nested in.
RunTableRow* innermost = nullptr;

DescentSettings SettingsOf(const TForm1& form) {
    return {.gradient = form.ScrollBar1->value(),
            .trackKm = SimulationState.TrackKm,
            .massPosition = form.ScrollBar4->value(),
            .cwPosition = form.ScrollBar2->value(),
            .areaPosition = form.ScrollBar3->value(),
            .airDrag = SimulationState.AirFriction != 0,
            .rollingFriction = SimulationState.RollFriction != 0};
}
} // namespace

// With 2 rows present, outer and nested run both take place 2; the nested one ends first, so the
// outer row then goes in before it.
RunTableRow::RunTableRow(const TForm1& form)
    : settings_(SettingsOf(form)), place_(RunTable::Instance().Rows().size()), outer_(innermost) {
    innermost = this;
}

RunTableRow::~RunTableRow() {
    innermost = outer_;
}

void RunTableRow::Ended(const TSimulationState& s, std::int64_t steps) {
    DescentEnd end = s.Stopped ? DescentEnd::Stopped : DescentEnd::Arrived;
    const TSimulationState* at = &s;
    if (restartedAt_) {
        end = DescentEnd::Restarted;
        at = &*restartedAt_;
    }
    RunTable::Instance().Insert(place_, SummaryOf(settings_, *at, steps, end));
}

void RunTableRow::InnermostRestarted(const TSimulationState& s) {
    // Only the first restart is kept, as a copy, since the motion passed in goes on changing.
    if (innermost != nullptr && !innermost->restartedAt_) {
        innermost->restartedAt_ = s;
    }
}
