#include "platform/PaintBox.h"

#include "platform/FocusFrame.h"
#include "platform/PicturePainting.h"
#include "platform/ResizedPicture.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

namespace {
// Pictures taken of what the paint boxes show leave out the focus frame.
int picturesBeingTaken = 0;
} // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    // Reached by Tab (for its context menu), not taken by a click.
    setFocusPolicy(Qt::TabFocus);
    canvas_.SetChangeListener([this](const QRect& changed) { update(RepaintRectFor(changed)); });
    MatchBackingToSize();
}

Canvas& PaintBox::canvas() {
    // The form sets the widget's size, font and colours after constructing
    // it, so the canvas takes them on first use rather than at construction.
    MatchBackingToSize();
    if (!canvasStyleTaken_) {
        canvasStyleTaken_ = true;
        canvas_.Font = font();
        canvas_.FontColor = clWindowText;
        const QWidget* below = parentWidget() != nullptr ? parentWidget() : this;
        canvas_.Brush.Color = below->palette().color(below->backgroundRole());
    }
    return canvas_;
}

void PaintBox::Refresh() {
    MatchBackingToSize();
    backing_.fill(Qt::transparent);
    canvas_.PictureReplaced();
    repaint();
}

const QImage& PaintBox::backing() const {
    return backing_;
}

void PaintBox::paintEvent(QPaintEvent* event) {
    MatchBackingToSize();
    PaintPicture(*this, *event, backing_);
    if (overlay_) {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        overlay_(painter);
    }
    if (hasFocus() && picturesBeingTaken == 0) {
        QPainter painter(this);
        DrawFocusFrame(painter, rect(), *this, FocusFrameWidth);
    }
}

bool PaintBox::event(QEvent* event) {
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        keyboardMenuAsked_ = true;
    }
    return QWidget::event(event);
}

void PaintBox::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Some window systems turn the menu key into a context menu request of
    // their own, delivered before the key; the menu is shown once.
    if (menuKey && std::exchange(keyboardMenuAsked_, false)) {
        return;
    }
    const QPoint at = rect().center();
    QContextMenuEvent asked(QContextMenuEvent::Keyboard, at, mapToGlobal(at), event->modifiers());
    keyboardMenuAsked_ = false;
    QCoreApplication::sendEvent(this, &asked);
    keyboardMenuAsked_ = false;
}

void PaintBox::SetDescriber(std::function<QString()> describe) {
    describe_ = std::move(describe);
}

void PaintBox::SetOverlay(std::function<void(QPainter&)> paint) {
    overlay_ = std::move(paint);
    update();
}

QString PaintBox::Description() const {
    return describe_ ? describe_() : accessibleDescription();
}

PaintBox::WithoutFocusFrame::WithoutFocusFrame() {
    ++picturesBeingTaken;
}

PaintBox::WithoutFocusFrame::~WithoutFocusFrame() {
    --picturesBeingTaken;
}

void PaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    MatchBackingToSize();
}

void PaintBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        canvas_.Font = font();
    }
}

void PaintBox::MatchBackingToSize() {
    if (backing_.size() == size()) {
        return;
    }
    // The drawing so far stays where it was; new area is transparent.
    backing_ =
        ResizedPicture(backing_, size(), QImage::Format_ARGB32_Premultiplied, Qt::transparent);
    canvas_.PictureReplaced();
}
