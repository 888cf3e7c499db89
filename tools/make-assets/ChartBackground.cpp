#include "ChartBackground.h"

#include "GeneratorFonts.h"
#include "InkText.h"

#include <QPainter>
#include <QTransform>
#include <array>

namespace {

constexpr int kWidth = 690;
constexpr int kHeight = 444;

const QColor kGridColor(192, 192, 192);

// Speed axis: 2 px wide, running on 8 px below the time axis.
constexpr int kSpeedAxisLeft = 52;
constexpr int kSpeedAxisTop = 2;
constexpr int kSpeedAxisBottom = 405;
// Time axis: 2 px high, starting 8 px left of the speed axis.
constexpr int kTimeAxisTop = 396;
constexpr int kTimeAxisLeft = 44;

// One vertical line per time number, 62 px apart but for one gap of 63 and
// one of 61; the run-time numbers are placed against these.
constexpr std::array<int, 10> kVerticalGridX = {116, 178, 241, 302, 364, 426, 488, 550, 612, 674};
constexpr int kVerticalGridTop = 1;
constexpr int kVerticalGridBottom = 395; // just above the time axis
// One horizontal line per speed number, 69 to 71 px apart.
constexpr std::array<int, 5> kHorizontalGridY = {47, 117, 186, 257, 326};
constexpr int kHorizontalGridLeft = 54; // just right of the speed axis

constexpr int kTickLength = 7;
constexpr int kTimeTickTop = 398;  // below the time axis
constexpr int kSpeedTickLeft = 45; // left of the speed axis

// Title boxes; the titles sit centred in them with capitals 11 px high.
const QRect kSpeedTitleBox(QPoint(5, 128), QPoint(18, 280));
const QRect kTimeTitleBox(QPoint(374, 424), QPoint(417, 437));
// 14 px gives the capitals their 11 rows; a tenth of a pixel less between
// letters lets "Zeit (s)" fill its 44 columns without spilling over.
constexpr int kTitlePixelSize = 14;
constexpr double kTitleLetterSpacing = -0.1;

void DrawGrid(QImage& image) {
    QPainter painter(&image);
    for (int x : kVerticalGridX) {
        painter.fillRect(QRect(QPoint(x, kVerticalGridTop), QPoint(x, kVerticalGridBottom)),
                         kGridColor);
    }
    for (int y : kHorizontalGridY) {
        painter.fillRect(QRect(QPoint(kHorizontalGridLeft, y), QPoint(kWidth - 1, y)), kGridColor);
    }
}

void DrawAxesAndTicks(QImage& image) {
    QPainter painter(&image);
    painter.fillRect(
        QRect(QPoint(kSpeedAxisLeft, kSpeedAxisTop), QPoint(kSpeedAxisLeft + 1, kSpeedAxisBottom)),
        Qt::black);
    painter.fillRect(
        QRect(QPoint(kTimeAxisLeft, kTimeAxisTop), QPoint(kWidth - 1, kTimeAxisTop + 1)),
        Qt::black);
    for (int x : kVerticalGridX) {
        painter.fillRect(QRect(x, kTimeTickTop, 1, kTickLength), Qt::black);
    }
    for (int y : kHorizontalGridY) {
        painter.fillRect(QRect(kSpeedTickLeft, y, kTickLength, 1), Qt::black);
    }
}

void DrawTitles(QImage& image) {
    QFont font = SansFont(kTitlePixelSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kTitleLetterSpacing);
    // Turned a quarter turn anticlockwise so it reads from bottom to top.
    const QImage speedTitle = RenderInk(QStringLiteral("Geschwindigkeit (km/h)"), font)
                                  .transformed(QTransform().rotate(-90));
    PlaceInkCentred(image, speedTitle, kSpeedTitleBox);
    PlaceInkCentred(image, RenderInk(QStringLiteral("Zeit (s)"), font), kTimeTitleBox);
}

} // namespace

QImage DrawChartBackground() {
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    image.fill(Qt::white);
    DrawGrid(image);
    DrawAxesAndTicks(image);
    DrawTitles(image);
    return image;
}
