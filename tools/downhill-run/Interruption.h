#pragma once

#include <functional>
#include <memory>
#include <thread>

// While a temporary output file exists, nothing that can be caught may end the
// program on the spot, or the file would be left behind: on POSIX every
// signal whose default action ends the program (an interrupt, SIGTERM, SIGHUP,
// SIGQUIT, SIGUSR1, SIGALRM, ..., and SIGPIPE from a reader of the progress
// bar that has gone), on Windows Ctrl+C, Ctrl+Break and closing the console or
// ending the session. A guard turns them into a flag that the run polls; the
// caller then removes its temporary file and calls EndAsInterrupted(), which
// ends the program the way the event would have, so the parent sees the usual
// status. Only what cannot be caught (SIGKILL, a machine stop) leaves the
// temporary file behind.
//
// Once the file has been committed (or the run's outcome is otherwise
// settled), Settle() makes the status tell that: from then on the guarded
// events no longer end the program; they only cut short a write that is
// waiting (the report into a stalled pipe), which then fails and is reported
// as lost output. SIGPIPE acts as before the guard again, so a reader of the
// report that has gone ends the program as usual.
//
// Each guard keeps what was there before it, so guards may nest: each one's
// end restores what its start found.
class InterruptionGuard {
public:
    InterruptionGuard();  // catches the events that are not ignored
    ~InterruptionGuard(); // restores what was there before, unless settled
    InterruptionGuard(const InterruptionGuard&) = delete;
    InterruptionGuard& operator=(const InterruptionGuard&) = delete;

    void Settle();

private:
    struct Before; // what the platform had before, per guard
    std::unique_ptr<Before> before_;
    bool settled_ = false;
};

// True once one of the guarded events has arrived. Cheap enough for every step.
bool Interrupted();

// Ends the program as the event that arrived would have (on POSIX: restores
// the signal's default action and raises it again); returns only if that did
// not end it, with the shell's status for the signal.
int EndAsInterrupted();

// For the platform's handlers: records the event (a signal number). Safe to
// call from a signal handler and from another thread.
void NoteInterruption(int signal);
// The signal recorded, or 0.
int InterruptionSignal();

// Starts a thread that leaves the guarded events to the thread that started
// it. On POSIX the new thread begins with every signal blocked, so a signal
// always reaches the main thread, where a write it waits in returns at once,
// and never a worker. A worker learns of an interruption only through a stop
// flag that the main thread sets.
std::thread StartWorkerThread(std::function<void()> work);
