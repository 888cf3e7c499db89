/*
 * Puts Filter in front of QAccessible's update handler, where an event is either dropped or noted
 * through Passed and forwarded. A dropped event leaves the remembered text of its edit behind, and
 * Tell later compares that text with the current one and sends a single update for the difference.
 * Filter is a plain function and finds the holder through a file-wide pointer, so one holder must
 * be gone before the next is made.
 */
#include "platform/HeldTextEvents.h"

#include <QAccessible>
#include <QLineEdit>
#include <utility>

namespace {

HeldTextEvents* holder = nullptr;
QAccessible::UpdateHandler handlerBefore = nullptr;

void Filter(QAccessibleEvent* event);

// Hands an event on as if no holder were installed.
void Forward(QAccessibleEvent* event) {
    if (handlerBefore != nullptr) {
        handlerBefore(event);
        return;
    }
    // Without a handler of its own, Qt hands the event to the platform.
    QAccessible::installUpdateHandler(nullptr);
    // With Filter still installed, this call would come straight back to it and recurse without
    // end.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(Filter);
}

void Filter(QAccessibleEvent* event) {
    if (holder != nullptr) {
        if (holder->Holds(event->object(), event->type())) {
            return;
        }
        holder->Passed(event->object());
    }
    Forward(event);
}

bool IsTextEvent(int type) {
    switch (type) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::ValueChanged:
    case QAccessible::NameChanged:
        return true;
    default:
        return false;
    }
}

} // namespace

HeldTextEvents::HeldTextEvents(QList<QLineEdit*> edits, std::function<bool()> holding)
    : holding_(std::move(holding)) {
    for (QLineEdit* edit : edits) {
        edits_.append({edit, edit->text()});
    }
    holder = this;
    handlerBefore = QAccessible::installUpdateHandler(Filter);
}

HeldTextEvents::~HeldTextEvents() {
    QAccessible::installUpdateHandler(handlerBefore);
    handlerBefore = nullptr;
    holder = nullptr;
}

bool HeldTextEvents::Holds(QObject* object, int type) const {
    if (!IsTextEvent(type) || !holding_()) {
        return false;
    }
    for (const Told& told : edits_) {
        if (told.edit == object) {
            return true;
        }
    }
    return false;
}

void HeldTextEvents::Passed(QObject* object) {
    for (Told& told : edits_) {
        if (told.edit == object) {
            told.text = told.edit->text();
        }
    }
}

void HeldTextEvents::Tell() {
    if (!QAccessible::isActive()) {
        return;
    }
    for (Told& told : edits_) {
        // A text that went from "5" to "6" and back to "5" while held equals the remembered one,
        // so nothing is told.
        if (told.edit.isNull() || told.edit->text() == told.text) {
            continue;
        }
        QAccessibleTextUpdateEvent update(told.edit, 0, told.text, told.edit->text());
        // Forward goes round Filter, so Passed is not called for this update and the text is noted
        // here.
        told.text = told.edit->text();
        Forward(&update);
    }
}
