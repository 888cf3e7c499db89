#include "scene/SlopeGeometry.h"

#include "simulation/BitCast.h"

#include <algorithm>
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

namespace {

// Orders every double that is not a NaN as an unsigned integer, so that the
// neighbours of a double are the integers next to its key.
std::uint64_t OrderKey(double d) {
    const auto bits = BitCast<std::uint64_t>(d);
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    return (bits & sign) != 0 ? ~bits : bits | sign;
}

double FromOrderKey(std::uint64_t key) {
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    return BitCast<double>((key & sign) != 0 ? key & ~sign : ~key);
}

// From a key that has the anchor toward a limit (up or down the keys): the last
// key before the anchor changes, or the limit if it does not change before.
// Gallops from the start or from the hint, then bisects; the hint only saves
// evaluations, the answer is the same without it.
template <class SameAnchor>
std::uint64_t LastKeyOfAnchor(std::uint64_t same, std::uint64_t limit, bool up, std::uint64_t hint,
                              const SameAnchor& sameAt) {
    const auto beyond = [up](std::uint64_t a, std::uint64_t b) { return up ? a > b : a < b; };
    const auto move = [up](std::uint64_t k, std::uint64_t n) { return up ? k + n : k - n; };
    const auto back = [up](std::uint64_t k, std::uint64_t n) { return up ? k - n : k + n; };
    const auto distance = [up](std::uint64_t from, std::uint64_t to) {
        return up ? to - from : from - to;
    };
    std::uint64_t other = 0; // a key past `same` with another anchor, once found
    bool haveOther = false;
    if (beyond(hint, same) && !beyond(hint, limit)) {
        if (sameAt(hint)) {
            same = hint;
        } else {
            other = hint;
            haveOther = true;
        }
    }
    if (!haveOther) {
        for (std::uint64_t step = 1;; step *= 2) {
            const std::uint64_t room = distance(same, limit);
            if (room == 0) {
                return same;
            }
            const std::uint64_t probe = move(same, std::min(step, room));
            if (!sameAt(probe)) {
                other = probe;
                break;
            }
            same = probe;
        }
    } else {
        // The hint lies past the change: gallop back toward `same`.
        for (std::uint64_t step = 1; distance(same, other) > step; step *= 2) {
            const std::uint64_t probe = back(other, step);
            if (sameAt(probe)) {
                same = probe;
                break;
            }
            other = probe;
        }
    }
    while (distance(same, other) > 1) {
        const std::uint64_t middle = move(same, distance(same, other) / 2);
        if (sameAt(middle)) {
            same = middle;
        } else {
            other = middle;
        }
    }
    return same;
}

// The remaining pixels along the road at which a coordinate's rounding moves
// on, as the inverse of CarAnchor's formula: only a hint for the search.
double HintDistance(const TrackScale& track, Extended remaining) {
    return static_cast<double>(track.TrackMetres - remaining / track.PixelsPerMetre);
}

} // namespace

AnchorSpan AnchorSpanAt(double distance, const TrackScale& track, const AlphaTrig& trig) {
    AnchorSpan span;
    if (!(std::fabs(distance) <= MaxSpanDistance)) {
        return span;
    }
    const PixelPoint anchor = CarAnchor(distance, track, trig);
    const auto sameAt = [&](std::uint64_t key) {
        return CarAnchor(FromOrderKey(key), track, trig) == anchor;
    };

    // Hints: where cos x R and sin x R, now rounded to rx and ry, next cross a
    // half, downhill (R falling) and uphill (R rising).
    const Extended rx = anchor.X - scene::LeftX + scene::AnchorBackX;
    const Extended ry = trig.Drop20 + scene::BaseY - scene::AnchorLiftY - anchor.Y;
    double downhill = distance;
    double uphill = distance;
    if (trig.Cos > 0 && trig.Sin > 0 && track.PixelsPerMetre > 0) {
        downhill = HintDistance(
            track, std::max((rx - Extended{0.5L}) / trig.Cos, (ry - Extended{0.5L}) / trig.Sin));
        uphill = HintDistance(
            track, std::min((rx + Extended{0.5L}) / trig.Cos, (ry + Extended{0.5L}) / trig.Sin));
    }
    const auto keyOrStart = [distance](double hint) {
        return std::fabs(hint) <= MaxSpanDistance ? OrderKey(hint) : OrderKey(distance);
    };

    const std::uint64_t start = OrderKey(distance);
    const std::uint64_t top = OrderKey(MaxSpanDistance);
    const std::uint64_t bottom = OrderKey(-MaxSpanDistance);
    const std::uint64_t last = LastKeyOfAnchor(start, top, true, keyOrStart(downhill), sameAt);
    const std::uint64_t first = LastKeyOfAnchor(start, bottom, false, keyOrStart(uphill), sameAt);
    span.Anchor = anchor;
    span.From = FromOrderKey(first);
    // At the limit the anchor may go on, so the span ends short of it.
    span.Below = last == top ? MaxSpanDistance : FromOrderKey(last + 1);
    return span;
}
