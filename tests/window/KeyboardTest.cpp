// What the keyboard does: the keys on each kind of control, the tab chain in
// each state of the window, and where the focus goes when "Pause", "Weiter",
// "Info" and "X" hide the button that was pressed. Keys go to the window as a
// key press from the window system does, reaching whatever has the focus.

#include "platform/PaintBox.h"
#include "simulation/ReadoutTexts.h"
#include "simulation/RunLoop.h"
#include "tests/support/RunningWindow.h"
#include "ui/ChartExport.h"
#include "ui/FittedWindow.h"
#include "ui/SaveFileDialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRadioButton>
#include <QWheelEvent>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// QTest::toString hands over a new[] string, which the caller must free.
std::string KeyName(Qt::Key key) {
    const std::unique_ptr<char[]> name(QTest::toString(key));
    return name.get();
}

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

// The pixels of a control as the window shows it.
QImage Shown(QWidget& window, QWidget* control) {
    return window.grab(QRect(control->mapTo(&window, QPoint(0, 0)), control->size())).toImage();
}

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
                << bar->objectName().toStdString() << ", key " << KeyName(move.key);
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
    // The scale arrows, then the scene and the chart, close the chain.
    const std::vector<std::string> airDragOff = {
        "RadioButton1", "ScrollBar1", "Edit1",   "Edit2",   "Edit3",     "Edit7",
        "CheckBox1",    "CheckBox2",  "Button4", "Button1", "Button3",   "Button2",
        "Button6",      "ScrollBar5", "UpDown1", "UpDown2", "PaintBox1", "PaintBox2"};
    const std::vector<std::string> airDragOn = {
        "RadioButton1", "ScrollBar1", "ScrollBar2", "ScrollBar3", "Edit1",     "Edit2",
        "Edit3",        "Edit4",      "Edit5",      "ScrollBar4", "Edit6",     "Edit7",
        "CheckBox1",    "CheckBox2",  "Button4",    "Button1",    "Button3",   "Button2",
        "Button6",      "ScrollBar5", "UpDown1",    "UpDown2",    "PaintBox1", "PaintBox2"};
    std::vector<std::string> paused = airDragOn;
    paused[14] = "Button5";
    // The sheet covers everything but the scene panel, its own "X" and the
    // explanation, which Tab reaches so that a screen reader reads it.
    const std::vector<std::string> infoShown = {"RadioButton1", "Button7", "Image4", "PaintBox1"};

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

TEST_F(Keyboard, ScaleArrowsStepByArrowKeys) {
    struct Case {
        const char* name;
        UpDown* arrows;
        const std::int32_t* scale; // the chart's factor that follows the arrows
        Qt::Key key;
        int from;
        int to;
    };
    const std::int32_t* time = &SimulationState.TimeScale;
    const std::int32_t* speed = &SimulationState.SpeedScale;
    const Case cases[] = {
        {"time: Right raises", window->UpDown1, time, Qt::Key_Right, 2, 3},
        {"time: Up raises", window->UpDown1, time, Qt::Key_Up, 2, 3},
        {"time: Left lowers", window->UpDown1, time, Qt::Key_Left, 2, 1},
        {"time: Down lowers", window->UpDown1, time, Qt::Key_Down, 2, 1},
        {"time: Right at the top stays", window->UpDown1, time, Qt::Key_Right, 6, 6},
        {"time: Left at the bottom stays", window->UpDown1, time, Qt::Key_Left, 1, 1},
        {"speed: Up raises", window->UpDown2, speed, Qt::Key_Up, 2, 3},
        {"speed: Right raises", window->UpDown2, speed, Qt::Key_Right, 2, 3},
        {"speed: Down lowers", window->UpDown2, speed, Qt::Key_Down, 2, 1},
        {"speed: Left lowers", window->UpDown2, speed, Qt::Key_Left, 2, 1},
        {"speed: Up at the top stays", window->UpDown2, speed, Qt::Key_Up, 5, 5},
        {"speed: Down at the bottom stays", window->UpDown2, speed, Qt::Key_Down, 1, 1},
    };
    for (const Case& c : cases) {
        c.arrows->setPosition(c.from);
        // What the chart was last drawn with: an unchanged position runs no
        // handler and leaves the factor alone.
        SimulationState.TimeScale = window->UpDown1->position();
        SimulationState.SpeedScale = window->UpDown2->position();
        c.arrows->setFocus(Qt::TabFocusReason);
        Press(c.key);
        EXPECT_EQ(c.arrows->position(), c.to) << c.name;
        EXPECT_EQ(*c.scale, c.to) << c.name;
        EXPECT_EQ(Focus(), c.arrows->objectName().toStdString()) << c.name;
    }
}

