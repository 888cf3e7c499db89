#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// Limits how often a window pushes its picture to the screen while a loop
// draws into it far more often than a display can show. Widgets still draw
// every change into their own pictures; only the window's repaint requests are
// held back until a frame interval has passed since the last one shown. While
// one pacer holds a window, Present() shows whatever was held back, so the
// screen never stays behind the window's state once the loop rests, waits or
// ends; the destructor does the same.
//
// One pacer serves a window for as long as any loop draws into it: loops
// nested in another's event handling share it, so a repaint held back by one
// is shown by whichever loop presents next.
class PresentationPacer : public QObject {
    Q_OBJECT

public:
    // A display shows at least 60 frames a second.
    static constexpr qint64 FrameIntervalNanoseconds = 1'000'000'000 / 60;

    // Holds the window that shows `widget` on the screen.
    explicit PresentationPacer(QWidget* widget);
    ~PresentationPacer() override;
    PresentationPacer(const PresentationPacer&) = delete;
    PresentationPacer& operator=(const PresentationPacer&) = delete;

    // Shows a held-back picture once a frame interval has passed; call it
    // before handling events.
    void PresentIfDue();
    // Brings the screen up to date now.
    void Present();

    // Called right before each showing of the window, so that what only the
    // screen shows can be brought up to date just then and not at every change.
    void SetBeforePresent(std::function<void()> beforePresent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    std::function<void()> beforePresent_;
    QElapsedTimer sincePresent_;
    bool held_ = false;
    bool presenting_ = false;
};
