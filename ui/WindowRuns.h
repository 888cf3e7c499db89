#pragma once

#include <cstdint>
#include <memory>
#include <utility>

class PresentationPacer;
class QWidget;

// The runs in progress in one window. "Start" pressed during a run nests a
// second run inside the first one's event handling, so several can be in
// progress at once; they share what belongs to the window: one pacer for its
// screen, and a close request that waits for the last of them to end.
class WindowRuns {
public:
    explicit WindowRuns(QWidget& window);
    ~WindowRuns();
    WindowRuns(const WindowRuns&) = delete;
    WindowRuns& operator=(const WindowRuns&) = delete;

    int InProgress() const { return inProgress_; }
    // Every run begun so far counts, so a run can tell whether another one
    // began (and ended) while it was handling events.
    std::uint64_t Begun() const { return begun_; }

    // Shared by the runs in progress; exists only while one is.
    PresentationPacer& Pacer() { return *pacer_; }

    // "Start" at the nesting limit asks the innermost run, the only one whose
    // event handling can have run that "Start", to begin again in place.
    void RestartInnermost() { restartInnermost_ = true; }
    bool TakeRestart() { return std::exchange(restartInnermost_, false); }

    // The window was asked to close during a run: it closes when the last run
    // has ended.
    void CloseAfterLastRun() { closeAfterLastRun_ = true; }

    // The pace of the runs (see RunPace.h): seconds of a run's time per
    // second of wall time, 1 for "Echtzeit", 0.5 and 0.25 for "Zeitlupe";
    // 0, the default, lets them go as fast as the processor allows.
    double Pace() const { return pace_; }
    void SetPace(double runSecondsPerWallSecond) { pace_ = runSecondsPerWallSecond; }
    // For tests and benchmarks: the clock the pace keeps to runs this many
    // times as fast as the wall clock, so a paced run of a minute can be
    // checked in seconds. 1 in the program.
    double ClockRate() const { return clockRate_; }
    void SetClockRate(double rate) { clockRate_ = rate; }

    // Counts one run for as long as it is in progress, also if it is left by
    // an exception. The first run makes the pacer; every run ends with the
    // screen brought up to date; the last one drops the pacer and carries out
    // a close request made meanwhile.
    class Scope {
    public:
        explicit Scope(WindowRuns& runs);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        WindowRuns& runs_;
    };

private:
    QWidget& window_;
    std::unique_ptr<PresentationPacer> pacer_;
    int inProgress_ = 0;
    std::uint64_t begun_ = 0;
    bool restartInnermost_ = false;
    bool closeAfterLastRun_ = false;
    double pace_ = 0;
    double clockRate_ = 1;
};
