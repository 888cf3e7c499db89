#include "ui/WindowRuns.h"

#include "platform/PresentationPacer.h"

#include <QWidget>

WindowRuns::WindowRuns(QWidget& window) : window_(window) {}

WindowRuns::~WindowRuns() = default;

WindowRuns::Scope::Scope(WindowRuns& runs) : runs_(runs) {
    if (runs_.inProgress_ == 0) {
        // The pictures change at every pixel the car moves, hundreds of times
        // a second; the screen is shown the latest of them at a display's
        // pace, and at once when a run pauses or ends.
        runs_.pacer_ = std::make_unique<PresentationPacer>(&runs_.window_);
    }
    ++runs_.inProgress_;
    ++runs_.begun_;
}

WindowRuns::Scope::~Scope() {
    --runs_.inProgress_;
    if (runs_.inProgress_ > 0) {
        runs_.pacer_->Present();
        return;
    }
    runs_.pacer_.reset(); // presents
    if (runs_.closeAfterLastRun_) {
        runs_.closeAfterLastRun_ = false;
        runs_.window_.close();
    }
}
