#pragma once

// Pixel geometry of the scene, free of any drawing: the slope triangle for a
// gradient, the car's anchor for a distance, and the car glyph turned to the
// slope. The triangle's corners are (5, 300), (TopX, 300) and (TopX, TopY); its
// sloping side, the road, is 990 px long before rounding and stands for the
// whole track.

#include "simulation/AlphaTrig.h"
#include "simulation/PixelPoint.h"
#include "simulation/Round.h"
#include "simulation/SimulationState.h"

#include <array>
#include <cstdint>
#include <limits>

namespace scene {
inline constexpr std::int32_t BaseY = 300;      // pixel row of the triangle's base
inline constexpr std::int32_t LeftX = 5;        // pixel column of the bottom-left corner
inline constexpr Extended RoadPixels = 990;     // length of the sloping side
inline constexpr std::int32_t AnchorBackX = 20; // the anchor lies this far left of the road point
inline constexpr std::int32_t AnchorLiftY = 3;  // ... and this far above the road there
} // namespace scene

// The slope angle (rad) for a gradient in percent.
double SlopeAlpha(std::int32_t gradientPercent);

// The top corner (TopX, TopY) of the slope triangle for an angle.
PixelPoint SlopeTop(double alpha);

// Pixels of road per metre of track: the 990 px of the slope stand for the
// whole track of 1000 x trackKm metres. Kept per track length by the descent
// loop, since the division would otherwise share the divider with every step's
// acceleration.
struct TrackScale {
    std::int32_t TrackKm = 0;
    std::int32_t TrackMetres = 0;
    Extended PixelsPerMetre = 0;

    const TrackScale& For(std::int32_t trackKm) {
        if (trackKm != TrackKm) {
            TrackKm = trackKm;
            TrackMetres = 1000 * trackKm;
            PixelsPerMetre = Extended{0.99L} / trackKm;
        }
        return *this;
    }
};

// The car's anchor pixel for a distance travelled (m). Runs at every step of a
// descent, hence inline and on cached functions of Alpha and the track length.
inline PixelPoint CarAnchor(double distance, const TrackScale& track, const AlphaTrig& trig) {
    const Extended remaining = track.PixelsPerMetre * (track.TrackMetres - Extended{distance});
    return {Round(trig.Cos * remaining) + scene::LeftX - scene::AnchorBackX,
            trig.Drop20 + (scene::BaseY - Round(trig.Sin * remaining)) - scene::AnchorLiftY};
}

// The distances at which the car keeps one anchor pixel. With the angle and the
// track length fixed, each coordinate of CarAnchor is a monotone function of
// the distance (a rounded product of a rounded difference), so the distances
// of one anchor form one unbroken range of doubles: a run that knows the range
// of its anchor need not round the anchor again until the distance leaves it.
struct AnchorSpan {
    PixelPoint Anchor;
    double From = std::numeric_limits<double>::infinity();   // first distance with Anchor
    double Below = -std::numeric_limits<double>::infinity(); // first distance past them
    // Empty by default: holds for no distance, NaN included.
    bool Holds(double distance) const { return distance < Below && distance >= From; }
};

// The span of the anchor at `distance`: its ends are the exact doubles at
// which CarAnchor first gives another pixel, found by evaluating CarAnchor
// itself (guided by the inverse of its formula), so they agree with the
// per-step rounding to the last bit. Beyond MaxSpanDistance, and for a
// distance that is not a number, the span is empty and the caller rounds the
// anchor at every step.
AnchorSpan AnchorSpanAt(double distance, const TrackScale& track, const AlphaTrig& trig);
inline constexpr double MaxSpanDistance = 1e8; // m, far beyond any track; keeps pixels in range

// Where the car stands before a run: the anchor at distance 0, which does not
// depend on the track length.
PixelPoint StartPosition(double alpha);

// One point of the car outline in its own frame: u toward the rear, v upward.
struct GlyphPoint {
    std::int32_t U = 0;
    std::int32_t V = 0;
};

// The car outline, nose to the left, in drawing order (see DrawCar).
inline constexpr std::array<GlyphPoint, 14> CarGlyph{{
    {-16, 4},  // 1 bottom line under the nose, at the front wheel's front rim
    {-28, 4},  // 2 nose, front lower corner
    {-20, 12}, // 3 front end of the belt line
    {18, 12},  // 4 rear end of the belt line
    {16, 20},  // 5 rear end of the roof
    {-12, 20}, // 6 front end of the roof, top of the windscreen
    {20, 4},   // 7 rear lower corner
    {-8, 4},   // 8 bottom line, at the front wheel's rear rim
    {8, 4},    // 9 bottom line, at the rear wheel's front rim
    {-8, 4},   // 10 the same place as point 8
    {-4, 12},  // 11 foot of the window pillar
    {-4, 20},  // 12 top of the window pillar
    {-12, 4},  // 13 centre of the front wheel
    {12, 4},   // 14 centre of the rear wheel
}};

// Turns the outline counter-clockwise by alpha (raising its rear like the road).
std::array<TCarPoint, 14> RotateCarGlyph(double alpha);

// The screen offset (x right, y down) of a rotated point from the anchor.
inline PixelPoint ScreenOffset(const TCarPoint& p) {
    return {Round(p.X), -Round(p.Y)};
}
