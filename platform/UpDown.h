#pragma once

#include <QWidget>

class QBoxLayout;
class QToolButton;

enum class UpDownButton { btNext, btPrev };

// A pair of arrow buttons that step an integer position by one within
// minimum..maximum, without wrapping around. Horizontal: left and right
// arrows; vertical: the up arrow above the down arrow. The right or up arrow
// raises the position, the other lowers it. Reached by Tab, it steps by the
// arrow keys and shows a focus frame.
class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int position READ position WRITE setPosition)
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)

public:
    explicit UpDown(QWidget* parent = nullptr);

    int minimum() const;
    void setMinimum(int minimum);
    int maximum() const;
    void setMaximum(int maximum);
    int position() const;
    // Clamped into minimum..maximum; raises no Click.
    void setPosition(int position);
    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);

signals:
    // After an arrow changed the position; an arrow at the end of the range
    // raises nothing.
    void Click(UpDownButton button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Step(UpDownButton button);
    void TellPositionToAssistiveTools();
    void ArrangeButtons();

    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    Qt::Orientation orientation_ = Qt::Vertical;
    QBoxLayout* layout_;
    QToolButton* next_;
    QToolButton* prev_;
};
