// Reading a picture: plain pixels as written at build time, damaged ones
// refused, other formats through Qt.

#include "platform/PictureFile.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <string>

namespace {

// Builds 16 bytes: the first four of the tag, then width, height and a zero, each as 32 bits in
// little-endian order whatever the machine. The tag must have at least four characters.
QByteArray Header(const char* tag, quint32 width, quint32 height) {
    QByteArray bytes(tag, 4);
    for (const quint32 value : {width, height, 0U}) {
        char field[4];
        qToLittleEndian(value, field);
        bytes.append(field, 4);
    }
    return bytes;
}

// Three pixels in a row: red, green, blue (blue, green, red, 255 each).
QByteArray ThreePixels() {
    // The length 12 is given because the pixel bytes contain zeros, at which a plain C string
    // would end.
    return Header("DHPX", 3, 1) +
           QByteArray("\x00\x00\xff\xff\x00\xff\x00\xff\xff\x00\x00\xff", 12);
}

class PictureFile : public ::testing::Test {
protected:
    // The file is closed, and so flushed, when the QFile goes out of scope; the returned path can
    // be read straight away. It lasts as long as the fixture's temporary folder.
    QString Written(const QByteArray& bytes, const QString& name = "picture.pixels") {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(PictureFile, ReadsPlainPixelsAsAnOpaqueRgbPictureOfItsOwn) {
    const QImage picture = ReadPicture(Written(ThreePixels()));
    ASSERT_EQ(picture.size(), QSize(3, 1));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(picture.pixel(2, 0), qRgb(0, 0, 255));
}

struct Damage {
    // Becomes part of the test's name, so only letters, digits and underscores will do.
    const char* name;
    QByteArray bytes;
};

class DamagedPictureFile : public PictureFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPictureFile, GivesNoPicture) {
    EXPECT_TRUE(ReadPicture(Written(GetParam().bytes)).isNull());
}

// Each entry breaks one thing. The last two carry no pixels: 0 by 1 needs no bytes, so its length
// alone looks right, and 65536 times 65536 is 2^32, which wraps to 0 in 32 bits and would then
// seem to match the empty rest.
INSTANTIATE_TEST_SUITE_P(
    PictureFile, DamagedPictureFile,
    ::testing::Values(Damage{"Empty", {}}, Damage{"HeaderCutShort", ThreePixels().left(10)},
                      Damage{"OtherTag", Header("DHPY", 3, 1) + ThreePixels().mid(16)},
                      Damage{"PixelsCutShort", ThreePixels().chopped(1)},
                      Damage{"PixelsToSpare", ThreePixels() + QByteArray(4, '\xff')},
                      Damage{"NoWidth", Header("DHPX", 0, 1)},
                      Damage{"SidesBeyondAnyScreen", Header("DHPX", 65536, 65536)}),
    [](const auto& info) { return std::string(info.param.name); });

// PNG loses nothing, so the colour can be compared exactly.
TEST_F(PictureFile, ReadsOtherFormatsAsQtDoesAndNothingFromAMissingFile) {
    QImage png(2, 2, QImage::Format_RGB32);
    png.fill(qRgb(10, 20, 30));
    const QString path = folder_.filePath("picture.png");
    ASSERT_TRUE(png.save(path));
    EXPECT_EQ(ReadPicture(path).pixel(1, 1), qRgb(10, 20, 30));
    EXPECT_TRUE(ReadPicture(folder_.filePath("missing.pixels")).isNull());
    EXPECT_TRUE(ReadPicture(folder_.filePath("missing.png")).isNull());
}

} // namespace
