#include "CsvTrace.h"

#include <array>
#include <charconv>

void AppendCsvRow(std::string& line, const TSimulationState& s) {
    const double columns[] = {s.Elapsed, s.Speed, 3.6 * s.Speed, s.Distance, s.Accel};
    std::array<char, 32> buffer{};
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        if (i > 0) {
            line += ',';
        }
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), columns[i]);
        line.append(buffer.data(), result.ptr);
    }
    line += '\n';
}

CsvTrace::CsvTrace(const std::string& target) : out_(target) {
    out_.Write(CsvHeader);
}

void CsvTrace::Row(const TSimulationState& s) {
    line_.clear();
    AppendCsvRow(line_, s);
    out_.Write(line_);
}

bool CsvTrace::Commit() {
    return out_.Commit();
}

bool CsvTrace::Abandon() {
    return out_.Abandon();
}
