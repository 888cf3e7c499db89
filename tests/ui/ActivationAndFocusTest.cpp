// The window's first activation and where the keyboard focus starts and goes.
#include "ui/Unit1.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Counts the queued calls delivered to a window. The first activation queues
// exactly one, FormActivate; nothing else queues calls to the window.
class QueuedCallCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::MetaCall) {
            ++count;
        }
        return false;
    }
};

void LetEventsSettle() {
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
    }
}

TEST(FirstActivation, RunsFormActivateOnceFromTheEventLoop) {
    TForm1 window;
    QueuedCallCounter calls;
    window.installEventFilter(&calls);

    window.showMaximized();
    EXPECT_EQ(calls.count, 0) << "FormActivate ran inside the showing";
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the shown window was not activated";
    LetEventsSettle();
    EXPECT_EQ(calls.count, 1);

    // Leaving for another window and coming back, or minimising and restoring,
    // activates the window again but runs nothing.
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
    EXPECT_EQ(calls.count, 1);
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
