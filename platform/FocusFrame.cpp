/*
 * Draws the frame as nested one-pixel rings of filled strips, in the palette's active highlight
 * colour even while the window is inactive.
 */
#include "platform/FocusFrame.h"

#include <QPainter>
#include <QWidget>

void DrawFocusFrame(QPainter& painter, const QRect& frame, const QWidget& control, int width) {
    const QColor colour = control.palette().color(QPalette::Active, QPalette::Highlight);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Ring 0 lies on the frame's edge and later ones go inwards: a 10 by 10 frame of width 2 gets
    // rings 10 and 8 pixels wide.
    for (int ring = 0; ring < width; ++ring) {
        const QRect r = frame.adjusted(ring, ring, -ring, -ring);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
    }
    painter.restore();
}
