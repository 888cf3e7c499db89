/*
 * Presses the arrow buttons of an up-down control and checks its position, its Click signals and
 * its layout. A table of cases runs in both orientations, each on a new control: the range is set,
 * then the start, then the arrows are clicked and the signals collected. The other tests set
 * properties beyond the range and look at how the arrows are placed.
 */
#include "platform/UpDown.h"

#include <QLayout>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Looks the button up by object name, "nextButton" or "prevButton" in both orientations; the
// result is null if no child has that name.
QToolButton* Arrow(UpDown& upDown, const char* name) {
    return upDown.findChild<QToolButton*>(QString::fromLatin1(name));
}

struct PressCase {
    const char* name;
    int minimum;
    int maximum;
    int start;
    std::string presses; // '+' the right/up arrow, '-' the other
    int end;
    // Expected signals in order. There are fewer than presses when some presses meet the end of
    // the range.
    std::vector<UpDownButton> clicks;
};

// In "---" from 2 with minimum 1, the first press moves to 1 and signals btPrev; the other two
// change nothing and signal nothing.
const PressCase kCases[] = {
    {"up from the start", 1, 6, 2, "+", 3, {UpDownButton::btNext}},
    {"down from the start", 1, 5, 2, "-", 1, {UpDownButton::btPrev}},
    {"stops at the maximum", 1, 6, 5, "+++", 6, {UpDownButton::btNext}},
    {"stops at the minimum, no wrap", 1, 6, 2, "---", 1, {UpDownButton::btPrev}},
    {"at the maximum raises nothing", 1, 5, 5, "+", 5, {}},
    {"back and forth",
     1,
     6,
     6,
     "-+-",
     5,
     {UpDownButton::btPrev, UpDownButton::btNext, UpDownButton::btPrev}},
};

} // namespace

TEST(UpDown, StepsByOneWithinItsRangeAndClicksOnlyOnChange) {
    for (const PressCase& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            UpDown upDown;
            upDown.setOrientation(orientation);
            upDown.setMinimum(c.minimum);
            upDown.setMaximum(c.maximum);
            // Set after the range, which limits it, and before connecting, so that only the
            // arrows' clicks are recorded.
            upDown.setPosition(c.start);
            std::vector<UpDownButton> clicks;
            std::vector<int> positionsSeen;
            QObject::connect(&upDown, &UpDown::Click, [&](UpDownButton button) {
                clicks.push_back(button);
                // Read inside the handler, to catch the value that a listener would see during the
                // signal.
                positionsSeen.push_back(upDown.position());
            });
            for (const char press : c.presses) {
                Arrow(upDown, press == '+' ? "nextButton" : "prevButton")->click();
            }
            EXPECT_EQ(upDown.position(), c.end);
            EXPECT_EQ(clicks, c.clicks);
            // The position has already changed when Click is raised.
            for (std::size_t i = 0; i < clicks.size(); ++i) {
                // Each position seen must differ from the one before it. In "-+-" from 6 they are
                // 5, 6, 5; a signal raised before the change would show 6 first, equal to the
                // start.
                EXPECT_NE(positionsSeen[i], i == 0 ? c.start : positionsSeen[i - 1]);
            }
        }
    }
}

TEST(UpDown, PropertiesKeepThePositionInRange) {
    UpDown upDown;
    ASSERT_TRUE(upDown.setProperty("minimum", 1));
    ASSERT_TRUE(upDown.setProperty("maximum", 6));
    // Beyond the maximum: setting it still succeeds, but the position ends at 6. Likewise -3 ends
    // at 1 below.
    ASSERT_TRUE(upDown.setProperty("position", 9));
    EXPECT_EQ(upDown.property("position").toInt(), 6);
    upDown.setPosition(-3);
    EXPECT_EQ(upDown.position(), 1);
    // A maximum below the minimum of 1 pulls the minimum down with it, and the position follows to
    // 0, the only value left.
    upDown.setMaximum(0);
    EXPECT_EQ(upDown.minimum(), 0);
    EXPECT_EQ(upDown.position(), 0);
    ASSERT_TRUE(upDown.setProperty("orientation", QVariant::fromValue(Qt::Horizontal)));
    EXPECT_EQ(upDown.orientation(), Qt::Horizontal);
}

TEST(UpDown, ArrowsLieSideBySideOrOneAboveTheOther) {
    UpDown horizontal;
    horizontal.setOrientation(Qt::Horizontal);
    horizontal.resize(51, 17);
    // The control is never shown, so the layout has to be run by hand before the geometries mean
    // anything.
    horizontal.layout()->activate();
    QToolButton* right = Arrow(horizontal, "nextButton");
    QToolButton* left = Arrow(horizontal, "prevButton");
    EXPECT_EQ(right->arrowType(), Qt::RightArrow);
    EXPECT_EQ(left->arrowType(), Qt::LeftArrow);
    // QRect::right() is the last column inside the rectangle, so strictly less means the buttons
    // share no column. The same holds for bottom() and rows below.
    EXPECT_LT(left->geometry().right(), right->geometry().left());
    EXPECT_EQ(left->geometry().top(), right->geometry().top());
    EXPECT_FALSE(right->accessibleName().isEmpty());
    EXPECT_NE(right->accessibleName(), left->accessibleName());

    UpDown vertical;
    vertical.setOrientation(Qt::Vertical);
    vertical.resize(17, 51);
    vertical.layout()->activate();
    QToolButton* up = Arrow(vertical, "nextButton");
    QToolButton* down = Arrow(vertical, "prevButton");
    EXPECT_EQ(up->arrowType(), Qt::UpArrow);
    EXPECT_EQ(down->arrowType(), Qt::DownArrow);
    EXPECT_LT(up->geometry().bottom(), down->geometry().top());
    EXPECT_EQ(up->geometry().left(), down->geometry().left());
    EXPECT_EQ(up->geometry().united(down->geometry()), vertical.rect()) << "they fill the control";
}
