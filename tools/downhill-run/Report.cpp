#include "Report.h"

#include "simulation/ReadoutTexts.h"

#include <nlohmann/json.hpp>

std::string TextReport(const RunResult& result, char separator) {
    const ReadoutTexts texts = MakeReadoutTexts(result.state, separator);
    return "Geschwindigkeit: " + texts.speed + "\nZeit: " + texts.time +
           "\nWeg: " + texts.distance + "\nSchritte: " + std::to_string(result.steps) + "\n";
}

std::string JsonReport(const RunResult& result, char separator) {
    const ReadoutTexts texts = MakeReadoutTexts(result.state, separator);
    const nlohmann::ordered_json report = {
        {"steps", result.steps},
        {"speed", result.state.Speed},
        {"elapsed", result.state.Elapsed},
        {"distance", result.state.Distance},
        {"readouts", {{"speed", texts.speed}, {"time", texts.time}, {"distance", texts.distance}}},
    };
    return report.dump() + "\n";
}
