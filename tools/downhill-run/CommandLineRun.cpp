#include "CommandLineRun.h"

#include "CsvTrace.h"
#include "Interruption.h"
#include "ProgressBar.h"
#include "scene/SlopeGeometry.h"
#include "simulation/DescentLoop.h"
#include "simulation/SliderValues.h"

namespace {

class CommandLineHost {
public:
    CommandLineHost(TSimulationState& s, const RunOptions& options, CsvTrace* csv)
        : s_(s), simSpeed_(options.simSpeed), maxTime_(options.maxTime), csv_(csv) {}

    std::int32_t SimSpeedPosition() const { return simSpeed_; }

    void Redraw() {
        ++steps_;
        // Nothing changes the parameters during this run and the drag only
        // grows with the speed, so a car that is not under way after its first
        // step never will be.
        if (steps_ == 1 && s_.Speed <= 0 && s_.Accel <= 0) {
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

    void Quiet() {
        ++steps_;
        if (--countdown_ == 0) {
            countdown_ = ProgressInterval;
            const double byDistance = s_.Distance / (1000.0 * s_.TrackKm);
            progress_.Update(std::max(byDistance, s_.Elapsed / maxTime_));
            WatchForInterruption();
        }
    }

    bool KeepGoing() const { return !stopped_ && s_.Elapsed < maxTime_; }

    std::int64_t steps() const { return steps_; }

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
        if (Interrupted()) {
            Stop(RunEnd::Interrupted);
        }
    }

    static constexpr std::int32_t ProgressInterval = 1 << 20;
    TSimulationState& s_;
    std::int32_t simSpeed_;
    double maxTime_;
    CsvTrace* csv_;
    ProgressBar progress_;
    std::int64_t steps_ = 0;
    std::int32_t countdown_ = ProgressInterval;
    bool stopped_ = false;
    RunEnd stoppedBy_ = RunEnd::ReachedEnd;
};

} // namespace

RunResult RunDescent(const RunOptions& options, CsvTrace* csv) {
    RunResult result;
    TSimulationState& s = result.state;
    s.TrackKm = options.trackKm;
    SetParameterDefaults(s);
    s.Mass = MassFromPosition(options.massPosition);
    s.Cw = CwFromPosition(options.cwPosition);
    s.Area = AreaFromPosition(options.areaPosition);
    s.AirFriction = options.airDrag ? 1 : 0;
    s.RollFriction = options.rollingFriction ? 1 : 0;
    s.Alpha = SlopeAlpha(options.gradient);

    ResetMotion(s);
    CommandLineHost host(s, options, csv);
    RunDescentLoop(s, host);
    if (csv != nullptr) {
        csv->End(s); // the state the read-outs show
    }
    result.steps = host.steps();
    result.end = host.end();
    return result;
}
