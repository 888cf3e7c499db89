#pragma once

// How deep "Start" nests runs. Each level keeps a click's whole way through
// the toolkit's event delivery and the run's loop on the stack, a few kilobytes
// (more under AddressSanitizer), so this many stay far inside even a 1 MB
// stack. A "Start" at this depth restarts the innermost run in place instead:
// the motion is reset, a new trace begins at the chart's origin and the
// rolling friction is fixed anew, as for a new run, without another level.
constexpr int MaxNestedRuns = 100;
