// The pictures on the screen from the start are carried as plain pixels,
// written at build time from the committed PNG files: the same pixels, shown
// from the executable's own bytes.

#include "platform/PictureFile.h"

#include <QImage>
#include <QResource>
#include <QString>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

class CarriedPictureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CarriedPictureTest, HoldsThePixelsOfItsPngFile) {
    const QImage png = QImage(QStringLiteral(DOWNHILL_ASSETS_DIR "/%1.png").arg(GetParam()))
                           .convertToFormat(QImage::Format_RGB32);
    const QImage carried = ReadPicture(QStringLiteral(":/assets/%1.pixels").arg(GetParam()));
    ASSERT_FALSE(png.isNull());
    ASSERT_EQ(carried.size(), png.size());
    ASSERT_EQ(carried.format(), QImage::Format_RGB32);
    // Byte for byte, so a pixel without its opaque alpha byte (0xffRRGGBB)
    // is caught too.
    for (int row = 0; row < png.height(); ++row) {
        ASSERT_EQ(std::memcmp(carried.constScanLine(row), png.constScanLine(row),
                              std::size_t(png.width()) * 4),
                  0)
            << "row " << row;
    }
}

TEST_P(CarriedPictureTest, IsShownFromTheExecutableWithoutACopy) {
    const QString file = QStringLiteral(":/assets/%1.pixels").arg(GetParam());
    const QResource resource(file);
    ASSERT_TRUE(resource.isValid());
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    EXPECT_EQ(ReadPicture(file).constBits(), resource.data() + 16);
}

INSTANTIATE_TEST_SUITE_P(CarriedPictures, CarriedPictureTest,
                         ::testing::Values("scene_blank", "chart_background"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
