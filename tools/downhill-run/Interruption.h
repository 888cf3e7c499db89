#pragma once

// While a temporary output file exists, an interrupt (SIGINT, SIGTERM, SIGHUP)
// must not end the program on the spot, or the file would be left behind. A
// guard turns those signals into a flag that the run polls; the caller then
// removes its temporary file and calls EndAsInterrupted(), which ends the
// program through the same signal, so the parent sees the usual status.
class InterruptionGuard {
public:
    InterruptionGuard();  // catches the signals that are not ignored
    ~InterruptionGuard(); // restores what was there before
    InterruptionGuard(const InterruptionGuard&) = delete;
    InterruptionGuard& operator=(const InterruptionGuard&) = delete;
};

// True once one of the guarded signals has arrived. Cheap enough for every step.
bool Interrupted();

// Restores the signal's default action and raises it again; returns only if
// that did not end the program, with the shell's status for the signal.
int EndAsInterrupted();
