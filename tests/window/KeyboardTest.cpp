// What the keyboard does: the keys on each kind of control, the tab chain in
// each state of the window, and where the focus goes when "Pause", "Weiter",
// "Info" and "X" hide the button that was pressed. Keys go to the window as a
// key press from the window system does, reaching whatever has the focus.

#include "RunHarness.h"
#include "simulation/ReadoutTexts.h"
#include "simulation/RunLoop.h"

#include <QApplication>
#include <QWheelEvent>
#include <string>
#include <vector>

namespace {

class Keyboard : public RunningWindow {
protected:
    void Press(Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }
    void Type(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClick(window->windowHandle(), c.toLatin1());
        }
    }

    static std::string Focus() {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus->objectName().toStdString() : "(none)";
    }

    // The names of the controls Tab visits from `start` until it comes back.
    std::vector<std::string> TabChainFrom(QWidget* start) {
        start->setFocus(Qt::TabFocusReason);
        std::vector<std::string> chain = {Focus()};
        for (int presses = 0; presses < 60; ++presses) {
            Press(Qt::Key_Tab);
            if (QApplication::focusWidget() == start) {
                return chain;
            }
            chain.push_back(Focus());
        }
        ADD_FAILURE() << "Tab never came back to " << start->objectName().toStdString();
        return chain;
    }
};

// Page keys move by a page, which is one position on every bar of the window.
TEST_F(Keyboard, KeysOnEveryScrollBar) {
    window->CheckBox1->click(); // uncovers the air-drag block
    struct KeyMove {
        Qt::Key key;
        int from; // relative to the middle of the range; kMin/kMax for the ends
        int to;
    };
    constexpr int kMin = -1000;
    constexpr int kMax = 1000;
    const KeyMove moves[] = {
        {Qt::Key_Right, 0, +1},
        {Qt::Key_Down, 0, +1},
        {Qt::Key_PageDown, 0, +1},
        {Qt::Key_Left, 0, -1},
        {Qt::Key_Up, 0, -1},
        {Qt::Key_PageUp, 0, -1},
        {Qt::Key_Home, 0, kMin},
        {Qt::Key_End, 0, kMax},
        {Qt::Key_Right, kMax, kMax},
        {Qt::Key_Left, kMin, kMin},
        {Qt::Key_PageDown, kMax, kMax},
        {Qt::Key_Up, kMin, kMin},
    };
    for (QScrollBar* bar : {static_cast<QScrollBar*>(window->ScrollBar1),
                            static_cast<QScrollBar*>(window->ScrollBar2),
                            static_cast<QScrollBar*>(window->ScrollBar3),
                            static_cast<QScrollBar*>(window->ScrollBar4),
                            static_cast<QScrollBar*>(window->ScrollBar5)}) {
        const int middle = (bar->minimum() + bar->maximum()) / 2;
        const auto position = [&](int relative) {
            return relative == kMin   ? bar->minimum()
                   : relative == kMax ? bar->maximum()
                                      : middle + relative;
        };
        bar->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), bar);
        for (const KeyMove& move : moves) {
            bar->setValue(position(move.from));
            Press(move.key);
            EXPECT_EQ(bar->value(), position(move.to))
                << bar->objectName().toStdString() << ", key " << QTest::toString(move.key);
        }
        // The wheel keeps moving one position per notch: down raises, up lowers.
        for (const int notch : {-120, 120}) {
            bar->setValue(middle);
            const QPointF centre = QRectF(bar->rect()).center();
            QWheelEvent wheel(centre, bar->mapToGlobal(centre), {}, {0, notch}, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &wheel);
            EXPECT_EQ(bar->value(), middle + (notch < 0 ? 1 : -1))
                << bar->objectName().toStdString();
        }
    }
}

TEST_F(Keyboard, TabChainInEachStateOfTheWindow) {
    const std::vector<std::string> airDragOff = {
        "RadioButton1", "ScrollBar1", "Edit1",   "Edit2",   "Edit3",   "Edit7",   "CheckBox1",
        "CheckBox2",    "Button4",    "Button1", "Button3", "Button2", "Button6", "ScrollBar5"};
    const std::vector<std::string> airDragOn = {
        "RadioButton1", "ScrollBar1", "ScrollBar2", "ScrollBar3", "Edit1",
        "Edit2",        "Edit3",      "Edit4",      "Edit5",      "ScrollBar4",
        "Edit6",        "Edit7",      "CheckBox1",  "CheckBox2",  "Button4",
        "Button1",      "Button3",    "Button2",    "Button6",    "ScrollBar5"};
    std::vector<std::string> paused = airDragOn;
    paused[14] = "Button5";
    // The sheet covers everything but the scene panel and its own "X".
    const std::vector<std::string> infoShown = {"RadioButton1", "Button7"};

    struct State {
        const char* name;
        QAbstractButton* press; // what leads from the previous state to this one
        std::vector<std::string> chain;
    };
    const State states[] = {
        {"air drag on", window->CheckBox1, airDragOn},
        {"paused", window->Button4, paused},
        {"info sheet shown", window->Button3, infoShown},
        {"info sheet shown, air drag off", window->CheckBox1, infoShown},
        {"info sheet closed, air drag off", window->Button7,
         [&] {
             auto chain = airDragOff;
             chain[8] = "Button5";
             return chain;
         }()},
        {"running again", window->Button5, airDragOff},
    };
    EXPECT_EQ(TabChainFrom(window->RadioButton1), airDragOff) << "at start";
    for (const State& state : states) {
        state.press->click();
        EXPECT_EQ(TabChainFrom(window->RadioButton1), state.chain) << state.name;
    }
}

