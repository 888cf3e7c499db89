#pragma once

#include <cstdint>
#include <vector>

// One stamp per pixel row of a picture, renewed whenever the row may have
// changed. A whole-picture copy records the source rows' stamps, so the next
// copy from the same source can skip every row that neither side has touched
// since: a run copies the 1010 x 305 scene twice per frame while only the
// rows around the car change.
class RowStamps {
public:
    // Fresh stamps for `rows` rows; no copy recorded.
    void Reset(int rows);
    int size() const { return static_cast<int>(stamps_.size()); }

    // Rows first..last (clamped) may have changed.
    void Touch(int first, int last);
    std::uint64_t Stamp(int row) const { return stamps_[static_cast<std::size_t>(row)]; }

    // `row` now holds the source row whose stamp is `sourceStamp`.
    void RecordCopy(int row, std::uint64_t sourceStamp);
    // Whether `row` still holds, untouched, the source row stamped `sourceStamp`.
    bool HoldsCopyOf(int row, std::uint64_t sourceStamp) const;

private:
    std::vector<std::uint64_t> stamps_;
    std::vector<std::uint64_t> copiedFrom_;
    std::vector<std::uint64_t> stampAtCopy_;
};
