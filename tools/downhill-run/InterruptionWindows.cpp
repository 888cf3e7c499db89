#include "Interruption.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <windows.h>

namespace {

BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        NoteInterruption(SIGINT);
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        NoteInterruption(SIGTERM);
        // Windows ends the process as soon as this returns. Waiting here gives
        // the run the time to remove its temporary file and end the program
        // itself (Windows allows a few seconds).
        ::Sleep(INFINITE);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// The console's events come on a thread of their own and only set the flag:
// a worker needs nothing done to stay out of them.
std::thread StartWorkerThread(std::function<void()> work) {
    return std::thread(std::move(work));
}

// The console keeps a stack of handlers: each guard adds its own and removes
// exactly that one.
struct InterruptionGuard::Before {};

InterruptionGuard::InterruptionGuard() : before_(std::make_unique<Before>()) {
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

InterruptionGuard::~InterruptionGuard() {
    if (!settled_) {
        ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    }
}

void InterruptionGuard::Settle() {
    settled_ = true;
}

int EndAsInterrupted() {
    // The status Windows gives a console program ended by Ctrl+C.
    constexpr unsigned ControlCExit = 0xC000013A;
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(ControlCExit));
}
