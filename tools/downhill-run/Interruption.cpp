#include "Interruption.h"

#include <array>
#include <csignal>

namespace {

// SIGHUP is POSIX, not standard C++: guarded where it exists.
constexpr std::array GuardedSignals = {
    SIGINT,
    SIGTERM,
#ifdef SIGHUP
    SIGHUP,
#endif
};

volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void RememberSignal(int signal) {
    caughtSignal = signal;
}

using Handler = void (*)(int);
std::array<Handler, GuardedSignals.size()> previous{};

} // namespace

InterruptionGuard::InterruptionGuard() {
    for (std::size_t i = 0; i < GuardedSignals.size(); ++i) {
        previous[i] = std::signal(GuardedSignals[i], RememberSignal);
        // A signal the parent told us to ignore (nohup, a background job) stays ignored.
        if (previous[i] == SIG_IGN) {
            std::signal(GuardedSignals[i], SIG_IGN);
        }
    }
}

InterruptionGuard::~InterruptionGuard() {
    for (std::size_t i = 0; i < GuardedSignals.size(); ++i) {
        if (previous[i] != SIG_ERR) {
            std::signal(GuardedSignals[i], previous[i]);
        }
    }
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
