/*
 * Joins each FILETIME's two 32-bit halves and adds kernel and user time.
 */
#include "tests/support/ProcessorTime.h"

#include <windows.h>

namespace {

// FILETIME counts 100-nanosecond units.
double Seconds(const FILETIME& time) {
    ULARGE_INTEGER units{};
    units.LowPart = time.dwLowDateTime;
    units.HighPart = time.dwHighDateTime;
    return static_cast<double>(units.QuadPart) * 1e-7;
}

} // namespace

double ProcessorSeconds() {
    // The call fills in all four times, so creation and exit need a place too.
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    return Seconds(kernel) + Seconds(user);
}
