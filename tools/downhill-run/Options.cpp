/*
 * Turns the command line into RunOptions, or into a ParseExit with a status and the text to print.
 * The library collects the values as text, and ParseOptions then checks them one after another,
 * returning at the first that fails, so a run with bad input gets a single message. Slider
 * parameters come first: each leaves its first position in the plain field and, if a list or range
 * was given, all its positions in the series. The size of the series can be judged only after
 * that, followed by threads, separator, time limit and CSV target.
 */
#include "Options.h"

#include "NumberText.h"
#include "SeriesOptions.h"
#include "simulation/NumberFormat.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// A value that the window sets with a slider: a whole number of `steps` per
// unit, between two positions.
struct SliderOption {
    const char* name;
    const char* accepts; // for the error message
    // Positions per unit of the typed value: 0.1 for the mass, so 1500 kg is position 150, and 10
    // for cw, so 0.5 is position 5.
    double perUnit;
    // Both limits are inclusive and count positions, not units: 50 to 500 for a mass of 500 to
    // 5000 kg.
    std::int32_t minPosition;
    std::int32_t maxPosition;
};

std::optional<std::int32_t> SliderPosition(const std::string& text, const SliderOption& option) {
    const std::optional<double> value = ParseNumber(text);
    if (!value) {
        return std::nullopt;
    }
    const double scaled = *value * option.perUnit;
    const double position = std::round(scaled);
    // Decimal fractions are rarely exact in binary, so a tiny distance from a whole position is
    // forgiven, growing with the value once that exceeds 1. A mass of 1505 scales to about 150.5,
    // half a position off, and is refused. The range is tested before the cast, which would be
    // undefined for a number too large for 32 bits.
    if (std::fabs(scaled - position) > 1e-9 * std::max(1.0, std::fabs(scaled)) ||
        position < option.minPosition || position > option.maxPosition) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(position);
}

// A series rolls every combination of the values given: five full ranges
// would be over a hundred million descents, weeks of processor time and more
// memory than a school computer has. A million descents take hours (about
// 14 ms of processor time each on 1 km without drag) and a few hundred
// megabytes.
constexpr std::uint64_t kMaxSeriesDescents = 1'000'000;

// Refuses a series with more descents than one program run takes on. Lists
// may be long (thousands of values in one argument), so a count that would
// not fit in 64 bits is said as more than the largest that does, instead of
// wrapping around to a small one.
std::optional<ParseExit> RefuseHugeSeries(const RunOptions& options) {
    constexpr std::uint64_t Largest = std::numeric_limits<std::uint64_t>::max();
    // Without any varied parameter the product stays 1, so a single descent passes. With 30
    // gradients, 5 lengths, 451 masses and 20 cw values it reaches 1,353,000, which is refused.
    std::uint64_t descents = 1;
    bool counted = true;
    for (const RunOptions::Varied& varied : options.series) {
        const std::uint64_t values = varied.positions.size(); // never empty
        // Dividing tests the product without forming it: descents * values would overflow exactly
        // when descents is above the rounded-down quotient. This needs at least one value per
        // parameter, or it would divide by zero.
        if (descents > Largest / values) {
            counted = false;
            break;
        }
        descents *= values;
    }
    if (counted && descents <= kMaxSeriesDescents) {
        return std::nullopt;
    }
    const std::string count =
        counted ? std::to_string(descents) : "more than " + std::to_string(Largest);
    return ParseExit{2, "",
                     "downhill-run: the values given make a series of " + count +
                         " descents; at most " + std::to_string(kMaxSeriesDescents) +
                         " are rolled at once (see --help)"};
}

// Status 2 is the one the help text gives for bad input.
ParseExit BadValue(const std::string& name, const char* accepts, const std::string& got) {
    return {2, "", "downhill-run: " + name + " accepts " + accepts + ", got \"" + got + "\""};
}

