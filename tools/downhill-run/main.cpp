// downhill-run: one descent of the downhill car without a window.
//
// Exit status: 0 the car reached the end of the track; 1 output was lost (the
// report or the CSV could not be written, or memory ran out); 2 bad input, including a --csv
// target that cannot be written (one line on stderr, nothing on stdout, checked
// before the run); 3 the car did not reach the end: it cannot move at all, or
// --max-time ran out first (the read-outs reached are printed). Interrupted by
// a signal that can be caught (or on Windows a console event) before the CSV
// file is committed, it removes its temporary file and ends through that
// signal; once the file is committed, it ends with its own status (a report
// cut short by the signal is lost output, 1), and a reader of the report that
// has gone ends it by SIGPIPE.

#include "CommandLineRun.h"
#include "CsvTrace.h"
#include "Interruption.h"
#include "Options.h"
#include "ProgramArguments.h"
#include "Report.h"
#include "Series.h"
#include "StandardStreams.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <new>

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

int RunProgram(int argc, char** argv) {
    const ProgramArguments arguments(argc, argv);
    const ParseResult parsed = ParseOptions(arguments.count(), arguments.values());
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
    if (!options.series.empty()) {
        return RunSeriesProgram(options);
    }

    std::unique_ptr<CsvTrace> csv;
    if (options.csvPath) {
        csv = std::make_unique<CsvTrace>(*options.csvPath);
        if (!csv->ok()) {
            Complain("--csv: " + csv->error());
            return 2;
        }
    }

    const RunResult result = RunDescent(options, csv.get());
    if (result.end == RunEnd::OutputLost) {
        csv->Abandon(); // its error names a temporary file it could not remove
        Complain("--csv: " + csv->error());
        return 1;
    }
    // A signal that came before the CSV was settled ends the program by that
    // signal, with the temporary file removed and the old file as it was.
    if (result.end == RunEnd::Interrupted || Interrupted()) {
        if (csv && !csv->Abandon()) {
            Complain("--csv: " + csv->error());
        }
        csv.reset();
        return EndAsInterrupted();
    }
    // The CSV is settled before the report is written: the file is whole, and
    // a reader of the report that has gone (SIGPIPE) must not cost it. From
    // here on the status is the run's own, whatever signal arrives.
    const bool arrived = result.end == RunEnd::ReachedEnd;
    const bool csvSaved = !csv || (arrived ? csv->Commit() : csv->Abandon());

    // With the CSV on standard output, the report goes beside it, not into it.
    std::FILE* reportStream = csv && csv->ToStandardOutput() ? stderr : stdout;
    const char separator = options.decimalSeparator;
    const std::string report =
        options.json ? JsonReport(result, separator) : TextReport(result, separator);
    const bool reported = Deliver(reportStream, report, "report");

    if (!arrived) {
        Complain(NotArrivedMessage(result, options));
    }
    if (!csvSaved) {
        Complain("--csv: " + csv->error());
        return 1;
    }
    if (!reported) {
        return 1;
    }
    return arrived ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
    PrepareStandardStreams();
    // Memory can run out anywhere (a large series on a small machine). The
    // program then says so and ends as with lost output; unwinding on the way
    // here removes a temporary file not yet saved, and the old file stays as
    // it was.
    try {
        return RunProgram(argc, argv);
    } catch (const std::bad_alloc&) {
        // Said without building a string: there is no memory for one.
        std::fputs("downhill-run: not enough memory to go on\n", stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "downhill-run: cannot go on: %s\n", error.what());
    }
    return 1;
}
