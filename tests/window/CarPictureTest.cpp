// The car of a run's frames: at every anchor a run can reach on every road,
// DrawCar leaves exactly the pixels that stroking the outline there leaves.
// Each car is drawn on a fresh blank scene, so a pixel it misses cannot hide
// under an earlier car.

#include "scene/FrameBuffers.h"
#include "scene/SceneDrawing.h"
#include "scene/SlopeGeometry.h"
#include "simulation/AlphaTrig.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr int Width = 1010;
constexpr int Height = 305;

std::unique_ptr<Bitmap> BlankScene() {
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->SetWidth(Width);
    bitmap->SetHeight(Height);
    return bitmap;
}

// The first pixel inside `area` where the two pictures differ, in words.
std::string FirstDifference(const QImage& drawn, const QImage& stroked, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (drawn.pixel(x, y) != stroked.pixel(x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       QColor(drawn.pixel(x, y)).name().toStdString() + ", stroked " +
                       QColor(stroked.pixel(x, y)).name().toStdString();
            }
        }
    }
    return {};
}

TEST(CarPicture, LeavesThePixelsOfTheStrokedOutlineAtEveryAnchorOfEveryRoad) {
    const auto blank = BlankScene();
    FrameBitmap = BlankScene();
    const auto stroked = BlankScene();
    int anchorsSeen = 0;
    int partlyOutside = 0;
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
            FrameBitmap->canvas().Draw(0, 0, blank->canvas());
            stroked->canvas().Draw(0, 0, blank->canvas());
            FrameBitmap->canvas().Pen.Color = clBlue;
            DrawCar(x, y);
            stroked->canvas().Pen.Color = clBlue;
            DrawCarOutline(stroked->canvas(), points, x, y);
            const QRect around(x - 64, y - 64, 128, 128);
            partlyOutside += stroked->image().rect().contains(around) ? 0 : 1;
            const QRect inside = around.intersected(stroked->image().rect());
            ASSERT_EQ(FirstDifference(FrameBitmap->image(), stroked->image(), inside), "")
                << "gradient " << gradient << ", anchor (" << x << ", " << y << ")";
            ++anchorsSeen;
        }
    }
    EXPECT_GT(anchorsSeen, 30 * 900);
    EXPECT_GT(partlyOutside, 30);
    FrameBitmap.reset();
}

} // namespace
