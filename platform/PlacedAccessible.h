#pragma once

#include <QAccessibleWidget>
#include <QRect>

class QGraphicsView;
class QWidget;

// Where assistive tools (screen readers, magnifiers) find a control on the
// screen. A form shown scaled in a graphics view (a window too small for its
// layout) keeps its controls at their own size, so their rectangles are
// mapped through the view here; elsewhere this is the widget's own rectangle.

// The view that shows `window` through a proxy, or nullptr.
QGraphicsView* ViewShowing(const QWidget& window);

// The rectangle `widget` takes on the screen, in global coordinates; empty
// while it is hidden.
QRect ScreenRectOf(const QWidget& widget);

// A control's interface that reports its rectangle on the screen. The
// platform's own interfaces derive from it.
class PlacedWidgetAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override { return ScreenRectOf(*widget()); }
};