TEST_F(Keyboard, KeysOnButtonsCheckBoxesRadioButtonsAndEdits) {
    // Space on "Pause" pauses and leaves the focus on "Weiter" in its place;
    // Space again resumes, back on "Pause".
    window->Button4->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    EXPECT_TRUE(SimulationState.Paused);
    // Space on any other button ("Start" among them) would not come back.
    ASSERT_EQ(Focus(), "Button5");
    Press(Qt::Key_Space);
    EXPECT_FALSE(SimulationState.Paused);
    EXPECT_EQ(Focus(), "Button4");

    // "Info" and "X": the focus moves onto the sheet's "X" and back.
    window->Button3->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    EXPECT_TRUE(window->Panel5->isVisible());
    ASSERT_EQ(Focus(), "Button7");
    Press(Qt::Key_Space);
    EXPECT_FALSE(window->Panel5->isVisible());
    EXPECT_EQ(Focus(), "Button3");

    // Space switches a check box.
    window->CheckBox1->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    EXPECT_EQ(SimulationState.AirFriction, 1);
    EXPECT_TRUE(window->Panel4->isHidden());

    // An arrow key checks the next track length, which resets like a click.
    window->Edit2->setText("before");
    window->RadioButton1->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Right);
    EXPECT_TRUE(window->RadioButton2->isChecked());
    EXPECT_EQ(Focus(), "RadioButton2");
    EXPECT_EQ(SimulationState.TrackKm, 2);
    EXPECT_EQ(window->Edit2->text(), ResetTimeText);

    // Typing goes into the editable fields and changes nothing else; the
    // read-only ones keep their text.
    window->Edit4->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_End);
    Type("7");
    EXPECT_EQ(window->Edit4->text(), "0,57");
    EXPECT_EQ(SimulationState.Cw, 0.5);
    window->Edit7->setFocus(Qt::TabFocusReason);
    Type("7");
    EXPECT_EQ(window->Edit7->text(), ResetDistanceText);
}

// Space after a click on "Pause" goes to "Weiter" in its place: the run goes
// on where it stood instead of a second run starting from the top.
TEST_F(Keyboard, SpaceAfterPauseResumesTheRun) {
    double elapsedAtPause = -1;
    double elapsedAfterSpace = -1;
    int runsAfterSpace = 0;
    std::string focusWhilePaused;
    std::string focusAfterSpace;
    bool spacePressed = false;
    bool pausedAgain = false;
    int phase = 0;
    EveryPump([&] {
        switch (phase) {
        case 0:
            if (After(2)) {
                QTest::mouseClick(window->Button4, Qt::LeftButton);
                phase = 1;
            }
            return false;
        case 1: // waiting in the pause
            elapsedAtPause = SimulationState.Elapsed;
            focusWhilePaused = Focus();
            // From a handler of its own, as a key press comes: a run that a
            // wrong key starts must not sit inside this one.
            QTimer::singleShot(0, window.get(), [&] {
                Press(Qt::Key_Space);
                spacePressed = true;
            });
            phase = 2;
            return false;
        case 2: // after the key, or inside the run it started
            if (!spacePressed && window->Runs().InProgress() == 1) {
                return false;
            }
            runsAfterSpace = window->Runs().InProgress();
            elapsedAfterSpace = SimulationState.Elapsed;
            focusAfterSpace = Focus();
            SimulationState.Paused = false; // out of a pause a wrong key may have started
            phase = 3;
            return false;
        default:
            if (SimulationState.Elapsed < elapsedAtPause + 0.5) {
                return false;
            }
            Press(Qt::Key_Space); // and "Pause" again
            pausedAgain = SimulationState.Paused;
            window->Button6->click();
            window->Button5->click();
            return true;
        }
    });
    Start();
    EXPECT_EQ(focusWhilePaused, "Button5");
    EXPECT_EQ(runsAfterSpace, 1);
    EXPECT_GE(elapsedAfterSpace, elapsedAtPause);
    EXPECT_EQ(focusAfterSpace, "Button4");
    EXPECT_TRUE(pausedAgain);
    EXPECT_EQ(window->Runs().InProgress(), 0);
}

} // namespace
