/*
 * Steps an integer within a range from two arrow buttons or the arrow keys. Clicks and keys meet
 * in Step, which clamps and stores the position, announces it to assistive tools and emits Click
 * last, so a receiver already reads the new position. The keyboard focus stays on the control
 * while its buttons draw the focus frame, so each focus change has to repaint both.
 */
#include "platform/UpDown.h"

#include "platform/FocusFrame.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace {

// The two arrows fill the whole control, so they draw its focus frame: each
// the part of the control's outline that runs along its own edges.
class ArrowButton : public QToolButton {
public:
    explicit ArrowButton(QWidget* upDown) : QToolButton(upDown) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        const QWidget* upDown = parentWidget();
        if (upDown->hasFocus()) {
            QPainter painter(this);
            // The control's rectangle in this button's coordinates: a button at (0, 20) in a 16 x
            // 40 control passes (0, -20, 16, 40), and clipping to the button leaves its share of
            // the outline.
            DrawFocusFrame(painter, QRect(-pos(), upDown->size()), *upDown, 2);
        }
    }
};

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), layout_(new QBoxLayout(QBoxLayout::TopToBottom, this)),
      next_(new ArrowButton(this)), prev_(new ArrowButton(this)) {
    // Reached by Tab, not taken by a click on an arrow.
    setFocusPolicy(Qt::TabFocus);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    for (QToolButton* button : {next_, prev_}) {
        // Ignored makes the layout disregard the buttons' size hints, so they share whatever size
        // the control gets.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        button->setFocusPolicy(Qt::NoFocus);
    }
    next_->setObjectName(QStringLiteral("nextButton"));
    prev_->setObjectName(QStringLiteral("prevButton"));
    connect(next_, &QToolButton::clicked, this, [this] { Step(UpDownButton::btNext); });
    connect(prev_, &QToolButton::clicked, this, [this] { Step(UpDownButton::btPrev); });
    ArrangeButtons();
}

int UpDown::minimum() const {
    return minimum_;
}

void UpDown::setMinimum(int minimum) {
    minimum_ = minimum;
    // The other bound gives way, because std::clamp needs minimum_ <= maximum_. With 0..100 and
    // position 40, setting 120 gives 120..120 and position 120.
    maximum_ = std::max(maximum_, minimum_);
    position_ = std::clamp(position_, minimum_, maximum_);
}

int UpDown::maximum() const {
    return maximum_;
}

void UpDown::setMaximum(int maximum) {
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    position_ = std::clamp(position_, minimum_, maximum_);
}

int UpDown::position() const {
    return position_;
}

void UpDown::setPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    TellPositionToAssistiveTools();
}

Qt::Orientation UpDown::orientation() const {
    return orientation_;
}

void UpDown::setOrientation(Qt::Orientation orientation) {
    orientation_ = orientation;
    ArrangeButtons();
}

void UpDown::Step(UpDownButton button) {
    const int step = button == UpDownButton::btNext ? 1 : -1;
    // At 100 in 0..100, btNext clamps 101 back to 100, which equals position_, so the step ends
    // without an announcement or a Click.
    const int moved = std::clamp(position_ + step, minimum_, maximum_);
    if (moved == position_) {
        return;
    }
    position_ = moved;
    TellPositionToAssistiveTools();
    emit Click(button);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    // Up and Right step as the up and right arrows do, Down and Left as the
    // others; on a right-to-left screen Left and Right are mirrored.
    bool raise = false;
    switch (event->key()) {
    case Qt::Key_Up:
        raise = true;
        break;
    case Qt::Key_Down:
        break;
    case Qt::Key_Right:
    case Qt::Key_Left:
        // Right gives true != false, so it raises; mirrored it gives true != true and lowers. Left
        // does the opposite in both cases.
        raise = (event->key() == Qt::Key_Right) != isRightToLeft();
        break;
    default:
        // The base class ignores keys it has no use for, so they can travel on to the parent
        // widget.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    Step(raise ? UpDownButton::btNext : UpDownButton::btPrev);
}

void UpDown::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    next_->update();
    prev_->update();
}

void UpDown::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    next_->update();
    prev_->update();
}

void UpDown::TellPositionToAssistiveTools() {
    QAccessibleValueChangeEvent changed(this, position_);
    QAccessible::updateAccessibility(&changed);
}

void UpDown::ArrangeButtons() {
    if (orientation_ == Qt::Horizontal) {
        // Left arrow first, so it sits on the left.
        layout_->setDirection(QBoxLayout::RightToLeft);
        next_->setArrowType(Qt::RightArrow);
        prev_->setArrowType(Qt::LeftArrow);
        next_->setAccessibleName(tr("Nach rechts"));
        prev_->setAccessibleName(tr("Nach links"));
    } else {
        layout_->setDirection(QBoxLayout::TopToBottom);
        next_->setArrowType(Qt::UpArrow);
        prev_->setArrowType(Qt::DownArrow);
        next_->setAccessibleName(tr("Nach oben"));
        prev_->setAccessibleName(tr("Nach unten"));
    }
    // Only the constructor's call finds the layout empty; later calls just turn its direction.
    // With next_ added first, TopToBottom puts it above prev_, and RightToLeft puts it on the
    // right on a left-to-right screen.
    if (layout_->count() == 0) {
        layout_->addWidget(next_);
        layout_->addWidget(prev_);
    }
}
