// On Linux a new picture the size of the scene or larger starts on a huge
// page's boundary, where the kernel can back it with one huge page instead of
// hundreds of small ones, and all of it can be drawn on.

#include "platform/FreshPicture.h"

#include <QImage>
#include <cstdint>
#include <gtest/gtest.h>

TEST(FreshPicture, OfTheSceneStartsOnAHugePageBoundary) {
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    for (const QSize size : {QSize(1010, 305), QSize(675, 425), QSize(1053, 1326)}) {
        QImage picture = FreshPicture(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(qRgb(1, 2, 3));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(picture.constBits()) % HugePage, 0U)
            << size.width() << " x " << size.height();
        EXPECT_EQ(picture.pixel(size.width() - 1, size.height() - 1), qRgb(1, 2, 3));
    }
}
