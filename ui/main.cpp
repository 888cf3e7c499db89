#include "assets/EmbeddedFonts.h"
#include "platform/Application.h"
#include "ui/CommandLine.h"
#include "ui/FittedWindow.h"
#include "ui/QtTranslations.h"
#include "ui/Unit1.h"

#include <QLocale>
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
    // The dialogs' and context menus' texts that come from Qt, in the user's
    // language (German where Qt has no translation for it).
    UseQtTranslationsFor(QLocale::system());

    // Closing the window only ends the event loop; the window itself lives on
    // until exec() has returned, since a run may still be going on inside a
    // handler when it is closed.
    const std::unique_ptr<TForm1> window(new TForm1);
    // Shown maximized, and activated: without a window manager (a bare X
    // server, say) a new window is not activated by itself, and the start-up
    // drawing waits for the first activation. On a screen too small for the
    // layout the window is shown scaled down to fit.
    const ScreenFit shown(*window, askedScale);
    return Application::exec();
}
