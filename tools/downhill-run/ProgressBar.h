#pragma once

#include <chrono>

// A one-line progress bar on stderr for runs that take longer than a second,
// shown only when stderr is a terminal.
class ProgressBar {
public:
    ProgressBar();
    ~ProgressBar(); // clears the line if anything was shown
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Update(double fraction); // 0..1; cheap to call a few hundred times a second

private:
    using Clock = std::chrono::steady_clock;
    bool terminal_;
    bool shown_ = false;
    int lastPercent_ = -1;
    Clock::time_point start_ = Clock::now();
};
