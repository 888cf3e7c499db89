// Which control lies over which where controls overlap: what the mouse reaches
// and what stays visible.
#include "tests/support/ShownWindow.h"

#include <QImage>

namespace {

// Whether the widget the mouse reaches is the control or a part of it.
bool IsWithin(const QWidget* hit, const QWidget* control) {
    // The walk starts at the hit itself, so a control counts as within itself, and a null hit,
    // which childAt() gives where no child lies, skips the loop and yields false.
    for (const QWidget* widget = hit; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == control) {
            return true;
        }
    }
    return false;
}

// Later siblings lie over earlier ones.
qsizetype StackingIndex(const QWidget* control) {
    // The index counts within one parent's child list, so two indices compare meaningfully only
    // for siblings. Hiding or showing a widget leaves its index alone.
    return control->parentWidget()->children().indexOf(control);
}

using Stacking = ShownWindow;

TEST_F(Stacking, Panel4BlanksOutTheAirDragBlockUntilHidden) {
    QWidget* panel3 = Control("Panel3");
    QWidget* panel4 = Control("Panel4");
    const char* const covered[] = {"ScrollBar2", "ScrollBar3", "ScrollBar4", "Edit4", "Edit5",
                                   "Edit6",      "Label5",     "Label6",     "Label7"};
    for (const char* name : covered) {
        SCOPED_TRACE(name);
        QWidget* control = Control(name);
        EXPECT_GT(StackingIndex(panel4), StackingIndex(control));
        // geometry() is in the parent's coordinates and childAt() takes Panel3's, so the centre
        // needs no mapping as long as the control sits directly in Panel3.
        EXPECT_EQ(panel3->childAt(control->geometry().center()), panel4);
    }

    // With air drag switched on the panel goes away and the block is in reach.
    panel4->hide();
    for (const char* name : covered) {
        SCOPED_TRACE(name);
        QWidget* control = Control(name);
        // childAt() returns the innermost visible child, which may be a part inside the control,
        // hence the walk up the parents instead of a plain comparison.
        EXPECT_TRUE(IsWithin(panel3->childAt(control->geometry().center()), control));
    }
}

TEST_F(Stacking, Shape1FramesTheAirDragBlockOutsidePanel4) {
    const QRect frame = Control("Shape1")->geometry();
    const QRect panel4 = Control("Panel4")->geometry();
    // Shrinking by one pixel a side keeps the outermost ring free: a frame over columns 0 to 9
    // leaves 1 to 8 for Panel4.
    EXPECT_TRUE(frame.adjusted(1, 1, -1, -1).contains(panel4));

    // The white frame shows on all four sides while Panel4 covers the block.
    const QImage panel3 = Control("Panel3")->grab().toImage();
    const QColor white(255, 255, 255);
    const int middleX = frame.center().x();
    const int middleY = frame.center().y();
    // right() and bottom() of a QRect are the last column and row inside it, so all four probes
    // fall on the frame's own edge pixels.
    EXPECT_EQ(panel3.pixelColor(frame.left(), middleY), white);
    EXPECT_EQ(panel3.pixelColor(frame.right(), middleY), white);
    EXPECT_EQ(panel3.pixelColor(middleX, frame.top()), white);
    EXPECT_EQ(panel3.pixelColor(middleX, frame.bottom()), white);
    EXPECT_EQ(panel3.pixelColor(middleX, middleY), QColor(88, 88, 88));
}

