// downhill-run: one descent of the downhill car without a window.
//
// Exit status: 0 the car reached the end of the track; 2 bad input (one line on
// stderr, nothing on stdout); 3 the time limit ran out first (the read-outs
// reached are printed); 1 the CSV file could not be finished.

#include "CommandLineRun.h"
#include "CsvTrace.h"
#include "Options.h"
#include "Report.h"
#include "simulation/NumberFormat.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    const ParseResult parsed = ParseOptions(argc, argv);
    if (!parsed.options) {
        std::fputs(parsed.exit.out.c_str(), stdout);
        if (!parsed.exit.err.empty()) {
            std::fprintf(stderr, "%s\n", parsed.exit.err.c_str());
        }
        return parsed.exit.status;
    }
    const RunOptions& options = *parsed.options;

    std::unique_ptr<CsvTrace> csv;
    if (options.csvPath) {
        csv = std::make_unique<CsvTrace>(*options.csvPath);
        if (!csv->ok()) {
            std::fprintf(stderr, "downhill-run: --csv: %s\n", csv->error().c_str());
            return 2;
        }
    }

    const RunResult result = RunDescent(options, csv.get());
    const char separator = options.decimalSeparator;
    const std::string report =
        options.json ? JsonReport(result, separator) : TextReport(result, separator);
    std::fputs(report.c_str(), stdout);

    if (!result.reachedEnd) {
        std::fprintf(stderr,
                     "downhill-run: the car did not reach the end of the track within %s s of "
                     "simulated time (it stood at %s m); the forces may cancel, as at 1 %% with "
                     "rolling friction\n",
                     FloatToStr(options.maxTime, separator).c_str(),
                     FloatToStrF(result.state.Distance, 6, 1, separator).c_str());
        return 3;
    }
    if (csv && !csv->Commit()) {
        std::fprintf(stderr, "downhill-run: --csv: %s\n", csv->error().c_str());
        return 1;
    }
    return 0;
}
