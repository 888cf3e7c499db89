#include "ui/FittedWindow.h"

#include "platform/ImageHolder.h"
#include "platform/LongPressMenu.h"
#include "platform/ScaledFormAccessibility.h"
#include "platform/ShrunkWidgetProxy.h"
#include "ui/AskedScaleFactor.h"
#include "ui/Unit1.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QStyle>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

FittedWindow::FittedWindow(TForm1& form, double largestScale)
    : form_(form), layout_(LayoutSize(form)), largestScale_(largestScale) {
    setWindowTitle(form.windowTitle());
    setAccessibleName(form.accessibleName());
    setWindowIcon(form.windowIcon());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Pictures and text shrink smoothly; the margin beyond the layout has the
    // form's own colour.
    setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setBackgroundBrush(form.palette().color(QPalette::Window));
    // Only what changed is drawn again while the car moves.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setMinimumSize(200, 150);

    auto* scene = new QGraphicsScene(this);
    scene->setSceneRect(0, 0, layout_.width(), layout_.height());
    setScene(scene);
    form.hide();
    form.resize(layout_);
    // The form is painted at its own size into a picture that is then shrunk
    // smoothly, so a one-pixel line (the white frame around the air-drag
    // block) becomes lighter instead of falling between two screen pixels.
    proxy_ = new ShrunkWidgetProxy;
    proxy_->setWidget(&form);
    scene->addItem(proxy_);
    // A form shown before keeps its place on the screen as its position.
    proxy_->setPos(0, 0);
    // Shown inside the scene only; from now on the form's own hiding means
    // it was closed.
    form.show();
    // The keyboard starts on the form's first control, as in the form's own
    // window (see focusInEvent).
    if (form.focusWidget() == nullptr) {
        form.FocusFirstControl();
    }
    form.installEventFilter(this);
    // A finger's press reaches the form's controls through the scene as a
    // plain mouse press; the view itself still sees where it came from.
    OpenMenuOnLongPress(*viewport());
    resize(layout_);
    // Screen readers and magnifiers meet one window, this one, with the
    // form's controls at their places on the screen.
    RenewAccessibleInterfaces(*this, form);
}

FittedWindow::~FittedWindow() {
    form_.removeEventFilter(this);
    proxy_->setWidget(nullptr);
    // A form shown again in its own window is a window to tools again.
    RenewAccessibleInterfaces(*this, form_);
}

QSize FittedWindow::LayoutSize(const QWidget& form) {
    // Every control that may be shown, the hidden info panel among them, but
    // not the hidden holders of pictures that are only copied from.
    QRect controls;
    for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!(child->isHidden() && qobject_cast<const ImageHolder*>(child) != nullptr)) {
            controls |= child->geometry();
        }
    }
    return {controls.right() + 1, controls.bottom() + 1};
}

void FittedWindow::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    const QSize room = viewport()->size();
    scale_ = std::min({largestScale_, room.width() / double(layout_.width()),
                       room.height() / double(layout_.height())});
    setTransform(QTransform::fromScale(scale_, scale_));
}

void FittedWindow::focusInEvent(QFocusEvent* event) {
    QGraphicsView::focusInEvent(event);
    // Until a control of the form has had the focus inside the scene, the
    // scene has no focus item and keys would go nowhere: the focus set on the
    // form before this window was active is handed over now.
    if (scene()->focusItem() == nullptr) {
        if (QWidget* focus = form_.focusWidget()) {
            focus->setFocus(event->reason());
        } else {
            form_.FocusFirstControl();
        }
    }
}

void FittedWindow::closeEvent(QCloseEvent* event) {
    // The form decides: during a run it only asks the run to stop and closes
    // once the run has returned (then the filter below closes this window).
    if (!formClosed_ && !form_.close()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool FittedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::Hide && !formClosed_) {
        formClosed_ = true;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    return QGraphicsView::eventFilter(watched, event);
}

namespace {

// Room the window manager's frame may take around the window: a title bar and
// thin borders. The frame is known only once a window is on the screen; the
// choice between the two windows is made before, so the first window the user
// sees is the right one.
const QSize FrameAllowance(16, 48);

bool Holds(const QSize& room, const QSize& needed) {
    return needed.width() <= room.width() && needed.height() <= room.height();
}

} // namespace

ScreenFit::ScreenFit(TForm1& form, double askedScale) : form_(form) {
    if (LayoutAlwaysFitted()) {
        ShowFitted(MaximumScaleFactor);
        return;
    }
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize layout = FittedWindow::LayoutSize(form);
    if (askedScale < 1.0) {
        const QSize scaled(int(std::ceil(layout.width() * askedScale)),
                           int(std::ceil(layout.height() * askedScale)));
        if (Holds(room.size(), scaled + FrameAllowance)) {
            // The layout's scaled size, in the middle of the screen.
            fitted_ = std::make_unique<FittedWindow>(form_, askedScale);
            fitted_->setGeometry(
                QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, scaled, room));
            fitted_->show();
            fitted_->activateWindow();
        } else {
            ShowFitted(askedScale);
        }
        return;
    }
    if (!Holds(room.size(), layout + FrameAllowance)) {
        ShowFitted(1.0);
        return;
    }
    // Should the frame turn out larger than allowed for, the form still moves
    // into the scaled-down window: by its first activation the window system
    // has placed it, and its frame is known.
    form.installEventFilter(this);
    ShowFilling(form);
    form.activateWindow();
}

ScreenFit::~ScreenFit() = default;

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::WindowActivate) {
        form_.removeEventFilter(this);
        QMetaObject::invokeMethod(
            this, [this] { MoveIntoFittedWindowIfTooLarge(); }, Qt::QueuedConnection);
    }
    return false;
}

void ScreenFit::MoveIntoFittedWindowIfTooLarge() {
    const QSize frame = form_.frameGeometry().size() - form_.size();
    const QSize needed = FittedWindow::LayoutSize(form_) + frame;
    if (!Holds(form_.screen()->availableGeometry().size(), needed)) {
        ShowFitted(1.0);
    }
}

void ScreenFit::ShowFitted(double largestScale) {
    fitted_ = std::make_unique<FittedWindow>(form_, largestScale);
    ShowFilling(*fitted_);
    fitted_->activateWindow();
}
