#pragma once

// Writes the speed, time and distance read-outs (Edit1, Edit2, Edit7) from
// SimulationState, with the user's decimal separator. Drops held read-outs.
void ShowReadouts();

// The read-outs of a run's frame, hundreds a second: taken from
// SimulationState now, written into the edits only by WriteHeldReadouts, just
// before the screen is next brought up to date, since the screen is all that
// shows them. Whatever next writes the edits drops them (see DropHeldReadouts).
void HoldReadouts();
void WriteHeldReadouts();
// For a handler that writes the read-out edits itself.
void DropHeldReadouts();
