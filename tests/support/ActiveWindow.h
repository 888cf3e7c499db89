#pragma once

// A fixture holding the real window, created with a fresh simulation state,
// shown and activated, so its start-up drawing is done.

#include "scene/FrameBuffers.h"
#include "simulation/SimulationState.h"
#include "tests/support/ShownWindow.h"

#include <QLocale>
#include <QToolButton>

class ActiveWindow : public ShownWindow {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        SimulationState = TSimulationState{};
        ShownWindow::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // FormActivate has run once the chart's scale factors are set.
        ASSERT_TRUE(QTest::qWaitFor([] { return SimulationState.TimeScale != 0; }, 5000));
    }

    void TearDown() override {
        window.reset();
        FrameBitmap.reset();
        QLocale::setDefault(QLocale::system());
    }

    // What the scene and the chart paint boxes show, drawn on them so far.
    QImage ScenePixels() const {
        return window->PaintBox1->backing().convertToFormat(QImage::Format_RGB32);
    }
    const QImage& ChartPixels() const { return window->PaintBox2->backing(); }

    // One of the two arrows of a scale control.
    static QToolButton* Arrow(UpDown* upDown, Qt::ArrowType type) {
        for (QToolButton* button : upDown->findChildren<QToolButton*>()) {
            if (button->arrowType() == type) {
                return button;
            }
        }
        ADD_FAILURE() << "no such arrow";
        return nullptr;
    }
};
