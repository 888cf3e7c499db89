/*
 * Sums the whole seconds and nanoseconds of the process's CPU clock.
 */
#include "tests/support/ProcessorTime.h"

#include <ctime>

double ProcessorSeconds() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}