// Each kind of control that takes the focus shows it, also the first one,
// which gets it at start without a key; once the focus has left, the control
// looks exactly as before.
TEST_F(Keyboard, EveryControlShowsWhereTheFocusIs) {
    QWidget* elsewhere = window->Edit2; // read only: no blinking caret
    for (QWidget* control :
         std::initializer_list<QWidget*>{window->RadioButton1, window->CheckBox1, window->Button1,
                                         window->ScrollBar1, window->ScrollBar5, window->UpDown1,
                                         window->UpDown2, window->PaintBox1, window->PaintBox2}) {
        const std::string name = control->objectName().toStdString();
        elsewhere->setFocus(Qt::OtherFocusReason);
        const QImage before = Shown(*window, control);
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(Focus(), name);
        const QImage focused = Shown(*window, control);
        elsewhere->setFocus(Qt::OtherFocusReason);
        const QImage after = Shown(*window, control);
        EXPECT_NE(focused, before) << name << ": the focus does not show";
        EXPECT_EQ(after, before) << name << ": the focus left a mark";
    }
}

TEST_F(Keyboard, FocusFrameStaysOutOfTheChartPictureAndTheScene) {
    window->Button1->click(); // a trace and a car down the slope
    window->Edit2->setFocus(Qt::OtherFocusReason);
    const QImage chart = ChartPicture(*window);
    const QImage scene = ScenePixels();
    for (QWidget* box :
         {static_cast<QWidget*>(window->PaintBox1), static_cast<QWidget*>(window->PaintBox2)}) {
        box->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(ChartPicture(*window), chart) << box->objectName().toStdString();
        EXPECT_EQ(ScenePixels(), scene) << box->objectName().toStdString();
    }
}

// The menu key and Shift+F10 open the chart's menu on the scene and on the
// chart. A window system that turns the menu key into a menu request of its
// own as well (X11 does) still gets one menu.
TEST_F(Keyboard, MenuKeyAndShiftF10OpenTheContextMenu) {
    int menusShown = 0;
    QStringList commands;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ++menusShown;
            commands.clear();
            for (const QAction* action : menu->actions()) {
                commands << action->text();
            }
            menu->close();
        }
    });
    closer.start();
    struct Case {
        const char* name;
        PaintBox* box;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool windowSystemAsksToo;
    };
    const Case cases[] = {
        {"scene, menu key", window->PaintBox1, Qt::Key_Menu, Qt::NoModifier, false},
        {"scene, Shift+F10", window->PaintBox1, Qt::Key_F10, Qt::ShiftModifier, false},
        {"chart, menu key", window->PaintBox2, Qt::Key_Menu, Qt::NoModifier, false},
        {"chart, Shift+F10", window->PaintBox2, Qt::Key_F10, Qt::ShiftModifier, false},
        {"chart, menu key also asked by the window system", window->PaintBox2, Qt::Key_Menu,
         Qt::NoModifier, true},
    };
    for (const Case& c : cases) {
        menusShown = 0;
        c.box->setFocus(Qt::TabFocusReason);
        if (c.windowSystemAsksToo) {
            const QPoint centre = c.box->rect().center();
            QContextMenuEvent asked(QContextMenuEvent::Keyboard, centre,
                                    c.box->mapToGlobal(centre));
            QApplication::sendEvent(c.box, &asked);
        }
        QTest::keyClick(window->windowHandle(), c.key, c.modifiers);
        QTest::qWait(30);
        EXPECT_EQ(menusShown, 1) << c.name;
        EXPECT_TRUE(commands.contains(QStringLiteral("Diagramm speichern …"))) << c.name;
    }
    // F10 alone or the menu key elsewhere open nothing.
    menusShown = 0;
    Press(Qt::Key_F10);
    window->Button1->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Menu);
    QTest::qWait(30);
    EXPECT_EQ(menusShown, 0);
}