TEST_F(Stacking, InfoPanelCoversTheLowerPartOnlyWhenShown) {
    QWidget* panel5 = Control("Panel5");
    const QRect covered = panel5->geometry();
    const QPoint inChart(300, 500);
    EXPECT_FALSE(IsWithin(window->childAt(inChart), panel5));

    panel5->show();
    // children() also lists objects that are not widgets, so anything added to the window after
    // Panel5 fails this check.
    EXPECT_EQ(StackingIndex(panel5), window->children().size() - 1);
    // The grid samples the area from its top left corner; with a width of 100 it probes columns 0,
    // 37 and 74 and leaves the last 25 untested.
    for (int y = covered.top(); y <= covered.bottom(); y += 23) {
        for (int x = covered.left(); x <= covered.right(); x += 37) {
            EXPECT_TRUE(IsWithin(window->childAt(x, y), panel5)) << "at " << x << ", " << y;
        }
    }
    // The scene panel and its track-length buttons stay in reach.
    for (const char* name : {"PaintBox1", "RadioButton3"}) {
        QWidget* control = Control(name);
        // mapTo() carries the centre through every parent in between, so this also holds for a
        // control nested in a panel.
        const QPoint centre = control->mapTo(window.get(), control->rect().center());
        EXPECT_TRUE(IsWithin(window->childAt(centre), control)) << name;
    }
}

TEST_F(Stacking, PauseAndContinueShareOnePlace) {
    QWidget* pause = Control("Button4");
    QWidget* resume = Control("Button5");
    QWidget* panel2 = Control("Panel2");
    const QPoint place = pause->geometry().center();
    EXPECT_EQ(pause->geometry(), resume->geometry());
    EXPECT_EQ(panel2->childAt(place), pause);

    // childAt() passes over hidden widgets, so swapping visibility alone hands the place to the
    // other button.
    pause->hide();
    resume->show();
    EXPECT_EQ(panel2->childAt(place), resume);
}

TEST_F(Stacking, TrackLengthStripLiesOverTheScene) {
    QWidget* strip = Control("Panel6");
    EXPECT_GT(StackingIndex(strip), StackingIndex(Control("PaintBox1")));
    EXPECT_TRUE(IsWithin(Control("Panel1")->childAt(strip->geometry().center()), strip));
}

TEST_F(Stacking, ScaleArrowsAndFramesLieOverTheChart) {
    QWidget* picture = Control("Image3");
    QWidget* chart = Control("PaintBox2");
    // With the loop below this gives the order picture, chart, then frames and arrows.
    EXPECT_GT(StackingIndex(chart), StackingIndex(picture));
    for (const char* name : {"Shape2", "Shape3", "UpDown1", "UpDown2"}) {
        EXPECT_GT(StackingIndex(Control(name)), StackingIndex(chart)) << name;
    }

    // The arrows' parts that reach into the chart's rectangle answer the mouse.
    QWidget* timeArrows = Control("UpDown1");
    QWidget* speedArrows = Control("UpDown2");
    const QRect chartArea = chart->geometry();
    const QPoint timeTopRow(timeArrows->geometry().center().x(), timeArrows->geometry().top());
    const QPoint speedRightColumn(speedArrows->geometry().right(),
                                  speedArrows->geometry().center().y());
    // Without a real overlap the reach checks below would pass and prove nothing about stacking,
    // so the test stops here.
    ASSERT_TRUE(chartArea.contains(timeTopRow));
    ASSERT_TRUE(chartArea.contains(speedRightColumn));
    EXPECT_TRUE(IsWithin(window->childAt(timeTopRow), timeArrows));
    EXPECT_TRUE(IsWithin(window->childAt(speedRightColumn), speedArrows));

    // The black frames show over the chart's picture.
    const QImage shown = window->grab(chartArea.united(picture->geometry())).toImage();
    // The grabbed picture starts at this corner, so window positions are shifted by it: with
    // origin (10, 20), window pixel (15, 50) is read at (5, 30).
    const QPoint origin = chartArea.united(picture->geometry()).topLeft();
    const QColor black(0, 0, 0);
    const QRect timeFrame = Control("Shape2")->geometry();
    const QRect speedFrame = Control("Shape3")->geometry();
    EXPECT_EQ(shown.pixelColor(QPoint(timeFrame.center().x(), timeFrame.bottom()) - origin), black);
    EXPECT_EQ(shown.pixelColor(QPoint(speedFrame.left(), speedFrame.center().y()) - origin), black);
}

} // namespace
