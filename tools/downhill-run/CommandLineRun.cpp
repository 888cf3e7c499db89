#include "CommandLineRun.h"

#include "CsvTrace.h"
#include "Interruption.h"
#include "ProgressBar.h"
#include "simulation/DescentLoop.h"
#include "simulation/DescentSettings.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

class CommandLineHost {
public:
    // `stop`: the flag that ends the run early; without one, an interruption.
    CommandLineHost(TSimulationState& s, const RunOptions& options, CsvTrace* csv,
                    bool showProgress, const std::atomic<bool>* stop)
        : s_(s), simSpeed_(options.simSpeed), maxTime_(options.maxTime), csv_(csv), stop_(stop) {
        if (showProgress) {
            progress_.emplace();
        }
    }

    std::int32_t SimSpeedPosition() const { return simSpeed_; }

    // The car moved by a pixel, or the run's first step: one CSV row.
    void CarMoved() {
        // Nothing changes the parameters during this run and the drag only
        // grows with the speed, so a car that is not under way after its first
        // step never will be.
        if (std::exchange(firstStep_, false) && s_.Speed <= 0 && s_.Accel <= 0) {
            Stop(RunEnd::CannotMove);
        }
        if (csv_ != nullptr) {
            csv_->Row(s_);
            if (!csv_->ok()) {
                Stop(RunEnd::OutputLost);
            }
        }
        WatchForInterruption();
    }

    // Every so many steps without a move: the progress bar and a look for signals.
    static std::int64_t QuietSteps() { return ProgressInterval; }
    void CheckIn() {
        const double byDistance = s_.Distance / (1000.0 * s_.TrackKm);
        if (progress_) {
            progress_->Update(std::max(byDistance, s_.Elapsed / maxTime_));
        }
        WatchForInterruption();
    }

    bool KeepGoing() const { return !stopped_; }
    // --max-time: the run ends at the end test once this much time has passed.
    double ElapsedLimit() const { return maxTime_; }

    RunEnd end() const {
        if (stopped_) {
            return stoppedBy_;
        }
        return ContinueRun(s_) ? RunEnd::TimeLimit : RunEnd::ReachedEnd;
    }

private:
    void Stop(RunEnd why) {
        if (!stopped_) {
            stopped_ = true;
            stoppedBy_ = why;
        }
    }

    void WatchForInterruption() {
        if (stop_ != nullptr ? stop_->load(std::memory_order_relaxed) : Interrupted()) {
            Stop(RunEnd::Interrupted);
        }
    }

    static constexpr std::int64_t ProgressInterval = 1 << 20;
    TSimulationState& s_;
    std::int32_t simSpeed_;
    double maxTime_;
    CsvTrace* csv_;
    const std::atomic<bool>* stop_;
    std::optional<ProgressBar> progress_;
    bool firstStep_ = true;
    bool stopped_ = false;
    RunEnd stoppedBy_ = RunEnd::ReachedEnd;
};

RunResult Descend(const RunOptions& options, CsvTrace* csv, bool showProgress,
                  const std::atomic<bool>* stop) {
    RunResult result;
    TSimulationState& s = result.state;
    s = StateFor({.gradient = options.gradient,
                  .trackKm = options.trackKm,
                  .massPosition = options.massPosition,
                  .cwPosition = options.cwPosition,
                  .areaPosition = options.areaPosition,
                  .airDrag = options.airDrag,
                  .rollingFriction = options.rollingFriction});

    ResetMotion(s);
    CommandLineHost host(s, options, csv, showProgress, stop);
    result.steps = RunDescentLoop(s, host);
    if (csv != nullptr) {
        csv->End(s); // the state the read-outs show
    }
    result.end = host.end();
    return result;
}

} // namespace

RunResult RunDescent(const RunOptions& options, CsvTrace* csv) {
    return Descend(options, csv, true, nullptr);
}

RunResult RunDescentUntil(const RunOptions& options, const std::atomic<bool>& stop) {
    return Descend(options, nullptr, false, &stop);
}
