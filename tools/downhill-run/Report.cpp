/*
 * Puts the outcome of a run into words: labelled lines, a single line of JSON, or the reason why
 * the car did not arrive. Both reports take their readouts from the same helper, so they agree for
 * the same state and separator. The text is returned to the caller, not printed here.
 */
#include "Report.h"

#include "simulation/DecimalText.h"
#include "simulation/NumberFormat.h"
#include "simulation/ReadoutTexts.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

std::string TextReport(const RunResult& result, char separator) {
    const ReadoutTexts texts = MakeReadoutTexts(result.state, separator);
    return "Geschwindigkeit: " + texts.speed + "\nZeit: " + texts.time +
           "\nWeg: " + texts.distance + "\nSchritte: " + std::to_string(result.steps) + "\n";
}

std::string JsonReport(const RunResult& result, char separator) {
    const ReadoutTexts texts = MakeReadoutTexts(result.state, separator);
    // The ordered type keeps the keys in the order written here. The separator affects only the
    // readout texts; the plain numbers stay JSON numbers with a point.
    const nlohmann::ordered_json report = {
        {"steps", result.steps},
        {"speed", result.state.Speed},
        {"elapsed", result.state.Elapsed},
        {"distance", result.state.Distance},
        {"readouts", {{"speed", texts.speed}, {"time", texts.time}, {"distance", texts.distance}}},
    };
    return report.dump() + "\n";
}

std::string NotArrivedMessage(const RunResult& result, const RunOptions& options) {
    const char separator = options.decimalSeparator;
    if (result.end == RunEnd::CannotMove) {
        return "the car cannot move: at " + std::to_string(options.gradient) +
               " % the rolling friction holds it against the pull down the slope (the forces "
               "cancel), so it would never reach the end of the track";
    }
    // Any end other than CannotMove gets this message, so call it only for a run that did not
    // arrive.
    return "the car did not reach the end of the track within " +
           PlainDecimal(options.maxTime, separator) + " s of simulated time (it stood at " +
           FloatToStrF(result.state.Distance, 6, 1, separator) + " m); allow more with --max-time";
}

std::string PlainDecimal(double value, char separator) {
    // Fixed notation, as few digits as read back the same value: 1e300 has
    // 301 digits, 5e-324 has 324 decimals.
    std::string text = ShortestFixedText(value);
    // Swapped in last, so 0.5 with a comma as separator reads "0,5".
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}
