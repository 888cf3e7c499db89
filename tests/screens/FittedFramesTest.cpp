// The scaled-down window keeps every edge of the thin white frame around the
// air-drag block: a one-pixel line shrunk below one screen pixel becomes
// lighter, it does not vanish (at 89 %, a 1366 x 768 screen with a 48-pixel
// panel, its right edge used to).

#include "tests/support/ActiveWindow.h"
#include "ui/FittedWindow.h"

#include <QGraphicsView>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

int Difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Along the middle half of one edge of `frame` (given in screen pixels), the
// strongest contrast with `background` across the band the edge maps to,
// taken at its weakest point: 0 where the edge has a gap.
int WeakestEdgeContrast(const QImage& screen, const QRectF& edge, QRgb background) {
    const bool vertical = edge.height() > edge.width();
    const QRect band = edge.toAlignedRect();
    int weakest = 255;
    const int from = vertical ? band.top() + band.height() / 4 : band.left() + band.width() / 4;
    const int to = vertical ? band.bottom() - band.height() / 4 : band.right() - band.width() / 4;
    for (int along = from; along <= to; ++along) {
        int strongest = 0;
        const int acrossFrom = vertical ? band.left() : band.top();
        const int acrossTo = vertical ? band.right() : band.bottom();
        for (int across = acrossFrom; across <= acrossTo; ++across) {
            const QPoint p = vertical ? QPoint(across, along) : QPoint(along, across);
            strongest = std::max(strongest, Difference(screen.pixel(p), background));
        }
        weakest = std::min(weakest, strongest);
    }
    return weakest;
}

TEST_F(ActiveWindow, FittedWindowKeepsEveryEdgeOfTheAirDragFrame) {
    if (window->devicePixelRatioF() != 1.0) {
        GTEST_SKIP() << "runs at Qt's scale factor 1";
    }
    const QRect logical(window->Shape1->mapTo(window.get(), QPoint(0, 0)), window->Shape1->size());
    for (const double scale : {0.75, 0.8, 0.85, 0.89, 0.892, 0.9, 0.93, 0.954}) {
        SCOPED_TRACE(scale);
        FittedWindow fitted(*window, scale);
        fitted.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fitted));
        QCoreApplication::processEvents();
        ASSERT_DOUBLE_EQ(fitted.Scale(), scale);
        const QImage screen = fitted.screen()
                                  ->grabWindow(fitted.winId())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const QRectF frame(logical.x() * scale, logical.y() * scale, logical.width() * scale,
                           logical.height() * scale);
        const QRgb inside = screen.pixel(frame.center().toPoint());
        const double line = scale; // one logical pixel
        const struct {
            const char* name;
            QRectF edge;
        } edges[] = {
            {"left", QRectF(frame.left(), frame.top(), line, frame.height())},
            {"right", QRectF(frame.right() - line, frame.top(), line, frame.height())},
            {"top", QRectF(frame.left(), frame.top(), frame.width(), line)},
            {"bottom", QRectF(frame.left(), frame.bottom() - line, frame.width(), line)},
        };
        for (const auto& e : edges) {
            // White over the panel's grey: even spread over two screen pixels
            // the line stands out clearly.
            EXPECT_GE(WeakestEdgeContrast(screen, e.edge, inside), 48) << e.name << " edge";
        }
        fitted.close();
        window->show();
    }
}

} // namespace
