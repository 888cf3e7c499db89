#include "ui/Unit1.h"

#include "platform/Accessibility.h"
#include "platform/Application.h"
#include "platform/CoveredControls.h"
#include "platform/EditText.h"
#include "platform/FontPixelHeights.h"
#include "platform/GuardedHandlers.h"
#include "platform/ReturnPressesButtons.h"
#include "ui/ChartExport.h"
#include "ui/DecimalSeparator.h"
#include "ui/SpokenPictures.h"

#include <QEvent>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    Form1 = this;
    // Before the controls exist, so assistive tools meet each of them through
    // its own interface from the start.
    InstallAccessibleInterfaces(DecimalSeparator());
    setupUi(this);
    // The description's tab order ends with the scene and the chart. The chart
    // is created before every other control that takes the focus, so it lies
    // at the head of the tab chain, and Qt leaves it there: with only the form
    // itself between it and the scene, Qt takes it as placed already. The
    // window would then start with its focus on the chart, and the scaled-down
    // window's chain would end at the scene. Moved away first, Qt places it.
    setTabOrder(RadioButton1, PaintBox2);
    setTabOrder(PaintBox1, PaintBox2);
    GuardFormHandlers(*this);
    ApplyFontPixelHeights(this);
    ShowEditTextsFromStart(this);
    // The air-drag block under Panel4 and everything under the info sheet
    // are out of reach of the keyboard while covered.
    KeepCoveredControlsFromKeyboard(Panel4);
    KeepCoveredControlsFromKeyboard(Panel5);
    FormCreate();
    InstallChartAndDataMenu(*this);
    LetReturnPressButtons(this);
    SpeakSceneAndChart(*this);
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

bool TForm1::event(QEvent* event) {
    // The start-up drawing runs once, as the window is first shown: the show
    // event comes before anything of the window reaches the screen, so the
    // first frame the user sees is complete. Later showings and activations
    // (switching between applications, restoring from the task bar) draw
    // nothing.
    if (event->type() == QEvent::Show && !firstShowSeen_) {
        firstShowSeen_ = true;
        Application::RunHandler([this] { FormActivate(); });
    }
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show) {
        // Qt's style shows the focus only once Tab has moved it, and forgets
        // that whenever a window is shown. Here the focus shows from the start
        // (on "1" of the track lengths), also in the scaled-down window, whose
        // keys reach the form without telling it that they moved the focus.
        setAttribute(Qt::WA_KeyboardFocusChange);
    }
    return handled;
}

QWidget* TForm1::NextTabStop(QWidget* from, bool next) {
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w != this && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            w->focusProxy() == nullptr && w->isVisibleTo(this) && w->isEnabled()) {
            return w;
        }
    }
    return nullptr;
}

void TForm1::FocusFirstControl() {
    if (QWidget* first = NextTabStop(this, true)) {
        first->setFocus(Qt::TabFocusReason);
    }
}

bool TForm1::focusNextPrevChild(bool next) {
    if (graphicsProxyWidget() == nullptr) {
        return QWidget::focusNextPrevChild(next);
    }
    // Inside the scaled-down window Qt would hand the focus at the end of the
    // chain out of the form, to the window around it, where it stays: Tab
    // would no longer come back to the first control.
    QWidget* to = NextTabStop(focusWidget() != nullptr ? focusWidget() : this, next);
    if (to == nullptr) {
        return false;
    }
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
