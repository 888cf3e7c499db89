/*
 * Formats each state into a reused line buffer for the output file, and remembers the row last
 * written so that End can avoid repeating it.
 */
#include "CsvTrace.h"

CsvTrace::CsvTrace(const std::string& target) : out_(target) {
    out_.Write(TraceCsvHeader);
}

void CsvTrace::Row(const TSimulationState& s) {
    last_ = TraceRowOf(s);
    line_.clear();
    AppendTraceCsvRow(line_, *last_);
    out_.Write(line_);
}

void CsvTrace::End(const TSimulationState& s) {
    if (AddsFinalRow(last_ ? &*last_ : nullptr, TraceRowOf(s))) {
        Row(s);
    }
}

bool CsvTrace::Commit() {
    return out_.Commit();
}

bool CsvTrace::Abandon() {
    return out_.Abandon();
}
