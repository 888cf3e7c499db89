#pragma once

// Drives the window during a run: actions queued now run inside the run's
// message pump, the only place where a run lets the window handle events.

#include "ActiveWindow.h"
#include "simulation/DescentLoop.h"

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

    // "Start": returns when the run has ended.
    void Start() { window->Button1->click(); }

    // The state after the same descent without a window.
    static TSimulationState Unattended(const TSimulationState& parameters) {
        struct Host {
            std::int32_t SimSpeedPosition() const { return 20; }
            static std::int64_t QuietSteps() { return 4096; }
            void CarMoved() {}
            void CheckIn() {}
            bool KeepGoing() const { return true; }
        } host;
        TSimulationState s = parameters;
        ResetMotion(s);
        RunDescentLoop(s, host);
        return s;
    }
};
