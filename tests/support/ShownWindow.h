#pragma once

// The fixtures of the window's tests, one chain: ShownWindow (built and
// shown), ActiveWindow (also activated, with a fresh state, start-up drawing
// done), RunningWindow (also driven during a run).

#include "ui/Unit1.h"

#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// The window's pixels as the screen shows them, one per screen pixel.
inline QImage ScreenOf(QWidget& topLevel) {
    return topLevel.screen()
        ->grabWindow(topLevel.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The window as its widgets would paint it now.
inline QImage AsPainted(QWidget& topLevel) {
    return topLevel.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A fixture holding the real window, built and shown at its designed size with
// the events of its showing handled.
class ShownWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TForm1>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The named control of the window; fails the test if there is none.
    QWidget* Control(const char* name) const {
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << "no control named " << name;
        return control;
    }

    std::unique_ptr<TForm1> window;
};
