// Every platform test runs inside our application object, as the program does.
#include "platform/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // ctest sets this for the runs; test discovery at build time needs it too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}
