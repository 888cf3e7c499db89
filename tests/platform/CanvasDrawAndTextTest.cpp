#include "SizedBitmap.h"
#include "platform/PaintBox.h"
#include "tests/support/Pixels.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

void FillWith(Bitmap& bitmap, const QColor& color) {
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    image.fill(color);
    bitmap.setImage(image);
}

} // namespace

TEST(CanvasDraw, ReplacesTheDestinationPixelsAndIsClipped) {
    SizedBitmap target(20, 20);
    FillWith(target, clSilver);
    SizedBitmap source(8, 6);
    FillWith(source, clBlue);
    source.canvas().MoveTo(0, 0);
    source.canvas().LineTo(7, 0);

    target.canvas().Draw(15, -2, source.canvas());
    const QImage& image = target.image();
    EXPECT_EQ(BoundsWhere(image, [](QRgb c) { return c != Rgb(clSilver); }), QRect(15, 0, 5, 4));
    EXPECT_TRUE(Is(image, 15, 0, clBlue)) << "the source's top row lies above the picture";
    EXPECT_EQ(target.Width(), 20);

    // A whole-picture copy makes the destination equal to the source.
    SizedBitmap copy(20, 20);
    copy.canvas().Draw(0, 0, target.canvas());
    EXPECT_EQ(copy.image(), target.image());
}

TEST(CanvasDraw, OntoAPaintBoxCoversItOpaquely) {
    PaintBox box;
    box.resize(10, 10);
    SizedBitmap frame(10, 10);
    frame.canvas().MoveTo(0, 5);
    frame.canvas().LineTo(9, 5);
    box.canvas().Draw(0, 0, frame.canvas());
    EXPECT_EQ(box.backing().pixel(0, 0), Rgb(clWhite));
    EXPECT_EQ(box.backing().pixel(4, 5), Rgb(clBlack));
}

// Repeated whole-picture copies skip rows that nothing touched since the last
// copy; every way of changing either picture must still reach the copy, and
// only the pixels that differ are reported as changed.
TEST(CanvasDraw, RepeatedCopiesFollowEveryChangeOfEitherPicture) {
    SizedBitmap frame(40, 30);
    SizedBitmap slope(40, 30);
    FillWith(slope, clSilver);
    QRect reported;
    frame.SetChangeListener([&](const QRect& changed) { reported = changed; });

    frame.canvas().Draw(0, 0, slope.canvas());
    EXPECT_EQ(frame.image(), slope.image());
    EXPECT_EQ(reported, QRect(0, 0, 40, 30));

    // Drawn on the destination (a car): the next copy takes it out again,
    // reporting just the car's pixels.
    frame.canvas().Pen.Color = clBlue;
    frame.canvas().MoveTo(10, 12);
    frame.canvas().LineTo(14, 12);
    reported = {};
    frame.canvas().Draw(0, 0, slope.canvas());
    EXPECT_EQ(frame.image(), slope.image());
    EXPECT_EQ(reported, QRect(10, 12, 5, 1));

    // Nothing changed on either side: nothing to copy, nothing reported.
    reported = {};
    frame.canvas().Draw(0, 0, slope.canvas());
    EXPECT_TRUE(reported.isNull());

    // Drawn on the source, and the source replaced as a whole.
    slope.canvas().Pen.Color = clBlack;
    slope.canvas().MoveTo(0, 29);
    slope.canvas().LineTo(39, 29);
    frame.canvas().Draw(0, 0, slope.canvas());
    EXPECT_EQ(frame.image(), slope.image());
    FillWith(slope, clWhite);
    frame.canvas().Draw(0, 0, slope.canvas());
    EXPECT_EQ(frame.image(), slope.image());

    // The destination replaced, and a paint box cleared by Refresh.
    FillWith(frame, clBlue);
    frame.canvas().Draw(0, 0, slope.canvas());
    EXPECT_EQ(frame.image(), slope.image());
    PaintBox box;
    box.resize(40, 30);
    box.canvas().Draw(0, 0, slope.canvas());
    box.Refresh();
    box.canvas().Draw(0, 0, slope.canvas());
    EXPECT_EQ(box.backing().convertToFormat(QImage::Format_RGB32), slope.image());
}

TEST(CanvasTextOut, FillsTheTextCellAndLeavesThePenAfterTheText) {
    SizedBitmap bitmap(120, 30);
    Canvas& canvas = bitmap.canvas();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    canvas.Font = font;
    canvas.Brush.Color = clSilver;
    canvas.FontColor = clBlue;
    const QString text = QStringLiteral("125,5");

    canvas.TextOut(10, 7, text);
    const int width = canvas.TextWidth(text);
    const int height = canvas.TextHeight(text);
    ASSERT_GT(width, 10);
    ASSERT_GT(height, 10);
    EXPECT_EQ(canvas.PenPos(), QPoint(10 + width, 7));

    const QImage& image = bitmap.image();
    const QRect cell(10, 7, width, height);
    EXPECT_EQ(BoundsWhere(image, [](QRgb c) { return c != Rgb(clWhite); }), cell);
    EXPECT_GT(CountWhere(image, [](int, int, QRgb c) { return c == Rgb(clBlue); }), 10);
    EXPECT_EQ(CountWhere(image,
                         [](int, int, QRgb c) {
                             return c != Rgb(clWhite) && c != Rgb(clBlue) && c != Rgb(clSilver);
                         }),
              0)
        << "the glyphs are not antialiased";

    // A following line starts where the text ended.
    canvas.LineTo(10 + width, 25);
    EXPECT_TRUE(Is(image, 10 + width, 25, clBlack));
}
