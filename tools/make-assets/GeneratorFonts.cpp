/*
 * Registers four font files with Qt, then builds fonts that refer to them by family name.
 * LoadGeneratorFonts must therefore run before text is drawn with SansFont or SerifFont, or Qt may
 * substitute another face.
 */
#include "GeneratorFonts.h"

#include <QFontDatabase>
#include <stdexcept>
#include <string>

namespace {

// Family names as the font database lists the files below.
const QString kSansFamily = QStringLiteral("DejaVu Sans Condensed");
const QString kSerifFamily = QStringLiteral("Liberation Serif");

void Register(const char* path) {
    // addApplicationFont returns -1 on failure. Throwing here stops the run before any picture is
    // drawn in a substitute typeface.
    if (QFontDatabase::addApplicationFont(QString::fromUtf8(path)) < 0) {
        throw std::runtime_error(std::string("cannot load font file ") + path);
    }
}

QFont Unhinted(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

void LoadGeneratorFonts() {
    Register(DOWNHILL_SANS_REGULAR_TTF);
    Register(DOWNHILL_SANS_BOLD_TTF);
    Register(DOWNHILL_SERIF_REGULAR_TTF);
    Register(DOWNHILL_SERIF_ITALIC_TTF);
}

QFont SansFont(int pixelSize, bool bold) {
    QFont font(kSansFamily);
    font.setBold(bold);
    return Unhinted(font, pixelSize);
}

QFont SerifFont(int pixelSize, bool italic) {
    QFont font(kSerifFamily);
    font.setItalic(italic);
    return Unhinted(font, pixelSize);
}
