#include "assets/EmbeddedFonts.h"
#include "platform/Application.h"
#include "ui/AskedScaleFactor.h"
#include "ui/CommandLine.h"
#include "ui/FittedWindow.h"
#include "ui/QtTranslations.h"
#include "ui/Unit1.h"
#include "ui/WindowPlacement.h"

#include <memory>
#include <optional>

int main(int argc, char** argv) {
    if (const std::optional<int> status = AnswerInformationRequest(argc, argv)) {
        return *status;
    }
    // Qt's widgets cannot shrink below one screen pixel per logical pixel;
    // such a factor is applied by the program's own scaled window instead.
    const double askedScale = TakeScaleFactorBelowOne();
    Application app(argc, argv);
    InstallEmbeddedFonts();
    // The dialogs' and context menus' texts that come from Qt, in German like
    // the window's own.
    UseGermanQtTranslations();

    // Closing the window only ends the event loop; the window itself lives on
    // until exec() has returned, since a run may still be going on inside a
    // handler when it is closed.
    const std::unique_ptr<TForm1> window(new TForm1);
    // Shown maximized, and activated: without a window manager (a bare X
    // server, say) a new window is not activated by itself and would not
    // take the keys. On a screen too small for the layout, or at a scale
    // factor below 1, the window is shown scaled down instead.
    const ScreenFit shown(*window, askedScale);
    return RunUntilLastWindowCloses();
}
