#include "CsvTrace.h"

#include "simulation/TraceRows.h"

CsvTrace::CsvTrace(const std::string& target) : out_(target) {
    out_.Write(TraceCsvHeader);
}

void CsvTrace::Row(const TSimulationState& s) {
    line_.clear();
    AppendTraceCsvRow(line_, TraceRowOf(s));
    out_.Write(line_);
}

bool CsvTrace::Commit() {
    return out_.Commit();
}

bool CsvTrace::Abandon() {
    return out_.Abandon();
}
