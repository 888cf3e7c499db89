#pragma once

// Drives the window during a run: actions queued now run inside the run's
// message pump, the only place where a run lets the window handle events.

#include "tests/support/ActiveWindow.h"
#include "tests/support/Descent.h"

#include <QString>
#include <QTimer>
#include <cmath>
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

    // The number a read-out such as "2,9 s" shows; NaN if it shows none.
    static double ShownNumber(const QString& readout) {
        bool isNumber = false;
        const double shown = readout.section(QLatin1Char(' '), 0, 0)
                                 .replace(QLatin1Char(','), QLatin1Char('.'))
                                 .toDouble(&isNumber);
        return isNumber ? shown : std::nan("");
    }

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
