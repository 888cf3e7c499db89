#pragma once

// How many runs are in progress: a "Start" pressed during a run nests a second
// run inside the first one's message pump.
int RunsInProgress();

class PresentationPacer;

// Lets waiting events run and, while the run is paused, waits for more. Blocks
// between events instead of spinning, so a paused run costs no processor time.
// The screen is brought up to date before a wait and otherwise at the pacer's
// pace.
void PumpMessages(PresentationPacer& pacer);
