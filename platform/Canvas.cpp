#include "platform/Canvas.h"

#include "platform/ScanlineFill.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

void Canvas::FloodFill(int x, int y, const QColor& border) {
    if (target_->isNull()) {
        return;
    }
    const QRect filled = ScanlineFill(*target_, QPoint(x, y), Opaque(border), Opaque(Brush.Color));
    if (!filled.isEmpty()) {
        Changed(filled);
    }
}

namespace {

bool IsRgb32Family(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Row copies are exact where both pictures store a pixel the same way: the
// same format, or opaque RGB32 (0xffRRGGBB) into one of the ARGB32 formats.
bool CanCopyRows(QImage::Format from, QImage::Format to) {
    return IsRgb32Family(from) && IsRgb32Family(to) &&
           (from == to || from == QImage::Format_RGB32 || to == QImage::Format_RGB32);
}

// Where two rows known to differ first and last differ. Only the pixels near
// the car differ in a run's copies, so most of a row is passed over in
// blocks compared at once.
constexpr int BlockPixels = 16;
constexpr std::size_t BlockBytes = BlockPixels * sizeof(QRgb);

int FirstDifference(const QRgb* a, const QRgb* b, int columns) {
    int column = 0;
    while (column + BlockPixels <= columns &&
           std::memcmp(a + column, b + column, BlockBytes) == 0) {
        column += BlockPixels;
    }
    while (a[column] == b[column]) {
        ++column;
    }
    return column;
}

int LastDifference(const QRgb* a, const QRgb* b, int columns) {
    int end = columns;
    while (end - BlockPixels >= 0 &&
           std::memcmp(a + end - BlockPixels, b + end - BlockPixels, BlockBytes) == 0) {
        end -= BlockPixels;
    }
    int last = end - 1;
    while (a[last] == b[last]) {
        --last;
    }
    return last;
}

} // namespace

// A run copies the whole scene twice per frame (show the frame, put the slope
// back), and one frame differs from the last only where the car moved. So a
// whole-picture copy skips the rows that hold, untouched, what the source row
// holds (see RowStamps); in the other rows only the pixels that differ are
// copied, and only their rectangle is reported as changed: a paint box then
// repaints the car's surroundings instead of the whole scene.
void Canvas::Draw(int x, int y, const Canvas& other) {
    const QImage& source = other.Picture();
    if (target_->isNull() || source.isNull()) {
        return;
    }
    const QRect destination = QRect(QPoint(x, y), source.size()).intersected(target_->rect());
    if (destination.isEmpty()) {
        return;
    }
    if (!CanCopyRows(source.format(), target_->format())) {
        {
            AliasedPainter painter(*target_);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(x, y, source);
        }
        Changed(destination);
        return;
    }
    MatchRowsToPicture();
    const RowStamps& sourceRows = other.Rows();
    const bool wholeCopy = x == 0 && y == 0 && source.size() == target_->size() &&
                           sourceRows.size() == source.height();
    // An opaque source keeps its pixels opaque in a target with alpha.
    const QRgb alpha = target_->format() == QImage::Format_RGB32 ? 0U : 0xff000000U;
    const int columns = destination.width();
    QRect changed;
    for (int row = destination.top(); row <= destination.bottom(); ++row) {
        if (wholeCopy && rows_.HoldsCopyOf(row, sourceRows.Stamp(row))) {
            continue;
        }
        const auto* from =
            reinterpret_cast<const QRgb*>(source.constScanLine(row - y)) + (destination.left() - x);
        auto* to = reinterpret_cast<QRgb*>(target_->scanLine(row)) + destination.left();
        if (std::memcmp(from, to, static_cast<std::size_t>(columns) * sizeof(QRgb)) != 0) {
            const int first = FirstDifference(from, to, columns);
            const int last = LastDifference(from, to, columns);
            for (int column = first; column <= last; ++column) {
                to[column] = from[column] | alpha;
            }
            changed |= QRect(destination.left() + first, row, last - first + 1, 1);
            rows_.Touch(row, row);
        }
        if (wholeCopy) {
            rows_.RecordCopy(row, sourceRows.Stamp(row));
        }
    }
    if (!changed.isEmpty()) {
        Notify(changed);
    }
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
    MatchRowsToPicture();
    rows_.Touch(rect.top(), rect.bottom());
    Notify(rect);
}

void Canvas::Notify(const QRect& rect) {
    if (changeListener_) {
        changeListener_(rect);
    }
}

void Canvas::PictureReplaced() {
    rows_.Reset(target_->height());
}

void Canvas::MatchRowsToPicture() {
    if (rows_.size() != target_->height()) {
        rows_.Reset(target_->height());
    }
}
