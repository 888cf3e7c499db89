// Saves a picture of the window as it looks right after start, drawn without a
// display: downhill-window-screenshot OUTPUT.png
//
// With --forces first, the picture is taken at the end of a run with air drag
// and rolling friction (30 %, 3000 kg, cw 2.0, 7.5 m²) with the forces shown,
// docs/forces.png, with a decimal comma.
//
// Run it on the offscreen platform with a screen large enough for the
// maximised window, e.g. with tests/ui/screenshot-screen.json:
//   QT_QPA_PLATFORM=offscreen:configfile=tests/ui/screenshot-screen.json
//   build/bin/downhill-window-screenshot docs/screenshot.png
#include "assets/EmbeddedFonts.h"
#include "platform/Application.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QLocale>
#include <QTest>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    Application app(argc, argv);
    const bool forces = argc == 3 && std::strcmp(argv[1], "--forces") == 0;
    if (argc != 2 && !forces) {
        std::fprintf(stderr, "usage: %s [--forces] OUTPUT.png\n", argv[0]);
        return 2;
    }
    const char* output = argv[argc - 1];
    if (forces) {
        // The numbers as a German class reads them, whatever the machine's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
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

    if (forces) {
        window.ScrollBar1->setValue(30);
        window.CheckBox1->click();
        window.CheckBox2->click();
        window.ScrollBar4->setValue(300);
        window.ScrollBar2->setValue(20);
        window.ScrollBar3->setValue(75);
        window.findChild<QAction*>("ShowForces")->trigger();
        window.Button1->click();
        QTest::qWait(200);
    }
    if (!window.grab().save(QString::fromLocal8Bit(output))) {
        std::fprintf(stderr, "could not write %s\n", output);
        return 1;
    }
    return 0;
}
