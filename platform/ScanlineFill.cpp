#include "platform/ScanlineFill.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Seed {
    int x;
    int y;
};

// Which pixels the fill has set.
class DoneMap {
public:
    DoneMap(int width, int height)
        : width_(static_cast<std::size_t>(width)),
          bits_((width_ * static_cast<std::size_t>(height) + 63) / 64, 0) {}

    bool Has(int x, int y) const {
        const std::size_t at = Index(x, y);
        return ((bits_[at / 64] >> (at % 64)) & 1U) != 0;
    }
    void Set(int x, int y) {
        const std::size_t at = Index(x, y);
        bits_[at / 64] |= std::uint64_t(1) << (at % 64);
    }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x);
    }

    std::size_t width_;
    std::vector<std::uint64_t> bits_;
};

} // namespace

QRect ScanlineFill(QImage& image, QPoint seed, QRgb border, QRgb fill) {
    const int width = image.width();
    const int height = image.height();
    if (seed.x() < 0 || seed.y() < 0 || seed.x() >= width || seed.y() >= height) {
        return {};
    }
    // Tested against the image as it was, so a region that already has the
    // fill colour (in part or whole) is filled the same as any other. One bit
    // a pixel: for the scene, 39 KB the memory allocator mostly has at hand,
    // where a byte a pixel (308 KB) came as fresh pages, each faulted in.
    DoneMap done(width, height);
    auto row = [&](int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); };
    auto fillable = [&](const QRgb* line, int y, int x) {
        return !done.Has(x, y) && line[x] != border;
    };

    int left = width, right = -1, top = height, bottom = -1;
    std::vector<Seed> stack;
    stack.push_back({seed.x(), seed.y()});
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        QRgb* line = row(s.y);
        if (!fillable(line, s.y, s.x)) {
            continue;
        }
        int x0 = s.x;
        while (x0 > 0 && fillable(line, s.y, x0 - 1)) {
            --x0;
        }
        int x1 = s.x;
        while (x1 + 1 < width && fillable(line, s.y, x1 + 1)) {
            ++x1;
        }
        for (int x = x0; x <= x1; ++x) {
            line[x] = fill;
            done.Set(x, s.y);
        }
        left = std::min(left, x0);
        right = std::max(right, x1);
        top = std::min(top, s.y);
        bottom = std::max(bottom, s.y);

        // One seed for each run of fillable pixels next to the span, above
        // and below.
        for (const int y : {s.y - 1, s.y + 1}) {
            if (y < 0 || y >= height) {
                continue;
            }
            const QRgb* next = row(y);
            bool inRun = false;
            for (int x = x0; x <= x1; ++x) {
                if (fillable(next, y, x)) {
                    if (!inRun) {
                        stack.push_back({x, y});
                        inRun = true;
                    }
                } else {
                    inRun = false;
                }
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
