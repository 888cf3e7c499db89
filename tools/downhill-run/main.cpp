// downhill-run: one descent of the downhill car without a window.
//
// Exit status: 0 the car reached the end of the track; 1 output was lost (the
// report or the CSV could not be written); 2 bad input, including a --csv
// target that cannot be written (one line on stderr, nothing on stdout, checked
// before the run); 3 the car did not reach the end: it cannot move at all, or
// --max-time ran out first (the read-outs reached are printed). Interrupted by
// SIGINT, SIGTERM or SIGHUP, it removes its temporary file and ends through
// that signal.

#include "CommandLineRun.h"
#include "CsvTrace.h"
#include "Interruption.h"
#include "Options.h"
#include "Report.h"
#include "StandardStreams.h"

#include <cstdio>
#include <memory>

namespace {

void Complain(const std::string& line) {
    std::fprintf(stderr, "downhill-run: %s\n", line.c_str());
}

// Writes what the user asked for; a failure is exit status 1, never silence.
bool Deliver(std::FILE* stream, const std::string& text, const char* what) {
    const std::string failure = WriteAndFlush(stream, text);
    if (!failure.empty()) {
        Complain(std::string("cannot write the ") + what + ": " + failure);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    HoldClosedStandardStreams();
    const ParseResult parsed = ParseOptions(argc, argv);
    if (!parsed.options) {
        if (!parsed.exit.err.empty()) {
            std::fprintf(stderr, "%s\n", parsed.exit.err.c_str());
        }
        if (!parsed.exit.out.empty() && !Deliver(stdout, parsed.exit.out, "output")) {
            return 1;
        }
        return parsed.exit.status;
    }
    const RunOptions& options = *parsed.options;

    std::unique_ptr<CsvTrace> csv;
    if (options.csvPath) {
        csv = std::make_unique<CsvTrace>(*options.csvPath);
        if (!csv->ok()) {
            Complain("--csv: " + csv->error());
            return 2;
        }
    }

    const RunResult result = RunDescent(options, csv.get());
    if (result.end == RunEnd::Interrupted) {
        csv.reset(); // removes the temporary file
        return EndAsInterrupted();
    }
    if (result.end == RunEnd::OutputLost) {
        Complain("--csv: " + csv->error());
        return 1;
    }

    // With the CSV on standard output, the report goes beside it, not into it.
    std::FILE* reportStream = csv && csv->ToStandardOutput() ? stderr : stdout;
    const char separator = options.decimalSeparator;
    const std::string report =
        options.json ? JsonReport(result, separator) : TextReport(result, separator);
    const bool reported = Deliver(reportStream, report, "report");

    if (Interrupted()) {
        csv.reset();
        return EndAsInterrupted();
    }
    const bool arrived = result.end == RunEnd::ReachedEnd;
    if (!arrived) {
        Complain(NotArrivedMessage(result, options));
    }
    if (csv && !(arrived ? csv->Commit() : csv->Abandon())) {
        Complain("--csv: " + csv->error());
        return 1;
    }
    if (!reported) {
        return 1;
    }
    return arrived ? 0 : 3;
}
