/*
 * Checks a widget that holds a drawable picture and one that draws a frame, both by reading pixels
 * back from grabbed widgets. For the holder, the picture goes in through the property or
 * setImage(), is drawn on through its canvas, and must come out changed both in the property and
 * on screen. Both widgets must also let mouse events through.
 */
#include "platform/ImageHolder.h"
#include "platform/Shape.h"
#include "tests/support/Pixels.h"

#include <QPixmap>
#include <gtest/gtest.h>

TEST(ImageHolder, HoldsThePictureSetThroughItsPropertyAndShowsDrawingOnIt) {
    ImageHolder holder;
    holder.resize(30, 20);
    // A 24-bit format on purpose: the holder is expected to keep the picture as RGB32 whatever
    // came in.
    QImage picture(20, 10, QImage::Format_RGB888);
    picture.fill(clSilver);
    // The form description sets the picture by property name.
    ASSERT_TRUE(holder.setProperty("picture", QPixmap::fromImage(picture)));
    EXPECT_EQ(holder.Picture().Width(), 20);
    EXPECT_EQ(holder.Picture().Height(), 10);
    EXPECT_EQ(holder.Picture().image().format(), QImage::Format_RGB32);

    holder.Picture().canvas().MoveTo(0, 0);
    holder.Picture().canvas().LineTo(19, 0);
    const QImage held = holder.property("picture").value<QPixmap>().toImage();
    EXPECT_TRUE(Is(held, 5, 0, clBlack));
    EXPECT_TRUE(Is(held, 5, 5, clSilver));

    // The holder is 30 by 20 and the picture 20 by 10. Pixel (19,9) is the picture's last one, so
    // silver there and the line at y = 0 fit a picture drawn at its own size from the corner.
    const QImage shown = holder.grab().toImage();
    EXPECT_TRUE(Is(shown, 5, 0, clBlack)) << "unscaled at the top-left corner";
    EXPECT_TRUE(Is(shown, 19, 9, clSilver));
    EXPECT_TRUE(holder.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(Shape, DrawsAOnePixelFrameAndLeavesTheInsideClear) {
    QWidget parent;
    parent.resize(40, 40);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, clWhite);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    auto* shape = new Shape(&parent);
    shape->setGeometry(5, 6, 21, 10);
    EXPECT_EQ(shape->penColor(), clBlack);
    shape->setPenColor(clBlue);

    const QImage screen = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The bounds equal the geometry, so the frame lies inside the widget's edge. Its pixels are
    // two rows of 21 and two sides of 8 without the corners, 58 in all; a thicker frame would give
    // more.
    EXPECT_EQ(BoundsWhere(screen, [](QRgb c) { return c == Rgb(clBlue); }), QRect(5, 6, 21, 10));
    EXPECT_EQ(CountWhere(screen, [](int, int, QRgb c) { return c == Rgb(clBlue); }),
              2 * 21 + 2 * 8);
    EXPECT_TRUE(Is(screen, 15, 10, clWhite));
    EXPECT_TRUE(shape->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// A picture carried in read-only memory (the executable's, here a constant
// buffer) gets pixels of its own before it is drawn on: the same picture, its
// source left alone.
TEST(ImageHolder, PictureTakesPixelsOfItsOwnAndLeavesItsSourceAlone) {
    // Row by row, three pixels wide: the differing one is at (1,1), so a copy with mixed-up rows
    // or columns would not compare equal.
    static const QRgb carried[] = {0xffc0c0c0, 0xffc0c0c0, 0xffc0c0c0,
                                   0xffc0c0c0, 0xff0000ff, 0xffc0c0c0};
    // QImage wraps this buffer without copying it, so the buffer must outlive the image; being
    // static, it does.
    const QImage source(reinterpret_cast<const uchar*>(carried), 3, 2, 3 * sizeof(QRgb),
                        QImage::Format_RGB32);
    ImageHolder holder;
    holder.Picture().setImage(source);
    // Still sharing the source's memory at this point; without that, the change of address checked
    // below would prove nothing.
    ASSERT_EQ(holder.Picture().image().constBits(), source.constBits());

    holder.Picture().OwnPixels();
    EXPECT_NE(holder.Picture().image().constBits(), source.constBits());
    EXPECT_EQ(holder.Picture().image(), source);
    EXPECT_EQ(holder.Picture().image().format(), QImage::Format_RGB32);

    holder.Picture().canvas().MoveTo(0, 0);
    holder.Picture().canvas().LineTo(2, 0);
    EXPECT_TRUE(Is(holder.Picture().image(), 1, 0, clBlack));
    // Entry 1 is pixel (1,0), just painted black in the holder's picture.
    EXPECT_EQ(carried[1], 0xffc0c0c0U);
}
