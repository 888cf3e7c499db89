#include "platform/GuardedHandlers.h"

#include "platform/Application.h"

#include <QMetaMethod>
#include <QObject>
#include <vector>

namespace {

// Stands between one signal and one handler. It has no slot of its own that
// moc would know: the signal is connected to the index just past its class's
// methods, and qt_metacall() forwards that call, with the signal's arguments
// unchanged, to the handler's slot on the form. So the only frames between the
// catch and the handler are the form's own (moc's dispatch of its slots).
class HandlerGuard : public QObject {
public:
    // Owned by the control whose event it passes on, so the form's own list of
    // children stays as the form description made it.
    HandlerGuard(QObject& sender, QObject& form, const QMetaMethod& handler)
        : QObject(&sender), form_(form), handlerIndex_(handler.methodIndex()) {
        setObjectName(QString::fromLatin1(handler.methodSignature()));
    }

    static int ForwardingIndex() { return QObject::staticMetaObject.methodCount(); }

    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override {
        id = QObject::qt_metacall(call, id, arguments);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod) {
            return id;
        }
        if (id == 0) {
            Application::RunHandler([&] {
                form_.qt_metacall(QMetaObject::InvokeMetaMethod, handlerIndex_, arguments);
            });
        }
        return id - 1;
    }

private:
    QObject& form_;
    int handlerIndex_;
};

std::vector<QMetaMethod> SignalsOf(const QObject& object) {
    std::vector<QMetaMethod> found;
    const QMetaObject* meta = object.metaObject();
    for (int index = 0; index < meta->methodCount(); ++index) {
        if (meta->method(index).methodType() == QMetaMethod::Signal) {
            found.push_back(meta->method(index));
        }
    }
    return found;
}

} // namespace

void GuardFormHandlers(QObject& form) {
    const QMetaObject* formClass = form.metaObject();
    std::vector<QMetaMethod> handlers;
    for (int index = formClass->methodOffset(); index < formClass->methodCount(); ++index) {
        if (formClass->method(index).methodType() == QMetaMethod::Slot) {
            handlers.push_back(formClass->method(index));
        }
    }
    QList<QObject*> senders = form.findChildren<QObject*>();
    senders.prepend(&form);
    for (QObject* sender : senders) {
        for (const QMetaMethod& signal : SignalsOf(*sender)) {
            for (const QMetaMethod& handler : handlers) {
                // True only where setupUi() connected the two.
                if (QMetaObject::checkConnectArgs(signal, handler) &&
                    QObject::disconnect(sender, signal, &form, handler)) {
                    QMetaObject::connect(sender, signal.methodIndex(),
                                         new HandlerGuard(*sender, form, handler),
                                         HandlerGuard::ForwardingIndex());
                }
            }
        }
    }
}
