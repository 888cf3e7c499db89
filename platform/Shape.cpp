/*
 * Paints a one-pixel frame just inside the widget's edge in a colour that can be changed at run
 * time; the setter stores it and schedules the repaint that shows it.
 */
#include "platform/Shape.h"

#include <QPainter>

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor Shape::penColor() const {
    return penColor_;
}

void Shape::setPenColor(const QColor& color) {
    penColor_ = color;
    update();
}

void Shape::paintEvent(QPaintEvent* /*event*/) {
    if (width() <= 0 || height() <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Four 1-px edges along the outermost rows and columns.
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), penColor_);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), penColor_);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), penColor_);
    // QRect::right() is left + width - 1: for a width of 10 this fills column 9, still inside.
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), penColor_);
}
