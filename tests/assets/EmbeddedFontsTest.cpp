// The embedded face must be what the program's text is drawn in, whatever
// fonts the machine has (this suite also runs with no system fonts at all).

#include "assets/EmbeddedFonts.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace {

class EmbeddedFonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallEmbeddedFonts(); }
};

TEST_F(EmbeddedFonts, TravelInsideTheProgram) {
    EXPECT_TRUE(QFile::exists(":/fonts/DejaVuSansCondensed.ttf"));
    EXPECT_TRUE(QFile::exists(":/fonts/DejaVuSansCondensed-Bold.ttf"));
}

TEST_F(EmbeddedFonts, RegisterRegularAndBold) {
    ASSERT_TRUE(QFontDatabase::families().contains(EmbeddedSansFamily()));
    for (const bool bold : {false, true}) {
        QFont font(EmbeddedSansFamily());
        font.setPixelSize(13);
        font.setBold(bold);
        const QFontInfo resolved(font);
        EXPECT_EQ(resolved.family(), EmbeddedSansFamily());
        EXPECT_EQ(resolved.bold(), bold);
    }
}

TEST_F(EmbeddedFonts, MakeTheApplicationFont) {
    const QFont font = QApplication::font();
    EXPECT_EQ(font.family(), EmbeddedSansFamily());
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_FALSE(font.bold());
    EXPECT_EQ(font.hintingPreference(), QFont::PreferNoHinting);
    EXPECT_EQ(QFontInfo(font).family(), EmbeddedSansFamily());
}

struct Label {
    const char* text;
    int pixelSize;
    bool bold;
    int layoutWidth; // the width the window layout gives the label
};

class EmbeddedFontLabelTest : public EmbeddedFonts, public ::testing::WithParamInterface<Label> {};

// The face was chosen for labels that come out close to the widths the window
// layout was drawn for; a fallback face would miss them by more.
TEST_P(EmbeddedFontLabelTest, FitsTheLayoutWidth) {
    const Label& label = GetParam();
    QFont font = QApplication::font();
    font.setPixelSize(label.pixelSize);
    font.setBold(label.bold);
    const int width = QFontMetrics(font).horizontalAdvance(QString::fromUtf8(label.text));
    EXPECT_NEAR(width, label.layoutWidth, 7) << label.text;
}

INSTANTIATE_TEST_SUITE_P(
    EmbeddedFonts, EmbeddedFontLabelTest,
    ::testing::Values(Label{"Rollstrecke (km)", 13, true, 114},
                      Label{"Geschwindigkeit", 13, true, 114},
                      Label{"Querschnittsfläche", 13, true, 128},
                      Label{"Steigung (Prozent)", 13, true, 128}, Label{"cw-Wert", 13, true, 56},
                      Label{"Masse", 13, true, 47}, Label{"= 9,09°", 13, true, 46},
                      Label{"Simulationsgeschwindigkeit", 13, false, 165}),
    [](const auto& info) {
        // The label's letters and digits; a number alone is the angle read-out.
        std::string name;
        for (const char* c = info.param.text; *c != '\0'; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name += *c;
            }
        }
        return std::isdigit(static_cast<unsigned char>(name.front())) ? "Angle" + name : name;
    });

} // namespace
