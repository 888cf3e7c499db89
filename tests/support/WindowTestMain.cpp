// Tests of the window run headless (unless QT_QPA_PLATFORM says otherwise,
// also when the test runner only lists the tests) in the program's own
// application object with the program's embedded face, so sizes and texts come
// out as in the program.
#include "assets/EmbeddedFonts.h"
#include "platform/Application.h"

#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application app(argc, argv);
    // Tests close windows ("ENDE", the close box) and go on with the next one.
    Application::setQuitOnLastWindowClosed(false);
    InstallEmbeddedFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