TEST_F(Keyboard, CtrlShiftSSavesTheChart) {
    QStringList asked;
    SetSaveFileAsker(
        [&](QWidget*, const QString& caption, const QString&, const QString&, const QString&) {
            asked << caption;
            return QString(); // cancelled
        });
    window->Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    SetSaveFileAsker(nullptr);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Diagramm speichern")});
}

// Return and Enter press the focused button as Space does; a held key presses
// it once.
TEST_F(Keyboard, ReturnPressesTheFocusedButton) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        const std::string keyName = KeyName(key);
        window->Button3->setFocus(Qt::TabFocusReason);
        Press(key);
        EXPECT_TRUE(window->Panel5->isVisible()) << keyName << " on Info";
        ASSERT_EQ(Focus(), "Button7");
        Press(key);
        EXPECT_FALSE(window->Panel5->isVisible()) << keyName << " on X";

        window->Button4->setFocus(Qt::TabFocusReason);
        Press(key);
        EXPECT_TRUE(SimulationState.Paused) << keyName << " on Pause";
        ASSERT_EQ(Focus(), "Button5");
        Press(key);
        EXPECT_FALSE(SimulationState.Paused) << keyName << " on Weiter";

        window->Edit2->setText("before");
        window->Button6->setFocus(Qt::TabFocusReason);
        Press(key);
        EXPECT_EQ(window->Edit2->text(), ResetTimeText) << keyName << " on Löschen";
    }
    // The repeats of a held key press nothing more.
    window->Button3->setFocus(Qt::TabFocusReason);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(window->Button3, &repeat);
    EXPECT_FALSE(window->Panel5->isVisible());
}

// In the scaled-down window for small screens the keys visit the same
// controls in the same order, and the focus shows there too.
TEST_F(Keyboard, ScaledDownWindowHasTheSameTabChainAndShowsTheFocus) {
    constexpr double scale = 0.75;
    FittedWindow fitted(*window, scale);
    fitted.show();
    fitted.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fitted));
    const auto focus = [&] {
        const QWidget* w = window->focusWidget();
        return w != nullptr ? w->objectName().toStdString() : std::string("(none)");
    };
    window->RadioButton1->setFocus(Qt::TabFocusReason);
    std::vector<std::string> chain = {focus()};
    for (int presses = 0; presses < 40; ++presses) {
        QTest::keyClick(fitted.windowHandle(), Qt::Key_Tab);
        if (focus() == "RadioButton1") {
            break;
        }
        chain.push_back(focus());
    }
    const std::vector<std::string> expected = {
        "RadioButton1", "ScrollBar1", "Edit1",   "Edit2",   "Edit3",     "Edit7",
        "CheckBox1",    "CheckBox2",  "Button4", "Button1", "Button3",   "Button2",
        "Button6",      "ScrollBar5", "UpDown1", "UpDown2", "PaintBox1", "PaintBox2"};
    EXPECT_EQ(chain, expected);

    const auto shown = [&](QWidget* control) {
        const QRect logical(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        const QRect onScreen(std::lround(logical.x() * scale), std::lround(logical.y() * scale),
                             std::lround(logical.width() * scale),
                             std::lround(logical.height() * scale));
        QCoreApplication::processEvents();
        return fitted.viewport()->grab(onScreen).toImage();
    };
    for (QWidget* control :
         std::initializer_list<QWidget*>{window->RadioButton1, window->CheckBox1, window->Button1,
                                         window->ScrollBar1, window->UpDown1, window->PaintBox2}) {
        window->Edit2->setFocus(Qt::OtherFocusReason);
        const QImage before = shown(control);
        control->setFocus(Qt::OtherFocusReason);
        const QImage focused = shown(control);
        EXPECT_NE(focused, before) << control->objectName().toStdString();
    }
}

