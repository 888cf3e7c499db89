/*
 * Measures, draws and places text by its visible pixels. RenderInk draws on an oversized white
 * canvas and crops it to what InkBounds finds; PlaceInkCentred then puts such a crop into a box of
 * a larger picture. White counts as background throughout, so ink has to differ from it.
 */
#include "InkText.h"

#include <QFontMetrics>
#include <QPainter>
#include <stdexcept>

QRect InkBounds(const QImage& image) {
    const QRgb white = qRgb(255, 255, 255);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so colour alone decides. Grey pixels from antialiased
            // edges count as ink too.
            if ((image.pixel(x, y) & 0xFFFFFF) != (white & 0xFFFFFF)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage RenderInk(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    // A margin of one em on every side keeps overhanging glyphs whole.
    const int margin = font.pixelSize();
    QImage canvas(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin,
                  QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(margin, margin + metrics.ascent(), text);
    painter.end();
    return canvas.copy(InkBounds(canvas));
}

void PlaceInkCentred(QImage& target, const QImage& ink, const QRect& box) {
    if (ink.width() > box.width() || ink.height() > box.height()) {
        throw std::runtime_error(
            QStringLiteral("text of %1 x %2 px does not fit a box of %3 x %4 px")
                .arg(ink.width())
                .arg(ink.height())
                .arg(box.width())
                .arg(box.height())
                .toStdString());
    }
    // Integer division puts an odd spare pixel on the right or bottom: ink 5 wide in a box 10 wide
    // starts 2 in and leaves 3.
    const QPoint topLeft(box.left() + (box.width() - ink.width()) / 2,
                         box.top() + (box.height() - ink.height()) / 2);
    QPainter painter(&target);
    painter.drawImage(topLeft, ink);
}
