#pragma once

// Drives the window during a run: actions queued now run inside the run's
// message pump, the only place where a run lets the window handle events.

#include "tests/support/ActiveWindow.h"
#include "tests/support/Descent.h"

#include <QTimer>
#include <functional>

class RunningWindow : public ActiveWindow {
protected:
    // Calls `step` at every pump until it returns true.
    void EveryPump(std::function<bool()> step) {
        auto* timer = new QTimer(window.get());
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
            if (step()) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start();
    }

    // Runs `action` once, at the first pump at which `when` holds.
    void WhenRunning(std::function<bool()> when, std::function<void()> action) {
        EveryPump([when, action] {
            if (!when()) {
                return false;
            }
            action();
            return true;
        });
    }

    static bool After(double seconds) { return SimulationState.Elapsed > seconds; }

    // Pauses the run at the first pump at which `when` holds and, inside the
    // paused run's wait, calls `look`, then resumes ("Pause", then "Weiter").
    void LookWhilePaused(std::function<bool()> when, std::function<void()> look) {
        WhenRunning(when, [this, look] {
            window->Button4->click();
            QTimer::singleShot(30, window.get(), [this, look] {
                look();
                window->Button5->click();
            });
        });
    }

    // "Start": returns when the run has ended.
    void Start() { window->Button1->click(); }
};
