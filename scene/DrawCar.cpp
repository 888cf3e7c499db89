#include "scene/FrameBuffers.h"
#include "scene/SceneDrawing.h"
#include "scene/SlopeGeometry.h"

#include <QImage>
#include <initializer_list>

namespace {
constexpr int StrokeWidth = 2;
constexpr int WheelRadius = 5;
constexpr std::size_t FrontWheel = 12; // point 13 of the outline
constexpr std::size_t RearWheel = 13;  // point 14
constexpr std::size_t LastStrokeEnd = 11;

// The outline's strokes as indexes into the glyph (point n is index n - 1).
// 1: bottom under the nose, the slanted front, belt line, rear window edge,
//    roof and windscreen; 2: rear edge and the bottom line to the front wheel;
// 3: the bottom between the wheels once more; 4: the window pillar.
const std::initializer_list<std::size_t> Strokes[] = {
    {0, 1, 2, 3, 4, 5, 2},
    {3, 6, 7},
    {8, 9},
    {10, 11},
};

PixelPoint PointOf(const std::array<TCarPoint, 14>& points, std::size_t i, std::int32_t X,
                   std::int32_t Y) {
    const PixelPoint offset = ScreenOffset(points[i]);
    return PixelPoint{X + offset.X, Y + offset.Y};
}

// The car drawn once per angle and pen colour, with its anchor at the middle
// of a transparent picture. The outline's pixels are the same wherever the
// anchor lies, since the anchor is a whole pixel, so every frame of a run
// copies them instead of stroking the outline again.
struct CarPicture {
    double alpha = 0;
    QRgb pen = 0;
    QImage picture;
    PixelPoint anchor; // in the picture
};

ShownCar shownCar;

constexpr int PictureSide = 128; // far more than the car and its wheels

const CarPicture& CarPictureFor(double alpha, const QColor& pen) {
    static CarPicture latest;
    if (latest.picture.isNull() || latest.alpha != alpha || latest.pen != pen.rgba()) {
        latest.alpha = alpha;
        latest.pen = pen.rgba();
        latest.picture = QImage(PictureSide, PictureSide, QImage::Format_ARGB32_Premultiplied);
        latest.picture.fill(Qt::transparent);
        latest.anchor = {PictureSide / 2, PictureSide / 2};
        Canvas canvas(latest.picture);
        canvas.Pen.Color = pen;
        DrawCarOutline(canvas, RotateCarGlyph(alpha), latest.anchor.X, latest.anchor.Y);
        // Cut to the car, so a frame marks only the rows it really changes.
        QRect drawn;
        for (int y = 0; y < PictureSide; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(latest.picture.constScanLine(y));
            for (int x = 0; x < PictureSide; ++x) {
                if (qAlpha(row[x]) != 0) {
                    drawn |= QRect(x, y, 1, 1);
                }
            }
        }
        latest.picture = latest.picture.copy(drawn);
        latest.anchor = {latest.anchor.X - drawn.left(), latest.anchor.Y - drawn.top()};
    }
    return latest;
}

} // namespace

void DrawCarOutline(Canvas& canvas, const std::array<TCarPoint, 14>& points, std::int32_t X,
                    std::int32_t Y) {
    canvas.Pen.Width = StrokeWidth;
    canvas.Brush.Color = clWhite;
    for (const auto& stroke : Strokes) {
        bool first = true;
        for (const std::size_t i : stroke) {
            const PixelPoint p = PointOf(points, i, X, Y);
            if (first) {
                canvas.MoveTo(p.X, p.Y);
                first = false;
            } else {
                canvas.LineTo(p.X, p.Y);
            }
        }
    }
    // Drawn last, each wheel covers the bottom line where it crosses it.
    for (const std::size_t wheel : {FrontWheel, RearWheel}) {
        const PixelPoint c = PointOf(points, wheel, X, Y);
        canvas.Ellipse(c.X - WheelRadius, c.Y - WheelRadius, c.X + WheelRadius, c.Y + WheelRadius);
    }
}

void DrawCar(std::int32_t X, std::int32_t Y) {
    if (!FrameBitmap) {
        return;
    }
    TSimulationState& s = SimulationState;
    s.CarPoints = RotateCarGlyph(s.Alpha);
    shownCar = {{X, Y}, false};
    Canvas& canvas = FrameBitmap->canvas();
    const CarPicture& car = CarPictureFor(s.Alpha, canvas.Pen.Color);
    canvas.DrawOpaquePixels(X - car.anchor.X, Y - car.anchor.Y, car.picture);
    // The canvas is left as drawing the outline on it would leave it.
    canvas.Pen.Width = StrokeWidth;
    canvas.Brush.Color = clWhite;
    const PixelPoint end = PointOf(s.CarPoints, LastStrokeEnd, X, Y);
    canvas.MoveTo(end.X, end.Y);
}

void DrawSlopeWithCarAtTop() {
    DrawSlope();
    const PixelPoint start = StartPosition(SimulationState.Alpha);
    DrawCar(start.X, start.Y);
    shownCar.AtTop = true;
    PresentFrame();
}

const ShownCar& CarShown() {
    return shownCar;
}
