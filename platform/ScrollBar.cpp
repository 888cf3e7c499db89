#include "platform/ScrollBar.h"

#include "platform/Accessibility.h"
#include "platform/FocusFrame.h"

#include <QKeyEvent>
#include <QPainter>

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(parent) {}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
    if (orientation() == Qt::Horizontal &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        // On a right-to-left screen the bar is mirrored, and so are the keys.
        const bool towardsMaximum = (event->key() == Qt::Key_Right) != isRightToLeft();
        triggerAction(towardsMaximum ? SliderSingleStepAdd : SliderSingleStepSub);
        event->accept();
        return;
    }
    QScrollBar::keyPressEvent(event);
}

void ScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        DrawFocusFrame(painter, rect(), *this, 1);
    }
}

void ScrollBar::sliderChange(SliderChange change) {
    QScrollBar::sliderChange(change);
    if (change == SliderValueChange) {
        // The description holds the value in its unit.
        NotifyDescriptionChanged(this);
    }
}
