#pragma once

// While a temporary output file exists, an interrupt (SIGINT, SIGTERM, SIGHUP)
// or a reader that has gone (SIGPIPE, from the progress bar on a pipe) must not
// end the program on the spot, or the file would be left behind. A guard turns
// those signals into a flag that the run polls; the caller then removes its
// temporary file and calls EndAsInterrupted(), which ends the program through
// the same signal, so the parent sees the usual status.
//
// Once the file has been committed (or the run's outcome is otherwise
// settled), Settle() makes the status tell that: from then on SIGINT, SIGTERM
// and SIGHUP no longer end the program through the signal; they only cut short
// a write that is waiting (the report into a stalled pipe), which then fails
// and is reported as lost output. SIGPIPE acts as before the guard again, so a
// reader of the report that has gone ends the program as usual.
class InterruptionGuard {
public:
    InterruptionGuard();  // catches the signals that are not ignored
    ~InterruptionGuard(); // restores what was there before, unless settled
    InterruptionGuard(const InterruptionGuard&) = delete;
    InterruptionGuard& operator=(const InterruptionGuard&) = delete;

    void Settle();

private:
    bool settled_ = false;
};

// True once one of the guarded signals has arrived. Cheap enough for every step.
bool Interrupted();

// Restores the signal's default action and raises it again; returns only if
// that did not end the program, with the shell's status for the signal.
int EndAsInterrupted();
