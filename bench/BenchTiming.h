#pragma once

// Medians of CPU times taken in turns, for benchmarks that report the ratio of
// two ways of doing the same work measured in one run (the machine's load
// then weighs on both alike).

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

// CPU seconds of this process so far.
inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds that `work` takes in this process.
template <class Work> double CpuSecondsOf(Work&& work) {
    const double start = ProcessCpuSeconds();
    work();
    return ProcessCpuSeconds() - start;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace bench
