/*
 * Draws stamps from one counter shared by all pictures and stores, for a copied row, the source's
 * stamp beside the row's own. A change on either side brings a new stamp, which ends the match.
 */
#include "platform/RowStamps.h"

#include <algorithm>

namespace {
// Stamps are unique across all pictures; 0 is never issued, so a row with no
// recorded copy never matches.
std::uint64_t NextStamp() {
    static std::uint64_t last = 0;
    return ++last;
}
} // namespace

void RowStamps::Reset(int rows) {
    const auto count = static_cast<std::size_t>(std::max(rows, 0));
    stamps_.resize(count);
    for (std::uint64_t& stamp : stamps_) {
        stamp = NextStamp();
    }
    copiedFrom_.assign(count, 0);
    stampAtCopy_.assign(count, 0);
}

void RowStamps::Touch(int first, int last) {
    first = std::max(first, 0);
    // With 5 rows, Touch(-2, 9) renews rows 0 to 4.
    last = std::min(last, size() - 1);
    for (int row = first; row <= last; ++row) {
        stamps_[static_cast<std::size_t>(row)] = NextStamp();
    }
}

void RowStamps::RecordCopy(int row, std::uint64_t sourceStamp) {
    const auto i = static_cast<std::size_t>(row);
    copiedFrom_[i] = sourceStamp;
    stampAtCopy_[i] = stamps_[i];
}

bool RowStamps::HoldsCopyOf(int row, std::uint64_t sourceStamp) const {
    const auto i = static_cast<std::size_t>(row);
    // Copied from stamp 12 while its own was 7, a row matches only that pair.
    return copiedFrom_[i] == sourceStamp && stampAtCopy_[i] == stamps_[i];
}
