#pragma once

#include "ui/Unit1.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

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
