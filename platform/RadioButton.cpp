#include "platform/RadioButton.h"

#include <QKeyEvent>
#include <QList>
#include <algorithm>

namespace {

// +1 for a key that moves to the next button, -1 to the previous, else 0.
int StepOf(const QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return 0;
    }
    switch (event.key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        return 1;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return -1;
    default:
        return 0;
    }
}

// The buttons checked one at a time with `button`, in reading order: those
// of its siblings a user can reach now.
QList<RadioButton*> GroupOf(RadioButton* button) {
    QList<RadioButton*> group;
    for (RadioButton* sibling :
         button->parentWidget()->findChildren<RadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == button || (sibling->autoExclusive() && sibling->isEnabled() &&
                                  sibling->isVisibleTo(button->window()))) {
            group.append(sibling);
        }
    }
    std::stable_sort(group.begin(), group.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return group;
}

void RaiseClickWhenChecked(RadioButton* button) {
    QObject::connect(button, &QRadioButton::toggled, button, [button](bool checked) {
        if (checked) {
            emit button->Click();
        }
    });
}

} // namespace

RadioButton::RadioButton(QWidget* parent) : QRadioButton(parent) {
    RaiseClickWhenChecked(this);
}

RadioButton::RadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    RaiseClickWhenChecked(this);
}

void RadioButton::keyPressEvent(QKeyEvent* event) {
    const int step = StepOf(*event);
    if (step == 0 || !autoExclusive() || parentWidget() == nullptr) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    const QList<RadioButton*> group = GroupOf(this);
    const qsizetype to = group.indexOf(this) + step;
    if (to < 0 || to >= group.size()) {
        return; // at the end of the row nothing moves
    }
    group[to]->setFocus(Qt::TabFocusReason);
    group[to]->click();
}
