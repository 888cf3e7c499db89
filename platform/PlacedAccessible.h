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

// A control whose text tools read through the text interface: read only,
// nothing selected, no caret, unless a subclass says otherwise.
class PlacedTextAccessible : public PlacedWidgetAccessible, public QAccessibleTextInterface {
public:
    using PlacedWidgetAccessible::PlacedWidgetAccessible;

    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int index, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*index*/) override {}
    void setSelection(int /*index*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return int(Text().size()); }
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    using PlacedWidgetAccessible::text;

protected:
    // The text the control shows.
    virtual QString Text() const = 0;
};
