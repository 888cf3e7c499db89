#include "CsvTrace.h"

#include "simulation/TraceRows.h"

#include <system_error>

CsvTrace::CsvTrace(std::filesystem::path target) : target_(std::move(target)), temporary_(target_) {
    temporary_ += ".partial";
    out_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error_ = "cannot write " + target_.string();
        return;
    }
    out_ << TraceCsvHeader;
}

CsvTrace::~CsvTrace() {
    if (!committed_ && out_.is_open()) {
        out_.close();
    }
    if (!committed_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void CsvTrace::Row(const TSimulationState& s) {
    std::string line;
    AppendTraceCsvRow(line, TraceRowOf(s));
    out_ << line;
}

bool CsvTrace::Commit() {
    out_.close();
    if (!out_) {
        error_ = "writing " + target_.string() + " failed";
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary_, target_, ec);
    if (ec) {
        error_ = "cannot write " + target_.string() + ": " + ec.message();
        return false;
    }
    committed_ = true;
    return true;
}
