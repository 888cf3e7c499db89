#include "platform/ScrollBar.h"

#include <QKeyEvent>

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
