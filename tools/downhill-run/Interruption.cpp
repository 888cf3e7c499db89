#include "Interruption.h"

#include <array>
#include <csignal>

namespace {

// SIGHUP and SIGPIPE are POSIX, not standard C++: guarded where they exist.
constexpr std::array GuardedSignals = {
    SIGINT,
    SIGTERM,
#ifdef SIGHUP
    SIGHUP,
#endif
#ifdef SIGPIPE
    SIGPIPE,
#endif
};

volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void RememberSignal(int signal) {
    caughtSignal = signal;
}

#if defined(__unix__) || defined(__APPLE__)
// Without SA_RESTART: a write blocked on a pipe returns (EINTR) when a signal
// arrives, instead of waiting on and keeping the program from ending.
using Disposition = struct sigaction;

Disposition Install(int signal, void (*handler)(int)) {
    Disposition wanted{};
    wanted.sa_handler = handler;
    sigemptyset(&wanted.sa_mask);
    Disposition before{};
    sigaction(signal, &wanted, &before);
    return before;
}

void Restore(int signal, const Disposition& before) {
    sigaction(signal, &before, nullptr);
}

bool IsIgnored(const Disposition& disposition) {
    return (disposition.sa_flags & SA_SIGINFO) == 0 && disposition.sa_handler == SIG_IGN;
}
#else
using Disposition = void (*)(int);

Disposition Install(int signal, void (*handler)(int)) {
    return std::signal(signal, handler);
}

void Restore(int signal, const Disposition& before) {
    if (before != SIG_ERR) {
        std::signal(signal, before);
    }
}

bool IsIgnored(const Disposition& disposition) {
    return disposition == SIG_IGN;
}
#endif

std::array<Disposition, GuardedSignals.size()> previous{};

} // namespace

InterruptionGuard::InterruptionGuard() {
    for (std::size_t i = 0; i < GuardedSignals.size(); ++i) {
        previous[i] = Install(GuardedSignals[i], RememberSignal);
        // A signal the parent told us to ignore (nohup, a background job) stays ignored.
        if (IsIgnored(previous[i])) {
            Restore(GuardedSignals[i], previous[i]);
        }
    }
}

InterruptionGuard::~InterruptionGuard() {
    if (settled_) {
        return;
    }
    for (std::size_t i = 0; i < GuardedSignals.size(); ++i) {
        Restore(GuardedSignals[i], previous[i]);
    }
}

void InterruptionGuard::Settle() {
    settled_ = true;
#ifdef SIGPIPE
    for (std::size_t i = 0; i < GuardedSignals.size(); ++i) {
        if (GuardedSignals[i] == SIGPIPE) {
            Restore(SIGPIPE, previous[i]);
        }
    }
#endif
}

bool Interrupted() {
    return caughtSignal != 0;
}

int EndAsInterrupted() {
    const int signal = caughtSignal;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return 128 + signal;
}