char SystemDecimalSeparator() {
    std::setlocale(LC_NUMERIC, "");
    const char separator = NumberSeparator(std::localeconv()->decimal_point);
    // The locale belongs to the whole process, so it is put back at once; otherwise C functions
    // that follow LC_NUMERIC could go on using a comma. The separator is taken out first, because
    // a later setlocale call may overwrite what localeconv returned.
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

// An empty name, or one of our own options where a file name belongs, is a
// slip on the command line (a forgotten file name), not a file to create.
std::optional<ParseExit> CheckCsvTarget(const CLI::App& app,
                                        const std::optional<std::string>& csv) {
    if (!csv) {
        return std::nullopt;
    }
    if (csv->empty()) {
        return ParseExit{2, "", "downhill-run: --csv needs a file name, or - for standard output"};
    }
    // Compares only the part before an equals sign, so --jobs=4 is recognised as --jobs. Without
    // one, find returns npos and the whole text is compared.
    const std::string name = csv->substr(0, csv->find('='));
    for (const CLI::Option* option : app.get_options()) {
        if (option->check_name(name)) {
            return ParseExit{2, "",
                             "downhill-run: --csv needs a file name, got the option \"" + *csv +
                                 "\" (for a file of that name write ./" + *csv + ")"};
        }
    }
    return std::nullopt;
}

// --jobs: a whole number of threads, "" for one per processor.
std::optional<ParseExit> ReadJobs(const std::string& text, RunOptions& options) {
    if (text.empty()) {
        return std::nullopt;
    }
    unsigned jobs = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    // from_chars stops at the first character that is not a digit: "4x" yields 4, but end falls
    // short of the text and it is refused. A minus sign or a number too large for unsigned shows
    // up in ec.
    if (ec != std::errc{} || end != text.data() + text.size() || jobs < 1 || jobs > 1024) {
        return BadValue("--jobs", "a whole number from 1 to 1024", text);
    }
    options.jobs = jobs;
    return std::nullopt;
}

} // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
    CLI::App app{"Rolls the car of downhill down its road once, without a window, and prints "
                 "the read-outs the window shows at the end of the run. Given lists or ranges "
                 "of values (--gradient 1:30, --mass 500,1000,1500), it rolls every "
                 "combination, on every processor, and prints a table with one row each.",
                 "downhill-run"};
    app.set_version_flag("--version", std::string("downhill-run ") + DOWNHILL_VERSION);
    app.footer("Exit status:\n"
               "  0  the car reached the end of the track, every output written\n"
               "  1  output was lost: the report or the CSV could not be written\n"
               "  2  bad input, including a --csv target that cannot be written; nothing runs\n"
               "  3  the car did not reach the end: it cannot move, or --max-time ran out\n"
               "     (in a series: in one descent or more; the table says which)\n"
               "The manual page downhill-run(1) says more.");

    RunOptions options;
    // Kept as text so that lists, ranges and a decimal comma reach the checks below as typed. The
    // defaults pass through the same checks as typed values.
    std::string gradient = "16", trackKm = "1", mass = "1500", cw = "0.5", area = "3.0",
                simSpeed = "20", separator = "system", maxTime = "3600", jobs;
    // Stays unset without --csv, which CheckCsvTarget must tell apart from a name that was given
    // but is empty.
    std::optional<std::string> csv;
    // default_str changes only what the help shows. The value used is the initial one of the
    // variable above, so the two must be changed together.
    app.add_option("--gradient", gradient, "Gradient in percent, 1 to 30")->default_str("16");
    app.add_option("--track-km", trackKm, "Track length in km, 1 to 5")->default_str("1");
    app.add_option("--mass", mass, "Mass in kg, 500 to 5000 in steps of 10")->default_str("1500");
    app.add_option("--cw", cw, "Drag coefficient, 0.1 to 2.0 in steps of 0.1")->default_str("0.5");
    app.add_option("--area", area, "Frontal area in m², 1.0 to 10.0 in steps of 0.1")
        ->default_str("3.0");
    app.add_flag("--air-drag", options.airDrag, "Switch air drag on");
    app.add_flag("--rolling-friction", options.rollingFriction, "Switch rolling friction on");
    app.add_option("--sim-speed", simSpeed,
                   "Simulation-speed slider position, 1 to 20 (time step 1e-6 s / (21 - position))")
        ->default_str("20");
    app.add_option("--decimal-separator", separator, "comma, point or system")
        ->default_str("system");
    app.add_option("--max-time", maxTime, "Give up after this many seconds of simulated time")
        ->default_str("3600");
    app.add_flag(
        "--json", options.json,
        "Print the result as one JSON object (a series: an array, one object per descent)");
    app.add_option("--csv", csv,
                   "Write the speed trace (one row per pixel the car moves, last the final "
                   "state) to FILE, - for "
                   "standard output (the report then goes to standard error); for a series, the "
                   "table as CSV")
        ->type_name("FILE");
    app.add_option("--jobs", jobs, "Threads for a series of descents; by default one per processor")
        ->type_name("N");

    try {
        // Help and version requests leave the parser as exceptions too. Their types and
        // ExtrasError derive from ParseError, so the general handler has to stay last or it would
        // turn --help into an error with status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, {0, app.help(), ""}};
    } catch (const CLI::CallForVersion&) {
        return {std::nullopt, {0, std::string("downhill-run ") + DOWNHILL_VERSION + "\n", ""}};
    } catch (const CLI::ExtrasError& e) {
        return {std::nullopt, {2, "", std::string("downhill-run: ") + e.what() + " (see --help)"}};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, {2, "", std::string("downhill-run: ") + e.what() + " (see --help)"}};
    }

    const SliderOption sliders[] = {
        {"--gradient", "a whole number from 1 to 30, or a list or range of them", 1, 1, 30},
        {"--track-km", "a whole number from 1 to 5, or a list or range of them", 1, 1, 5},
        {"--mass", "500 to 5000 in steps of 10, or a list or range of them", 0.1, 50, 500},
        {"--cw", "0.1 to 2.0 in steps of 0.1, or a list or range of them", 10, 1, 20},
        {"--area", "1.0 to 10.0 in steps of 0.1, or a list or range of them", 10, 10, 100},
        {"--sim-speed", "a whole number from 1 to 20", 1, 1, 20},
    };
    // Entry i of sliders, texts and targets belongs to the same option, so an entry added or moved
    // in one array must be added or moved in all three.
    const std::string* texts[] = {&gradient, &trackKm, &mass, &cw, &area, &simSpeed};
    std::int32_t RunOptions::*targets[] = {&RunOptions::gradient,     &RunOptions::trackKm,
                                           &RunOptions::massPosition, &RunOptions::cwPosition,
                                           &RunOptions::areaPosition, &RunOptions::simSpeed};
    for (std::size_t i = 0; i < std::size(sliders); ++i) {
        const SliderOption& slider = sliders[i];
        // All but the simulation speed, which no row of a series shows, may vary.
        const SeriesParameter parameter{
            [&slider](const std::string& text) { return SliderPosition(text, slider); },
            slider.perUnit};
        std::optional<ParameterValues> values;
        if (targets[i] != &RunOptions::simSpeed) {
            values = ReadParameterValues(*texts[i], parameter);
        } else if (const std::optional<std::int32_t> position = parameter.position(*texts[i])) {
            // Marked as no series, so the speed takes the common path below without being added to
            // options.series.
            values = ParameterValues{{*position}, false};
        }
        if (!values) {
            return {std::nullopt, BadValue(slider.name, slider.accepts, *texts[i])};
        }
        // For --mass 500,1000,1500 the positions are 50, 100 and 150: massPosition becomes 50 and
        // the series receives all three. front() relies on there being at least one position.
        options.*targets[i] = values->positions.front();
        if (values->series) {
            // Entries follow the order of the table above, not the order in which the options were
            // typed.
            options.series.push_back({targets[i], values->positions});
        }
    }
    if (const std::optional<ParseExit> refused = RefuseHugeSeries(options)) {
        return {std::nullopt, *refused};
    }
    if (const std::optional<ParseExit> refused = ReadJobs(jobs, options)) {
        return {std::nullopt, *refused};
    }

    if (separator == "comma") {
        options.decimalSeparator = ',';
    } else if (separator == "point") {
        options.decimalSeparator = '.';
    } else if (separator == "system") {
        options.decimalSeparator = SystemDecimalSeparator();
    } else {
        return {std::nullopt, BadValue("--decimal-separator", "comma, point or system", separator)};
    }

    const std::optional<double> seconds = ParseNumber(maxTime);
    // ParseNumber has already refused infinity, NaN and trailing text, so only zero and negative
    // numbers are left to catch.
    if (!seconds || *seconds <= 0) {
        return {std::nullopt, BadValue("--max-time", "a positive number of seconds", maxTime)};
    }
    options.maxTime = *seconds;
    // Looks at the name only; the target is not opened here.
    if (const std::optional<ParseExit> refused = CheckCsvTarget(app, csv)) {
        return {std::nullopt, *refused};
    }
    options.csvPath = csv;
    return {options, {}};
}
