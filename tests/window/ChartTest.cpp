// The speed-time chart: its numbers, its trace, and the scale arrows.

#include "chart/ChartDrawing.h"
#include "tests/support/ActiveWindow.h"
#include "tests/support/Pixels.h"

namespace {

const QColor Blue(0, 0, 255);
const QColor Black(0, 0, 0);

class Chart : public ActiveWindow {
protected:
    const QImage& Backing() const { return ChartPixels(); }
    Canvas& ChartCanvas() const { return window->PaintBox2->canvas(); }

    // The text as the chart's canvas writes it, alone on a transparent image
    // of the paint box's format.
    QImage Rendered(const QString& text) const {
        QImage image(ChartCanvas().TextWidth(text), ChartCanvas().TextHeight(text),
                     Backing().format());
        image.fill(Qt::transparent);
        Canvas canvas(image);
        canvas.Font = ChartCanvas().Font;
        canvas.FontColor = ChartCanvas().FontColor;
        canvas.Brush.Color = QColor(255, 255, 255);
        canvas.TextOut(0, 0, text);
        return image;
    }

    void ExpectNumberAt(int number, QPoint corner) const {
        const QString text = QString::number(number);
        const QImage expected = Rendered(text);
        EXPECT_EQ(Backing().copy(QRect(corner, expected.size())), expected)
            << "number " << number << " at " << corner.x() << "," << corner.y();
        // Nothing of the paint box's own left of the cell: the picture shows there.
        EXPECT_EQ(qAlpha(Backing().pixel(corner.x() - 1, corner.y() + 5)), 0);
    }
};

TEST_F(Chart, NumbersInTheirCellsForSeveralScaleFactors) {
    struct Scales {
        int time;
        int speed;
    };
    for (const Scales scales : {Scales{2, 2}, Scales{1, 1}, Scales{6, 5}, Scales{4, 3}}) {
        SimulationState.TimeScale = scales.time;
        SimulationState.SpeedScale = scales.speed;
        DrawChartAxes();
        for (int i = 1; i <= 10; ++i) {
            ExpectNumberAt(i * 3 * scales.time, {62 * i + 32, 406});
        }
        for (int j = 1; j <= 5; ++j) {
            ExpectNumberAt(j * 25 * scales.speed, {9, 391 - 70 * j});
        }
        const QString top = QString::number(5 * 25 * scales.speed);
        EXPECT_EQ(ChartCanvas().PenPos(), QPoint(9 + ChartCanvas().TextWidth(top), 41));
        EXPECT_EQ(ChartCanvas().Pen.Color, Black);
    }
}

TEST_F(Chart, TraceFromTheCornerThroughItsPoints) {
    BeginSpeedTrace();
    EXPECT_EQ(ChartCanvas().Pen.Color, Blue);
    EXPECT_EQ(ChartCanvas().PenPos(), QPoint(37, 398));
    // At factors 2: 6 s and 50 km/h land on the first grid crossing, 12 s and
    // 100 km/h on the second.
    SimulationState.Elapsed = 6;
    SimulationState.Speed = 50 / 3.6;
    PlotSpeedPoint();
    SimulationState.Elapsed = 12;
    SimulationState.Speed = 100 / 3.6;
    PlotSpeedPoint();
    const QImage& b = Backing();
    for (const QPoint p : {QPoint(37, 398), QPoint(68, 362), QPoint(99, 327), QPoint(162, 257)}) {
        EXPECT_EQ(b.pixelColor(p).rgba(), Blue.rgba()) << p.x() << "," << p.y();
    }
    EXPECT_EQ(ChartCanvas().PenPos(), QPoint(162, 257));
    // Erasing drops every trace.
    DrawChartAxes();
    EXPECT_EQ(CountColor(Backing(), Backing().rect(), Blue), 0);
}

TEST_F(Chart, ArrowsChangeTheScaleOnlyInsideTheirRange) {
    BeginSpeedTrace();
    SimulationState.Elapsed = 12;
    SimulationState.Speed = 30;
    PlotSpeedPoint();
    const QImage withTrace = Backing().copy();

    // At the ends of their ranges the arrows change nothing: the trace stays.
    window->UpDown1->setPosition(6);
    window->UpDown2->setPosition(1);
    Arrow(window->UpDown1, Qt::RightArrow)->click();
    Arrow(window->UpDown2, Qt::DownArrow)->click();
    EXPECT_EQ(Backing(), withTrace);
    EXPECT_EQ(SimulationState.TimeScale, 2);
    EXPECT_EQ(SimulationState.SpeedScale, 2);

    // Inside them a click sets the factor and erases the chart.
    Arrow(window->UpDown1, Qt::LeftArrow)->click();
    EXPECT_EQ(SimulationState.TimeScale, 5);
    EXPECT_EQ(CountColor(Backing(), Backing().rect(), Blue), 0);
    ExpectNumberAt(150, {62 * 10 + 32, 406});
    Arrow(window->UpDown2, Qt::UpArrow)->click();
    EXPECT_EQ(SimulationState.SpeedScale, 2);
    ExpectNumberAt(250, {9, 41});
}

} // namespace
