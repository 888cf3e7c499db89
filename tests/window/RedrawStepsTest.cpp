// The steps at which a run draws a frame, fixed: the window draws one frame,
// and records one row, at every pixel the car moves. The rows of a whole run,
// held against a recording of them, show that no change of the loop or of the
// drawing moved, added or dropped a frame.

#include "simulation/LatestRun.h"
#include "simulation/TraceRows.h"
#include "tests/support/RunningWindow.h"

#include <QCryptographicHash>
#include <QRadioButton>
#include <ostream>

namespace {

struct Mix {
    const char* name;
    int gradient;
    bool airDrag;
    bool rollingFriction;
    int trackKm;
    int simSpeed;
    // The recording: how many frames, and the SHA-256 of their rows as CSV
    // (exact, every number in its shortest form that reads back the same),
    // the same as `downhill-run --csv` writes for the mix before its final row.
    std::size_t frames;
    const char* rowsSha256;
};

std::ostream& operator<<(std::ostream& out, const Mix& mix) {
    return out << mix.name;
}

class RedrawSteps : public RunningWindow, public ::testing::WithParamInterface<Mix> {};

TEST_P(RedrawSteps, FramesFallOnTheRecordedSteps) {
    const Mix& mix = GetParam();
    window->ScrollBar1->setValue(mix.gradient);
    window->CheckBox1->setChecked(mix.airDrag);
    window->CheckBox2->setChecked(mix.rollingFriction);
    window->findChild<QRadioButton*>(QString("RadioButton%1").arg(mix.trackKm))->click();
    window->ScrollBar5->setValue(mix.simSpeed);
    Start();
    // The rows end with the run's final state, one step after its last frame.
    const std::vector<TraceRow>& all = LatestRun.Rows();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().Elapsed, SimulationState.Elapsed);
    const std::vector<TraceRow> rows(all.begin(), all.end() - 1);
    const std::string csv = TraceCsv(rows);
    EXPECT_EQ(rows.size(), mix.frames);
    EXPECT_EQ(QCryptographicHash::hash(QByteArray::fromStdString(csv), QCryptographicHash::Sha256)
                  .toHex()
                  .toStdString(),
              mix.rowsSha256);
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, RedrawSteps,
    ::testing::Values(Mix{"Default", 16, false, false, 1, 20, 1135,
                          "2ab51ed8eac5d2db873e05f41ffa737a6496968384fb8c92503a6f06d9eaab0a"},
                      Mix{"AirDragAndRollingFriction", 16, true, true, 1, 20, 1135,
                          "37b4c4a706990c3421b76991b18594b3e5ee30c92dcd4e0fa3a0b3e073f5665f"},
                      Mix{"SteepFiveKilometres", 30, false, false, 5, 20, 1233,
                          "716822e8d80a71b042d56f3bf0ec3c14b85e09a6b3c726cfdc155b1996a1fbff"}),
    [](const ::testing::TestParamInfo<Mix>& info) { return std::string(info.param.name); });

} // namespace
