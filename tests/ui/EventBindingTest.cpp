// The window's event table: which user action on which control reaches which
// handler, and that no other control reaches a handler at all.
#include "platform/UpDown.h"
#include "tests/support/ShownWindow.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <functional>
#include <vector>

namespace {

struct Binding {
    const char* control;
    const char* signal; // as the control raises it
    const char* handler;
    // What the user does to raise it; the window is shown, the panels that
    // hide a control at start are opened first.
    std::function<void(QWidget*)> act;
};

void Click(QWidget* control) {
    qobject_cast<QAbstractButton*>(control)->click();
}

void StepRight(QWidget* control) {
    qobject_cast<QScrollBar*>(control)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void PressNextArrow(QWidget* control) {
    control->findChild<QToolButton*>(QStringLiteral("nextButton"))->click();
}

// RadioButton1 starts checked, so choosing it needs another one chosen before.
void ChooseAfterAnother(QWidget* control) {
    const QList<QAbstractButton*> others =
        control->parentWidget()->findChildren<QAbstractButton*>();
    for (QAbstractButton* other : others) {
        if (other != control) {
            other->click();
            break;
        }
    }
    Click(control);
}

const std::vector<Binding> kEventTable = {
    {"ScrollBar1", "valueChanged(int)", "ScrollBar1Change()", StepRight},
    {"ScrollBar2", "valueChanged(int)", "ScrollBar2Change()", StepRight},
    {"ScrollBar3", "valueChanged(int)", "ScrollBar3Change()", StepRight},
    {"ScrollBar4", "valueChanged(int)", "ScrollBar4Change()", StepRight},
    {"CheckBox1", "toggled(bool)", "CheckBox1Click()", Click},
    {"CheckBox2", "toggled(bool)", "CheckBox2Click()", Click},
    {"RadioButton1", "Click()", "RadioButton1Click()", ChooseAfterAnother},
    {"RadioButton2", "Click()", "RadioButton2Click()", Click},
    {"RadioButton3", "Click()", "RadioButton3Click()", Click},
    {"RadioButton4", "Click()", "RadioButton4Click()", Click},
    {"RadioButton5", "Click()", "RadioButton5Click()", Click},
    {"Button1", "clicked()", "Button1Click()", Click},
    {"Button2", "clicked()", "Button2Click()", Click},
    {"Button3", "clicked()", "Button3Click()", Click},
    {"Button4", "clicked()", "Button4Click()", Click},
    {"Button5", "clicked()", "Button5Click()", Click},
    {"Button6", "clicked()", "Button6Click()", Click},
    {"Button7", "clicked()", "Button7Click()", Click},
    {"UpDown1", "Click(UpDownButton)", "UpDown1Click(UpDownButton)", PressNextArrow},
    {"UpDown2", "Click(UpDownButton)", "UpDown2Click(UpDownButton)", PressNextArrow},
};

QByteArray SignalCode(const char* signature) {
    return QByteArray(SIGNAL()) + signature;
}

// Where the window's bindings end: each at a guard named after the handler it
// calls, a child of the control.
QList<QObject*> Guards(QWidget* window, const char* handler) {
    return window->findChildren<QObject*>(QString::fromLatin1(handler));
}

// The window and every guard of its handlers.
QList<QObject*> HandlerEnds(QWidget* window) {
    QList<QObject*> ends{window};
    for (const Binding& binding : kEventTable) {
        ends.append(Guards(window, binding.handler));
    }
    return ends;
}

using EventBinding = ShownWindow;

TEST_F(EventBinding, EachUserActionRaisesTheBoundEvent) {
    // The handlers themselves stay out of this: a click on "Start" would run a
    // whole descent, one on "ENDE" close the window.
    const QList<QObject*> ends = HandlerEnds(window.get());
    for (QWidget* control : window->findChildren<QWidget*>()) {
        for (QObject* end : ends) {
            QObject::disconnect(control, nullptr, end, nullptr);
        }
    }
    Control("Panel5")->show();
    Control("Button5")->show();
    for (const Binding& binding : kEventTable) {
        SCOPED_TRACE(binding.control);
        QWidget* control = Control(binding.control);
        QSignalSpy raised(control, SignalCode(binding.signal).constData());
        ASSERT_TRUE(raised.isValid());
        binding.act(control);
        EXPECT_EQ(raised.count(), 1);
    }
}

TEST_F(EventBinding, EachEventIsBoundOnceToItsHandler) {
    for (const Binding& binding : kEventTable) {
        SCOPED_TRACE(binding.control);
        QWidget* control = Control(binding.control);
        const QByteArray signal = SignalCode(binding.signal);
        const QList<QObject*> guards = Guards(window.get(), binding.handler);
        ASSERT_EQ(guards.size(), 1);
        // Undoing a binding succeeds only where it exists.
        EXPECT_TRUE(QObject::disconnect(control, signal.constData(), guards[0], nullptr));
        EXPECT_FALSE(QObject::disconnect(control, signal.constData(), guards[0], nullptr));
    }
    // With the table's bindings undone, no control reaches the window or a
    // handler any more: the edits, labels, panels, pictures, shapes, paint
    // boxes and ScrollBar5 have no handler.
    const QList<QObject*> ends = HandlerEnds(window.get());
    for (QWidget* control : window->findChildren<QWidget*>()) {
        for (QObject* end : ends) {
            EXPECT_FALSE(QObject::disconnect(control, nullptr, end, nullptr))
                << qPrintable(control->objectName());
        }
    }
}

} // namespace
