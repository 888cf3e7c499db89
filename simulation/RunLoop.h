#pragma once

// How many runs are in progress: a "Start" pressed during a run nests a second
// run inside the first one's message pump.
int RunsInProgress();

// How deep "Start" nests runs. Each level keeps a click's whole way through
// the toolkit's event delivery and the run's loop on the stack, a few kilobytes
// (more under AddressSanitizer), so this many stay far inside even a 1 MB
// stack. A "Start" at this depth restarts the innermost run in place instead:
// the motion is reset, a new trace begins at the chart's origin and the
// rolling friction is fixed anew, as for a new run, without another level.
constexpr int MaxNestedRuns = 100;

// Lets waiting events run and, while the run is paused, waits for more. Blocks
// between events instead of spinning, so a paused run costs no processor time.
void PumpMessages();
