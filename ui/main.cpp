#include "assets/EmbeddedFonts.h"
#include "platform/Application.h"
#include "ui/CommandLine.h"
#include "ui/Unit1.h"

#include <memory>
#include <optional>

int main(int argc, char** argv) {
    if (const std::optional<int> status = AnswerInformationRequest(argc, argv)) {
        return *status;
    }
    Application app(argc, argv);
    InstallEmbeddedFonts();

    // Closing the window only ends the event loop; the window itself lives on
    // until exec() has returned, since a run may still be going on inside a
    // handler when it is closed.
    const std::unique_ptr<TForm1> window(new TForm1);
    window->showMaximized();
    // Without a window manager (a bare X server, say) a new window is not
    // activated by itself, and the start-up drawing waits for the first
    // activation; asking for it costs nothing where a window manager does it.
    window->activateWindow();
    return Application::exec();
}
