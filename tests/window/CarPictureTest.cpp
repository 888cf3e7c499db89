// The car of a run's frames comes from a picture drawn once per angle: at
// every anchor a run can reach on every road, it leaves exactly the pixels
// that stroking the outline there leaves.

#include "scene/FrameBuffers.h"
#include "scene/SceneDrawing.h"
#include "scene/SlopeGeometry.h"
#include "simulation/AlphaTrig.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

constexpr int Width = 1010;
constexpr int Height = 305;

TEST(CarPicture, LeavesThePixelsOfTheStrokedOutlineAtEveryAnchorOfEveryRoad) {
    FrameBitmap = std::make_unique<Bitmap>();
    FrameBitmap->SetWidth(Width);
    FrameBitmap->SetHeight(Height);
    QImage stroked(Width, Height, QImage::Format_RGB32);
    stroked.fill(clWhite);
    Canvas strokedCanvas(stroked);
    strokedCanvas.Pen.Color = clBlue;
    int anchorsSeen = 0;
    for (int gradient = 1; gradient <= 30; ++gradient) {
        SimulationState.Alpha = SlopeAlpha(gradient);
        AlphaTrig trig;
        trig.For(SimulationState.Alpha);
        TrackScale track;
        track.For(1);
        // Every anchor of the road, from the top to past the end of the track.
        std::set<std::pair<int, int>> anchors;
        for (double distance = -5; distance <= 1005; distance += 0.01) {
            const PixelPoint p = CarAnchor(distance, track, trig);
            anchors.insert({p.X, p.Y});
        }
        const auto points = RotateCarGlyph(SimulationState.Alpha);
        for (const auto& [x, y] : anchors) {
            FrameBitmap->canvas().Pen.Color = clBlue;
            DrawCar(x, y);
            DrawCarOutline(strokedCanvas, points, x, y);
            const QRect around = QRect(x - 64, y - 64, 128, 128).intersected(stroked.rect());
            ASSERT_EQ(FrameBitmap->image().copy(around), stroked.copy(around))
                << "gradient " << gradient << ", anchor (" << x << ", " << y << ")";
            ++anchorsSeen;
        }
    }
    EXPECT_GT(anchorsSeen, 30 * 900);
    FrameBitmap.reset();
}

} // namespace
