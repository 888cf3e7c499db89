// The window tests run headless in the program's own application object with
// the program's embedded face, so sizes and texts come out as in the program.
#include "assets/EmbeddedFonts.h"
#include "platform/Application.h"

#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Headless unless told otherwise, also when the test runner lists the tests.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application app(argc, argv);
    InstallEmbeddedFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
