#include "platform/ScanlineFill.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Seed {
    int x;
    int y;
};

} // namespace

QRect ScanlineFill(QImage& image, QPoint seed, QRgb border, QRgb fill) {
    const int width = image.width();
    const int height = image.height();
    if (seed.x() < 0 || seed.y() < 0 || seed.x() >= width || seed.y() >= height) {
        return {};
    }
    // Tested against the image as it was, so a region that already has the
    // fill colour (in part or whole) is filled the same as any other.
    std::vector<std::uint8_t> done(static_cast<std::size_t>(width) * height, 0);
    auto row = [&](int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); };
    auto fillable = [&](const QRgb* line, const std::uint8_t* doneLine, int x) {
        return doneLine[x] == 0 && line[x] != border;
    };

    int left = width, right = -1, top = height, bottom = -1;
    std::vector<Seed> stack;
    stack.push_back({seed.x(), seed.y()});
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        QRgb* line = row(s.y);
        std::uint8_t* doneLine = done.data() + static_cast<std::size_t>(s.y) * width;
        if (!fillable(line, doneLine, s.x)) {
            continue;
        }
        int x0 = s.x;
        while (x0 > 0 && fillable(line, doneLine, x0 - 1)) {
            --x0;
        }
        int x1 = s.x;
        while (x1 + 1 < width && fillable(line, doneLine, x1 + 1)) {
            ++x1;
        }
        for (int x = x0; x <= x1; ++x) {
            line[x] = fill;
            doneLine[x] = 1;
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
            const std::uint8_t* nextDone = done.data() + static_cast<std::size_t>(y) * width;
            bool inRun = false;
            for (int x = x0; x <= x1; ++x) {
                if (fillable(next, nextDone, x)) {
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