// The scaled-down window as the program opens it at start (QT_SCALE_FACTOR
// 0.75, or a small screen): the keyboard is on "1" of the track lengths at
// once, with its frame shown, and the arrow keys move the track length as in
// the normal window. Nothing here sets the focus by hand.
TEST(ScaledDownAtStart, FocusIsOnTheFirstTrackLengthAndArrowsMoveIt) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SimulationState = TSimulationState{};
    {
        TForm1 form;
        const ScreenFit shown(form, 0.75);
        FittedWindow* fitted = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            fitted = fitted != nullptr ? fitted : qobject_cast<FittedWindow*>(w);
        }
        ASSERT_NE(fitted, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(fitted));
        ASSERT_TRUE(QTest::qWaitFor([] { return SimulationState.TimeScale != 0; }, 5000));
        const auto focus = [&] {
            const QWidget* w = form.focusWidget();
            return w != nullptr && w->hasFocus() ? w->objectName().toStdString()
                                                 : std::string("(none)");
        };
        const auto shown1 = [&] {
            const QRect logical(form.RadioButton1->mapTo(&form, QPoint(0, 0)),
                                form.RadioButton1->size());
            QCoreApplication::processEvents();
            return fitted->viewport()
                ->grab(QRectF(logical.topLeft() * fitted->Scale(), logical.size() * fitted->Scale())
                           .toAlignedRect())
                .toImage();
        };
        EXPECT_EQ(focus(), "RadioButton1");
        const QImage atStart = shown1();

        const auto press = [&](Qt::Key key) { QTest::keyClick(fitted->windowHandle(), key); };
        const struct {
            Qt::Key key;
            const char* checked;
        } steps[] = {
            {Qt::Key_Right, "RadioButton2"}, {Qt::Key_Down, "RadioButton3"},
            {Qt::Key_Left, "RadioButton2"},  {Qt::Key_Up, "RadioButton1"},
            {Qt::Key_Up, "RadioButton1"}, // the first stays first
        };
        for (const auto& step : steps) {
            press(step.key);
            SCOPED_TRACE(KeyName(step.key));
            EXPECT_EQ(focus(), step.checked);
            EXPECT_TRUE(form.findChild<QRadioButton*>(step.checked)->isChecked());
        }
        EXPECT_EQ(SimulationState.TrackKm, 1);

        // After a click on "5", Right leaves it the last.
        const QPoint five = (form.RadioButton5->mapTo(&form, QPoint(8, 8)) * fitted->Scale());
        QTest::mouseClick(fitted->viewport(), Qt::LeftButton, {}, five);
        ASSERT_TRUE(form.RadioButton5->isChecked());
        press(Qt::Key_Left);
        EXPECT_EQ(focus(), "RadioButton4");
        EXPECT_EQ(SimulationState.TrackKm, 4);

        // The frame on "1" at start was the focus frame: without the focus
        // "1" looks different.
        for (int i = 0; i < 3; ++i) {
            press(Qt::Key_Left);
        }
        ASSERT_EQ(focus(), "RadioButton1");
        press(Qt::Key_Tab);
        EXPECT_EQ(focus(), "ScrollBar1");
        EXPECT_NE(shown1(), atStart) << "no focus frame on \"1\" at start";
    }
    FrameBitmap.reset();
    QLocale::setDefault(QLocale::system());
}

} // namespace
