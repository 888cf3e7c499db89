// The window's first activation and where the keyboard focus starts and goes.
#include "scene/FrameBuffers.h"
#include "simulation/SimulationState.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// What the scene and the chart held when the window first painted.
class FirstPaintWatcher : public QObject {
public:
    explicit FirstPaintWatcher(TForm1& window) : window_(window) {}
    bool painted = false;
    bool slopeDrawn = false;
    bool chartNumbered = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint && !painted) {
            painted = true;
            // A spot of the slope's silver fill, in the window's coordinates.
            const QPoint fill = window_.PaintBox1->mapFrom(&window_, QPoint(888, 268));
            slopeDrawn = window_.PaintBox1->backing().pixel(fill) == qRgb(192, 192, 192);
            chartNumbered = SimulationState.TimeScale != 0;
        }
        return false;
    }

private:
    TForm1& window_;
};

void LetEventsSettle() {
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
    }
}

// The first frame on the screen is complete: the start-up drawing (the slope
// with the car, the chart's numbers) is done before the window first paints,
// and only then.
TEST(FirstActivation, TheFirstFrameShowsTheSceneAndTheChart) {
    SimulationState = TSimulationState{};
    TForm1 window;
    FirstPaintWatcher firstPaint(window);
    window.installEventFilter(&firstPaint);
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the shown window was not activated";
    LetEventsSettle();
    ASSERT_TRUE(firstPaint.painted);
    EXPECT_TRUE(firstPaint.slopeDrawn) << "the first frame showed no slope";
    EXPECT_TRUE(firstPaint.chartNumbered) << "the first frame showed no chart numbers";

    // Leaving for another window and coming back, or minimising and restoring,
    // activates and shows the window again but draws nothing anew.
    SimulationState.TimeScale = 0;
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.showMinimized();
    LetEventsSettle();
    window.showMaximized();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    LetEventsSettle();
    EXPECT_EQ(SimulationState.TimeScale, 0) << "the start-up drawing ran again";
    FrameBitmap.reset();
}

TEST(FirstActivation, TheWindowReferenceLivesAsLongAsTheWindow) {
    EXPECT_EQ(Form1, nullptr);
    {
        TForm1 window;
        EXPECT_EQ(Form1, &window);
    }
    EXPECT_EQ(Form1, nullptr);
}

TEST(KeyboardFocus, StartsOnTheFirstTrackLengthButtonAndTabFollowsTheTabOrder) {
    TForm1 window;
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    LetEventsSettle();
    EXPECT_EQ(QApplication::focusWidget(), window.RadioButton1);

    // The track-length buttons are one stop (the checked one); hidden controls
    // ("Weiter", the info panel's "X") are left out, and so are the scroll
    // bars and edits of the air-drag block while Panel4 covers them (the
    // other states of the window: tests/window/KeyboardTest.cpp). The scale
    // arrows, the scene and the chart come last.
    const std::vector<QWidget*> tabOrder = {
        window.RadioButton1, window.ScrollBar1, window.Edit1,        window.Edit2,
        window.Edit3,        window.Edit7,      window.CheckBox1,    window.CheckBox2,
        window.Button4,      window.Button1,    window.Button3,      window.Button2,
        window.Button6,      window.ScrollBar5, window.UpDown1,      window.UpDown2,
        window.PaintBox1,    window.PaintBox2,  window.RadioButton1,
    };
    std::vector<QWidget*> visited = {QApplication::focusWidget()};
    while (visited.size() < tabOrder.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, tabOrder);
}

} // namespace
