#include "ui/Unit1.h"

#include "platform/Application.h"
#include "platform/FontPixelHeights.h"
#include "platform/GuardedHandlers.h"

#include <QEvent>
#include <QMetaObject>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    Form1 = this;
    setupUi(this);
    GuardFormHandlers(*this);
    ApplyFontPixelHeights(this);
    FormCreate();
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

bool TForm1::event(QEvent* event) {
    // The first activation comes while the window is being shown, before its
    // first painting. FormActivate lets the waiting events be handled and then
    // draws the scene and the chart; queued, it starts from the event loop
    // instead of from inside show(). Later activations (switching between
    // applications, restoring from the task bar) draw nothing.
    if (event->type() == QEvent::WindowActivate && !firstActivationSeen_) {
        firstActivationSeen_ = true;
        QMetaObject::invokeMethod(
            this, [this] { Application::RunHandler([this] { FormActivate(); }); },
            Qt::QueuedConnection);
    }
    return QWidget::event(event);
}
