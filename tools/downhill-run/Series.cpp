#include "Series.h"

#include "CommandLineRun.h"
#include "Interruption.h"
#include "OutputFile.h"
#include "ProgressBar.h"
#include "StandardStreams.h"
#include "WorkerThreads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace {

DescentEnd EndOf(RunEnd end) {
    switch (end) {
    case RunEnd::CannotMove:
        return DescentEnd::CannotMove;
    case RunEnd::TimeLimit:
        return DescentEnd::TimeLimit;
    default:
        return DescentEnd::Arrived;
    }
}

DescentSummary SummaryOfRun(const RunOptions& options, const RunResult& result) {
    const DescentSettings settings{.gradient = options.gradient,
                                   .trackKm = options.trackKm,
                                   .massPosition = options.massPosition,
                                   .cwPosition = options.cwPosition,
                                   .areaPosition = options.areaPosition,
                                   .airDrag = options.airDrag,
                                   .rollingFriction = options.rollingFriction};
    return SummaryOf(settings, result.state, result.steps, EndOf(result.end));
}

// What the threads share: the next descent to take, how many are done, and
// whether to stop. Each row has its own place, so the order is the series'
// whatever the timing.
class SeriesWork {
public:
    explicit SeriesWork(std::span<const RunOptions> runs) : runs_(runs), rows_(runs.size()) {}

    // One thread's share: descents until none is left or the series stops.
    void Work() {
        try {
            for (std::size_t i = next_++; i < runs_.size() && !stop_; i = next_++) {
                const RunResult result = RunDescentUntil(runs_[i], stop_);
                if (result.end == RunEnd::Interrupted) {
                    Stop();
                    return;
                }
                rows_[i] = SummaryOfRun(runs_[i], result);
                Finished();
            }
        } catch (...) {
            const std::lock_guard lock(mutex_);
            if (!failure_) {
                failure_ = std::current_exception();
            }
            stop_ = true;
            changed_.notify_all();
        }
    }

    // Waits until every descent is done or the series stopped, telling
    // `progress` the count now and then. Only this thread, which takes the
    // signals, looks for an interruption; it tells the workers by stop_.
    void Wait(const std::function<void(std::size_t)>& progress) {
        std::unique_lock lock(mutex_);
        while (!stop_ && done_ < runs_.size() && running_ > 0) {
            changed_.wait_for(lock, std::chrono::milliseconds(100));
            if (Interrupted()) {
                stop_ = true;
            }
            const std::size_t done = done_;
            lock.unlock();
            progress(done);
            lock.lock();
        }
    }

    void ThreadEnded() {
        const std::lock_guard lock(mutex_);
        --running_;
        changed_.notify_all();
    }
    void ThreadStarted() {
        const std::lock_guard lock(mutex_);
        ++running_;
    }

    std::optional<std::vector<DescentSummary>> Rows() {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        if (stop_ || done_ < runs_.size()) {
            return std::nullopt;
        }
        return std::move(rows_);
    }

private:
    void Stop() {
        const std::lock_guard lock(mutex_);
        stop_ = true;
        changed_.notify_all();
    }
    void Finished() {
        const std::lock_guard lock(mutex_);
        ++done_;
        changed_.notify_all();
    }

    std::span<const RunOptions> runs_;
    std::vector<DescentSummary> rows_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t done_ = 0;
    std::size_t running_ = 0;
    std::exception_ptr failure_;
};

void Complain(const std::string& line) {
    std::fprintf(stderr, "downhill-run: %s\n", line.c_str());
}

} // namespace

std::vector<RunOptions> SeriesDescents(const RunOptions& options) {
    // Each descent is a single run: it carries neither the series (a copy of
    // every list per descent would take more memory than the descents) nor
    // the CSV target, which is the whole table's.
    RunOptions single = options;
    single.series.clear();
    single.csvPath.reset();
    std::vector<RunOptions> runs{single};
    for (const RunOptions::Varied& varied : options.series) {
        std::vector<RunOptions> combined;
        combined.reserve(runs.size() * varied.positions.size());
        for (const RunOptions& run : runs) {
            for (const std::int32_t position : varied.positions) {
                combined.push_back(run);
                combined.back().*varied.field = position;
            }
        }
        runs = std::move(combined);
    }
    return runs;
}

std::optional<std::vector<DescentSummary>>
RunSeries(std::span<const RunOptions> runs, unsigned jobs,
          const std::function<void(std::size_t done)>& progress) {
    SeriesWork work(runs);
    if (!CanStartWorkerThreads()) {
        work.ThreadStarted();
        work.Work();
        work.ThreadEnded();
        return work.Rows();
    }
    const std::size_t threads =
        std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(1, runs.size()));
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) {
        work.ThreadStarted();
        try {
            pool.push_back(StartWorkerThread([&work] {
                work.Work();
                work.ThreadEnded();
            }));
        } catch (const std::system_error&) {
            // The system gives no more threads (a limit on processes): the
            // descents go on on the threads that started; without any, the
            // series cannot run at all.
            work.ThreadEnded();
            if (pool.empty()) {
                throw;
            }
            break;
        }
    }
    work.Wait(progress);
    for (std::thread& thread : pool) {
        thread.join();
    }
    return work.Rows();
}

int RunSeriesProgram(const RunOptions& options) {
    const std::vector<RunOptions> runs = SeriesDescents(options);
    std::optional<OutputFile> csv;
    if (options.csvPath) {
        csv.emplace(*options.csvPath);
        if (!csv->ok()) {
            Complain("--csv: " + csv->error());
            return 2;
        }
    }

    const unsigned jobs =
        options.jobs > 0 ? options.jobs : std::max(1U, std::thread::hardware_concurrency());
    std::optional<std::vector<DescentSummary>> rows;
    {
        ProgressBar bar; // cleared before the table is printed
        rows = RunSeries(runs, jobs, [&bar, &runs](std::size_t done) {
            bar.Update(static_cast<double>(done) / static_cast<double>(runs.size()));
        });
    }
    // Interrupted: the temporary file goes (a temporary file that cannot be
    // removed is named), the old file stays as it was, and the program ends
    // through the signal.
    if (!rows || Interrupted()) {
        if (csv && !csv->Abandon()) {
            Complain("--csv: " + csv->error());
        }
        csv.reset();
        return EndAsInterrupted();
    }

    bool lost = false;
    if (csv) {
        csv->Write(SummaryCsv(*rows));
        if (!csv->Commit()) {
            Complain("--csv: " + csv->error());
            lost = true;
        }
    }
    // With the CSV on standard output, the table goes beside it, not into it.
    std::FILE* tableStream = csv && csv->IsStandardOutput() ? stderr : stdout;
    const std::string table =
        options.json ? SummaryJson(*rows) : SummaryText(*rows, options.decimalSeparator);
    if (const std::string failure = WriteAndFlush(tableStream, table); !failure.empty()) {
        Complain("cannot write the report: " + failure);
        lost = true;
    }

    const auto notArrived =
        std::count_if(rows->begin(), rows->end(),
                      [](const DescentSummary& row) { return row.end != DescentEnd::Arrived; });
    if (notArrived > 0) {
        Complain(std::to_string(notArrived) + " of " + std::to_string(rows->size()) +
                 " descents did not reach the end of the track (the column \"Ende\" says why)");
    }
    if (lost) {
        return 1;
    }
    return notArrived > 0 ? 3 : 0;
}
