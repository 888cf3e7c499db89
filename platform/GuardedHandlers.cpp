#include "platform/GuardedHandlers.h"

#include "platform/Application.h"
#include "platform/UpDown.h"

#include <QMetaMethod>
#include <QObject>
#include <QtGlobal>
#include <vector>

namespace {

// Stands between one signal and one handler: the signal reaches one of its
// Run slots, which calls the handler on the form (QMetaMethod::invoke, a
// direct call) with the signal's arguments, inside Application::RunHandler.
// There is one Run slot for each list of parameters the form's handlers take.
class HandlerGuard : public QObject {
    Q_OBJECT

public:
    // Owned by the control whose event it passes on, so the form's own list of
    // children stays as the form description made it.
    HandlerGuard(QObject& sender, QObject& form, const QMetaMethod& handler)
        : QObject(&sender), form_(form), handler_(handler) {
        setObjectName(QString::fromLatin1(handler.methodSignature()));
    }

    // The Run slot that takes the handler's parameters.
    QMetaMethod Entry() const {
        const QByteArray signature = "Run(" + handler_.parameterTypes().join(',') + ')';
        const int index = metaObject()->indexOfSlot(signature.constData());
        if (index < 0) {
            qFatal("GuardFormHandlers: no guard for a handler taking (%s): %s",
                   handler_.parameterTypes().join(',').constData(),
                   handler_.methodSignature().constData());
        }
        return metaObject()->method(index);
    }

public slots:
    void Run() { Call(); }
    void Run(int value) { Call(Q_ARG(int, value)); }
    void Run(bool value) { Call(Q_ARG(bool, value)); }
    void Run(UpDownButton button) { Call(Q_ARG(UpDownButton, button)); }

private:
    template <class... Arguments> void Call(Arguments... arguments) {
        Application::RunHandler([&] {
            if (!handler_.invoke(&form_, Qt::DirectConnection, arguments...)) {
                qFatal("GuardFormHandlers: could not call %s",
                       handler_.methodSignature().constData());
            }
        });
    }

    QObject& form_;
    QMetaMethod handler_;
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
                    auto* guard = new HandlerGuard(*sender, form, handler);
                    QObject::connect(sender, signal, guard, guard->Entry());
                }
            }
        }
    }
}

#include "GuardedHandlers.moc"
