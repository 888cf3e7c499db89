#include "Interruption.h"

#include <atomic>

namespace {

// Written from a signal handler (POSIX) or the console's event thread
// (Windows): a lock-free atomic is safe for both.
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

} // namespace

void NoteInterruption(int signal) {
    caughtSignal.store(signal, std::memory_order_relaxed);
}

int InterruptionSignal() {
    return caughtSignal.load(std::memory_order_relaxed);
}

bool Interrupted() {
    return InterruptionSignal() != 0;
}
