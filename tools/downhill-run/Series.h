#pragma once

// A series of descents: every combination of the values of the parameters
// given as lists or ranges (see SeriesOptions.h), each descent computed
// exactly as a single run with those settings, on several threads, and
// printed as one table (simulation/DescentSummary.h).

#include "Options.h"
#include "simulation/DescentSummary.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The single runs of the series, the first varied parameter (in the order
// gradient, track length, mass, cw, area) changing slowest.
std::vector<RunOptions> SeriesDescents(const RunOptions& options);

// Runs the descents on `jobs` threads (at least one, at most one per descent)
// and returns their rows in the order of `runs`, whatever the timing. Calls
// `done(count)` on the calling thread now and then while it waits. Returns
// nullopt once an interruption (see Interruption.h) has stopped it.
std::optional<std::vector<DescentSummary>>
RunSeries(std::span<const RunOptions> runs, unsigned jobs,
          const std::function<void(std::size_t done)>& progress);

// downhill-run for a series: the table on standard output (text, or JSON with
// --json), or as CSV into --csv's target. Returns the exit status.
int RunSeriesProgram(const RunOptions& options);
