/*
 * Redraws one line in place on stderr, and only when the whole percentage has changed, which keeps
 * frequent updates cheap.
 */
#include "ProgressBar.h"

#include "StandardStreams.h"

#include <algorithm>
#include <cstdio>
#include <string>

ProgressBar::ProgressBar() : terminal_(IsTerminal(stderr)) {}

ProgressBar::~ProgressBar() {
    if (shown_) {
        std::fputs("\r\033[K", stderr);
    }
}

void ProgressBar::Update(double fraction) {
    if (!terminal_ || Clock::now() - start_ < std::chrono::seconds(1)) {
        return;
    }
    const int percent = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100);
    if (percent == lastPercent_) {
        return;
    }
    lastPercent_ = percent;
    shown_ = true;
    constexpr int Width = 40;
    // Integer division rounds down: 50 % fills 20 of 40 places, 99 % fills 39, and only 100 %
    // fills the bar.
    const int filled = percent * Width / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(Width, ' ');
    std::fprintf(stderr, "\r[%s] %3d %%", bar.c_str(), percent);
    std::fflush(stderr);
}
