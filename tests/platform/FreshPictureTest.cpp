// New pictures, small and the size of the scene: each is its own, as large as
// asked, and a copy changed later leaves the original alone.

#include "platform/FreshPicture.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(FreshPicture, IsAPictureOfItsOwnAtEverySize) {
    for (const QSize size : {QSize(3, 2), QSize(1010, 305), QSize(675, 425)}) {
        for (const auto format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            QImage picture = FreshPicture(size, format);
            ASSERT_EQ(picture.size(), size);
            ASSERT_EQ(picture.format(), format);
            picture.fill(qRgb(1, 2, 3));
            QImage copy = picture;
            copy.setPixel(size.width() - 1, size.height() - 1, qRgb(9, 9, 9));
            EXPECT_EQ(picture.pixel(size.width() - 1, size.height() - 1), qRgb(1, 2, 3));
            EXPECT_EQ(copy.pixel(0, 0), qRgb(1, 2, 3));
            const QImage other = FreshPicture(size, format);
            EXPECT_NE(other.constBits(), picture.constBits());
        }
    }
}
