// Saves a picture of the window as it looks right after start, drawn without a
// display: downhill-window-screenshot OUTPUT.png
//
// Run it on the offscreen platform with a screen large enough for the
// maximised window, e.g. with tests/ui/screenshot-screen.json:
//   QT_QPA_PLATFORM=offscreen:configfile=tests/ui/screenshot-screen.json
//   build/bin/downhill-window-screenshot docs/screenshot.png
#include "assets/EmbeddedFonts.h"
#include "platform/Application.h"
#include "ui/Unit1.h"

#include <QTest>
#include <cstdio>

int main(int argc, char** argv) {
    Application app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    InstallEmbeddedFonts();

    TForm1 window;
    window.showMaximized();
    window.activateWindow(); // as the program does
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "the window was not activated\n");
        return 1;
    }
    // Let the window settle (the start-up drawing is done before it shows).
    QTest::qWait(500);

    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
