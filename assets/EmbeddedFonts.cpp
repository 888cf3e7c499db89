#include "assets/EmbeddedFonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QtGlobal>

namespace {

constexpr int kApplicationFontPixelSize = 11;

const char* const kEmbeddedFontFiles[] = {
    ":/fonts/DejaVuSansCondensed.ttf",
    ":/fonts/DejaVuSansCondensed-Bold.ttf",
};

// The face's bytes where the program carries them. Kept uncompressed in the
// executable (assets/CMakeLists.txt), they are taken in place: registered by
// file name, the face would be read into memory whole, once by the font
// database and again by the first text drawn in it.
QByteArray FaceBytes(const QString& file) {
    const QResource resource(file);
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        return resource.uncompressedData();
    }
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
}

} // namespace

QString EmbeddedSansFamily() {
    // The face's own family name is "DejaVu Sans" with a condensed width.
    // Where the font database also lists it by its full name (fontconfig
    // does), that name is taken: no other width of the family answers to it.
    // Other databases (Windows') know only the family name.
    const QString fullName = QStringLiteral("DejaVu Sans Condensed");
    return QFontDatabase::families().contains(fullName) ? fullName : QStringLiteral("DejaVu Sans");
}

void InstallEmbeddedFonts() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;

    for (const char* file : kEmbeddedFontFiles) {
        if (QFontDatabase::addApplicationFontFromData(FaceBytes(QString::fromLatin1(file))) < 0) {
            // The program still runs in a fallback face; only widths differ.
            qWarning("Embedded font %s could not be registered", file);
        }
    }

    QFont font(EmbeddedSansFamily());
    font.setPixelSize(kApplicationFontPixelSize);
    font.setWeight(QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);
}
