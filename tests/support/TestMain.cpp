// The main of every test program that needs Qt. Tests run headless (unless
// QT_QPA_PLATFORM says otherwise, also when the test runner only lists the
// tests) inside the program's own application object, as the program does.
// Tests close windows ("ENDE", the close box) and go on with the next one.
//
// The window's tests (DOWNHILL_TEST_EMBEDDED_FONTS) draw in the program's
// embedded face, so sizes and texts come out as in the program; the font
// tests of the assets install it themselves, and the platform's tests draw in
// whatever face Qt picks.
#include "platform/Application.h"

#ifdef DOWNHILL_TEST_EMBEDDED_FONTS
#include "assets/EmbeddedFonts.h"
#endif

#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application app(argc, argv);
    Application::setQuitOnLastWindowClosed(false);
#ifdef DOWNHILL_TEST_EMBEDDED_FONTS
    InstallEmbeddedFonts();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
