/*
 * Puts an event filter on each push button found below a window, turning a plain Return or Enter
 * into a click. Buttons added later get none.
 */
#include "platform/ReturnPressesButtons.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

class ReturnPressesButton : public QObject {
public:
    explicit ReturnPressesButton(QPushButton* button) : QObject(button), button_(button) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool returnKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries KeypadModifier, so that one is let through; with Shift or Ctrl the
        // key goes on to the button.
        if (!returnKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        // Repeats are swallowed as well, without a click.
        if (!key->isAutoRepeat()) {
            button_->click();
        }
        return true;
    }

private:
    QPushButton* button_;
};

} // namespace

void LetReturnPressButtons(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // Owned by the button, so the window's own children stay its controls.
        new ReturnPressesButton(button);
    }
}
