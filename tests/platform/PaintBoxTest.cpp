/*
 * Lays a paint box over a coloured form and a red sibling and checks what shows on screen and what
 * its backing image holds. Drawing goes to the canvas, is kept in the backing and reaches the
 * screen with a repaint; pixels never drawn on stay transparent and let the widgets beneath show.
 * The fixture builds and shows the form first, so each test starts with a visible box.
 */
#include "platform/PaintBox.h"

#include "platform/Application.h"
#include "tests/support/Pixels.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPalette>
#include <QRegion>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QColor kFormColour(60, 60, 60);
const QColor kSiblingColour(255, 0, 0);

// Qt fills a widget from its palette's Window colour only if autoFillBackground is on, hence both
// settings. The parent owns the result; with a null parent the caller does.
QWidget* SolidWidget(QWidget* parent, const QColor& color, const QRect& geometry) {
    auto* widget = new QWidget(parent);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    widget->setGeometry(geometry);
    return widget;
}

// Collects the paint events a widget receives.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    int count = 0;

protected:
    // Only notes the event and passes it on, so the watched widget still paints.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++count;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A form-coloured window with a red widget, and a paint box laid over both.
class PaintBoxOverSibling : public testing::Test {
protected:
    // Later children are stacked above earlier ones, so the box has to be created after the red
    // widget to cover it. The form owns both, and box is valid only as long as the form lives.
    void SetUp() override {
        form.reset(SolidWidget(nullptr, kFormColour, QRect(100, 100, 80, 50)));
        SolidWidget(form.get(), kSiblingColour, QRect(10, 10, 20, 20));
        box = new PaintBox(form.get());
        box->setGeometry(0, 0, 80, 50);
        form->show();
        Application::ProcessMessages();
    }

    QImage Screen() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<QWidget> form;
    PaintBox* box = nullptr;
};

} // namespace

TEST_F(PaintBoxOverSibling, CanvasTakesTheFormsBackgroundAndTheWidgetsFont) {
    QFont font = box->font();
    font.setPixelSize(17);
    box->setFont(font);
    Canvas& canvas = box->canvas();
    EXPECT_EQ(canvas.Brush.Color, kFormColour);
    EXPECT_EQ(canvas.Font.pixelSize(), 17);
    EXPECT_EQ(canvas.FontColor, clWindowText);
    EXPECT_EQ(box->backing().size(), QSize(80, 50));
    EXPECT_EQ(qAlpha(box->backing().pixel(0, 0)), 0) << "transparent before any drawing";
}

TEST_F(PaintBoxOverSibling, ShowsWhatLiesBeneathWhereNothingWasDrawn) {
    // The line at y = 40 runs below the red widget, which ends at y = 29, so (20,20) and (50,20)
    // are untouched pixels of the box.
    box->canvas().MoveTo(0, 40);
    box->canvas().LineTo(79, 40);
    const QImage screen = Screen();
    EXPECT_TRUE(Is(screen, 20, 20, kSiblingColour));
    EXPECT_TRUE(Is(screen, 50, 20, kFormColour));
    EXPECT_TRUE(Is(screen, 50, 40, clBlack));
}

TEST_F(PaintBoxOverSibling, DrawingIsRepaintedOnTheNextPump) {
    PaintRecorder recorder;
    box->installEventFilter(&recorder);
    box->canvas().Pen.Width = 3;
    box->canvas().MoveTo(5, 5);
    box->canvas().LineTo(60, 30);
    Application::ProcessMessages();
    EXPECT_TRUE(recorder.painted.contains(QRect(4, 4, 58, 28)));
}

TEST_F(PaintBoxOverSibling, KeepsItsDrawingThroughARepaintUntilRefresh) {
    box->canvas().Pen.Color = clBlue;
    box->canvas().MoveTo(0, 20);
    box->canvas().LineTo(79, 20);
    // repaint() paints at once, first the box alone and then the form beneath it; the line has to
    // survive both.
    box->repaint();
    form->repaint();
    EXPECT_TRUE(Is(Screen(), 20, 20, clBlue)) << "over the sibling";
    EXPECT_TRUE(Is(Screen(), 50, 20, clBlue));

    PaintRecorder recorder;
    box->installEventFilter(&recorder);
    box->Refresh();
    // Counted before Screen() is called, because grabbing the form sends paint events too. No
    // messages are pumped in between, so the one paint came from within Refresh.
    EXPECT_EQ(recorder.count, 1) << "Refresh repaints before it returns";
    const QImage screen = Screen();
    EXPECT_TRUE(Is(screen, 20, 20, kSiblingColour));
    EXPECT_TRUE(Is(screen, 50, 20, kFormColour));
    EXPECT_EQ(CountWhere(box->backing(), [](int, int, QRgb c) { return qAlpha(c) != 0; }), 0);
}

TEST_F(PaintBoxOverSibling, GrowingKeepsTheDrawing) {
    box->canvas().MoveTo(0, 0);
    box->canvas().LineTo(9, 0);
    // Larger than the form's 80 by 50: the backing follows the box and not its visible part. The
    // pen position is kept too, and (100,55), in the added area, starts transparent.
    box->resize(120, 60);
    EXPECT_EQ(box->canvas().PenPos(), QPoint(9, 0));
    EXPECT_EQ(box->backing().size(), QSize(120, 60));
    EXPECT_EQ(box->backing().pixel(5, 0), Rgb(clBlack));
    EXPECT_EQ(qAlpha(box->backing().pixel(100, 55)), 0);
}
