#include "scene/SlopeGeometry.h"

#include <cmath>

double SlopeAlpha(std::int32_t gradientPercent) {
    return static_cast<double>(
        std::atan2(static_cast<Extended>(gradientPercent) / 100, Extended{1}));
}

PixelPoint SlopeTop(double alpha) {
    const auto a = static_cast<Extended>(alpha);
    return {Round(scene::RoadPixels * std::cos(a)) + scene::LeftX,
            scene::BaseY - Round(scene::RoadPixels * std::sin(a))};
}

PixelPoint StartPosition(double alpha) {
    // The top corner is the road point at distance 0; the anchor lies 20 px to
    // its left and 3 px above the road there.
    const PixelPoint top = SlopeTop(alpha);
    return {top.X - scene::AnchorBackX,
            Round(std::tan(static_cast<Extended>(alpha)) * 20) + top.Y - scene::AnchorLiftY};
}

std::array<TCarPoint, 14> RotateCarGlyph(double alpha) {
    const auto c = static_cast<double>(std::cos(static_cast<Extended>(alpha)));
    const auto s = static_cast<double>(std::sin(static_cast<Extended>(alpha)));
    std::array<TCarPoint, 14> rotated{};
    for (std::size_t i = 0; i < CarGlyph.size(); ++i) {
        const GlyphPoint g = CarGlyph[i];
        rotated[i].X =
            static_cast<double>(static_cast<Extended>(g.U) * c - static_cast<Extended>(g.V) * s);
        rotated[i].Y =
            static_cast<double>(static_cast<Extended>(g.U) * s + static_cast<Extended>(g.V) * c);
    }
    return rotated;
}
