#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "platform/ScanlineFill.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// A painter on the canvas's image with every kind of antialiasing off.
class AliasedPainter : public QPainter {
public:
    explicit AliasedPainter(QImage& image) : QPainter(&image) {
        setRenderHint(QPainter::Antialiasing, false);
        setRenderHint(QPainter::TextAntialiasing, false);
        setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
};

// The single-pixel line between two points, both ends included: one pixel
// per step along the longer axis, each the nearest to the ideal line. Qt's
// aliased thin lines pick other pixels along the way, so the classic
// staircase is drawn here.
void ThinLine(QImage& image, int fromX, int fromY, int toX, int toY, QRgb color) {
    const QRect span = QRect(QPoint(fromX, fromY), QPoint(toX, toY)).normalized();
    if (!span.intersects(image.rect())) {
        return;
    }
    // Wide enough that far-away ends cannot overflow the error term.
    std::int64_t x = fromX;
    std::int64_t y = fromY;
    const std::int64_t dx = std::abs(std::int64_t{toX} - fromX);
    const std::int64_t dy = -std::abs(std::int64_t{toY} - fromY);
    const int sx = fromX < toX ? 1 : -1;
    const int sy = fromY < toY ? 1 : -1;
    const int width = image.width();
    const int height = image.height();
    std::int64_t error = dx + dy;
    for (;;) {
        if (x >= 0 && y >= 0 && x < width && y < height) {
            reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)))[x] = color;
        }
        if (x == toX && y == toY) {
            return;
        }
        const std::int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

// Where (x, y) lies against an ellipse with semi-axes a, b about (0, 0).
bool InsideEllipse(double x, double y, double a, double b) {
    return (x / a) * (x / a) + (y / b) * (y / b) <= 1.0;
}

// The font as the canvas draws it: glyphs in solid font colour, like every
// other drawing here. Measured the same way so widths match what is drawn.
QFont Aliased(const QFont& font) {
    QFont aliased = font;
    aliased.setStyleStrategy(QFont::NoAntialias);
    return aliased;
}

QRgb Opaque(const QColor& color) {
    return color.rgb() | 0xFF000000u;
}

} // namespace

Canvas::Canvas(QImage& target) : target_(&target) {}

void Canvas::MoveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

void Canvas::LineTo(int x, int y) {
    const QPoint from = penPos_;
    const QPoint to(x, y);
    penPos_ = to;
    if (target_->isNull()) {
        return;
    }
    const int width = std::max(Pen.Width, 1);
    if (width == 1) {
        ThinLine(*target_, from.x(), from.y(), to.x(), to.y(), Opaque(Pen.Color));
    } else {
        AliasedPainter painter(*target_);
        QPen pen(Pen.Color);
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        // Integer coordinates name pixel centres, so a line lies evenly
        // about the centres of the pixels it joins.
        painter.translate(0.5, 0.5);
        if (from == to) {
            painter.drawPoint(from);
        } else {
            painter.drawLine(from, to);
        }
    }
    const QRect span = QRect(from, to).normalized();
    Changed(span.adjusted(-width, -width, width, width));
}

QPoint Canvas::PenPos() const {
    return penPos_;
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    const QRect box = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                            QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    if (target_->isNull() || box.isEmpty()) {
        return;
    }
    // Pixel centres against two ellipses about the box's centre: the outer
    // one touches the box's edges, the inner one lies a pen width inside it.
    // Done by hand because Qt's aliased ellipses are lopsided at the small
    // sizes drawn here.
    const double a = box.width() / 2.0;
    const double b = box.height() / 2.0;
    const double cx = box.left() + (box.width() - 1) / 2.0;
    const double cy = box.top() + (box.height() - 1) / 2.0;
    const int penWidth = std::max(Pen.Width, 1);
    const double innerA = a - penWidth;
    const double innerB = b - penWidth;
    const bool hasInside = innerA > 0 && innerB > 0;
    const QRgb pen = Opaque(Pen.Color);
    const QRgb brush = Opaque(Brush.Color);
    const QRect visible = box.intersected(target_->rect());
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(target_->scanLine(y));
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const double dx = x - cx;
            const double dy = y - cy;
            if (!InsideEllipse(dx, dy, a, b)) {
                continue;
            }
            line[x] = hasInside && InsideEllipse(dx, dy, innerA, innerB) ? brush : pen;
        }
    }
    Changed(box);
}

void Canvas::FloodFill(int x, int y, const QColor& color, FillStyle style) {
    if (target_->isNull()) {
        return;
    }
    const FillRegion region =
        style == FillStyle::fsBorder ? FillRegion::AnyButBoundary : FillRegion::OnlyKey;
    const QRect filled =
        ScanlineFill(*target_, QPoint(x, y), Opaque(color), region, Opaque(Brush.Color));
    if (!filled.isEmpty()) {
        Changed(filled);
    }
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap) {
    if (target_->isNull() || bitmap.image().isNull()) {
        return;
    }
    {
        AliasedPainter painter(*target_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(x, y, bitmap.image());
    }
    Changed(QRect(QPoint(x, y), bitmap.image().size()));
}

void Canvas::TextOut(int x, int y, const QString& text) {
    const int width = TextWidth(text);
    const int height = TextHeight(text);
    penPos_ = QPoint(x + width, y);
    if (target_->isNull()) {
        return;
    }
    const QRect cell(x, y, width, height);
    {
        AliasedPainter painter(*target_);
        painter.fillRect(cell, Brush.Color);
        const QFont font = Aliased(Font);
        painter.setFont(font);
        painter.setPen(FontColor);
        painter.drawText(x, y + QFontMetrics(font, target_).ascent(), text);
    }
    Changed(cell);
}

int Canvas::TextWidth(const QString& text) const {
    return Metrics().horizontalAdvance(text);
}

int Canvas::TextHeight(const QString& /*text*/) const {
    // One line of any text is as high as the font's line.
    return Metrics().height();
}

QFontMetrics Canvas::Metrics() const {
    // Against the target image, whose resolution sizes point-sized fonts.
    if (target_->isNull()) {
        return QFontMetrics(Aliased(Font));
    }
    return QFontMetrics(Aliased(Font), target_);
}

void Canvas::SetChangeListener(ChangeListener listener) {
    changeListener_ = std::move(listener);
}

void Canvas::Changed(const QRect& rect) {
    if (changeListener_) {
        changeListener_(rect);
    }
}
