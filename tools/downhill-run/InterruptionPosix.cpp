#include "Interruption.h"

#include <csignal>
#include <pthread.h>
#include <utility>
#include <vector>

namespace {

// Every signal whose default action ends the program and that can be caught.
// The faults a program raises itself (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP,
// SIGSYS) are caught too when another process sends them; a real fault of our
// own, where returning would repeat the faulting instruction, finds the
// default action back at its second occurrence (SA_RESETHAND).
std::vector<int> TerminatingSignals() {
    std::vector<int> signals = {
        SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
        SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
        SIGXCPU,   SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
        SIGSTKFLT,
#endif
#ifdef SIGPOLL
        SIGPOLL,
#endif
#ifdef SIGPWR
        SIGPWR,
#endif
#ifdef SIGLOST
        SIGLOST,
#endif
    };
#ifdef SIGRTMIN
    // The real-time signals end the program by default too.
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        signals.push_back(signal);
    }
#endif
    return signals;
}

bool IsFault(int signal) {
    return signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE ||
           signal == SIGTRAP || signal == SIGSYS;
}

extern "C" void RememberSignal(int signal) {
    NoteInterruption(signal);
}

} // namespace

struct InterruptionGuard::Before {
    std::vector<std::pair<int, struct sigaction>> dispositions;
};

InterruptionGuard::InterruptionGuard() : before_(std::make_unique<Before>()) {
    for (const int signal : TerminatingSignals()) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) != 0) {
            continue; // not a signal this system has
        }
        // Only a signal at its default action would end the program. One the
        // parent told us to ignore (nohup, a background job) stays ignored; one
        // with a handler already (an outer guard, a sanitizer's or profiler's)
        // keeps it.
        if ((before.sa_flags & SA_SIGINFO) != 0 || before.sa_handler != SIG_DFL) {
            continue;
        }
        // Without SA_RESTART: a write blocked on a pipe returns (EINTR) when a
        // signal arrives, instead of waiting on and keeping the program from ending.
        struct sigaction wanted {};
        wanted.sa_handler = RememberSignal;
        wanted.sa_flags = IsFault(signal) ? SA_RESETHAND : 0;
        sigemptyset(&wanted.sa_mask);
        if (sigaction(signal, &wanted, nullptr) == 0) {
            before_->dispositions.emplace_back(signal, before);
        }
    }
}

InterruptionGuard::~InterruptionGuard() {
    if (settled_) {
        return;
    }
    for (const auto& [signal, before] : before_->dispositions) {
        sigaction(signal, &before, nullptr);
    }
}

void InterruptionGuard::Settle() {
    settled_ = true;
    for (const auto& [signal, before] : before_->dispositions) {
        if (signal == SIGPIPE) {
            sigaction(SIGPIPE, &before, nullptr);
        }
    }
}

int EndAsInterrupted() {
    const int signal = InterruptionSignal();
    std::signal(signal, SIG_DFL);
    // A signal blocked by the parent would otherwise stay pending.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    return 128 + signal;
}

std::thread StartWorkerThread(std::function<void()> work) {
    // A thread inherits the mask of the thread that creates it: block every
    // signal for the moment of the creation, then give this thread its own back
    // (a signal that came meanwhile is delivered then, here).
    class BlockedHere {
    public:
        BlockedHere() {
            sigset_t all;
            sigfillset(&all);
            pthread_sigmask(SIG_BLOCK, &all, &before_);
        }
        ~BlockedHere() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
        BlockedHere(const BlockedHere&) = delete;
        BlockedHere& operator=(const BlockedHere&) = delete;

    private:
        sigset_t before_{};
    };
    const BlockedHere blocked;
    return std::thread(std::move(work));
}
