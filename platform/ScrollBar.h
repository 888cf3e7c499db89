#pragma once

#include <QScrollBar>

// A scroll bar whose arrow keys follow the desktop convention for a
// horizontal bar: Left and Up lower the position, Right and Down raise it,
// Page Up and Page Down move it by a page, Home and End go to the ends.
// Qt's QScrollBar inverts its controls so that the wheel scrolls a view the
// natural way; that also turns Left and Right around on a horizontal bar.
// Only those two keys are put right here: Up, Down, the page keys and the
// wheel already move it as they should. The style draws no focus on a scroll
// bar; this one shows a frame while it has the keyboard focus.
class ScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit ScrollBar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void sliderChange(SliderChange change) override;
};
