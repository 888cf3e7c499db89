#include "CsvTrace.h"

#include <array>
#include <charconv>
#include <system_error>

namespace {

// Shortest text that reads back as the same double, with a point.
void Put(std::ofstream& out, double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.write(buffer.data(), result.ptr - buffer.data());
}

} // namespace

CsvTrace::CsvTrace(std::filesystem::path target) : target_(std::move(target)), temporary_(target_) {
    temporary_ += ".partial";
    out_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error_ = "cannot write " + target_.string();
        return;
    }
    out_ << "elapsed_s,speed_mps,speed_kmh,distance_m,accel_mps2\n";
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
    Put(out_, s.Elapsed);
    out_ << ',';
    Put(out_, s.Speed);
    out_ << ',';
    Put(out_, 3.6 * s.Speed);
    out_ << ',';
    Put(out_, s.Distance);
    out_ << ',';
    Put(out_, s.Accel);
    out_ << '\n';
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
