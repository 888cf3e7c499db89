// The forces, the paces and the "Messreihe" in the scaled-down window as the
// program opens it at start (QT_SCALE_FACTOR 0.75, or a small screen): their
// keys work there at once, with nothing focused by hand, and what they show
// reaches the screen.

#include "simulation/SimulationState.h"
#include "ui/FittedWindow.h"
#include "ui/ForceDisplay.h"
#include "ui/RunTableWindow.h"
#include "ui/Unit1.h"
#include "ui/WindowRuns.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {

FittedWindow* ShownFittedWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* fitted = qobject_cast<FittedWindow*>(w);
            fitted != nullptr && fitted->isVisible()) {
            return fitted;
        }
    }
    return nullptr;
}

TEST(ScaledDownCommands, KeysShowTheForcesChooseThePaceAndOpenTheMessreihe) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SimulationState = TSimulationState{};
    TForm1 form;
    const ScreenFit shown(form, 0.75);
    FittedWindow* fitted = ShownFittedWindow();
    ASSERT_NE(fitted, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fitted));
    ASSERT_TRUE(QTest::qWaitFor([] { return SimulationState.TimeScale != 0; }, 5000));
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(fitted->windowHandle(), key, Qt::ControlModifier);
    };
    // The scene where the fitted window shows it.
    const auto sceneShown = [&] {
        QCoreApplication::processEvents();
        const QRectF scene(form.PaintBox1->mapTo(&form, QPoint(0, 0)), form.PaintBox1->size());
        return fitted->viewport()
            ->grab(QRectF(scene.topLeft() * fitted->Scale(), scene.size() * fitted->Scale())
                       .toAlignedRect())
            .toImage();
    };

    const QImage withoutForces = sceneShown();
    press(Qt::Key_K);
    EXPECT_TRUE(form.findChild<QAction*>("ShowForces")->isChecked());
    EXPECT_FALSE(ForceArrowsShown().empty());
    EXPECT_NE(sceneShown(), withoutForces) << "no arrows on the screen";
    press(Qt::Key_K);
    EXPECT_FALSE(form.findChild<QAction*>("ShowForces")->isChecked());
    EXPECT_EQ(sceneShown(), withoutForces);

    const struct {
        Qt::Key key;
        double pace;
    } paces[] = {{Qt::Key_2, 0.5}, {Qt::Key_4, 0.25}, {Qt::Key_1, 1}, {Qt::Key_0, 0}};
    for (const auto& choice : paces) {
        press(choice.key);
        EXPECT_EQ(form.Runs().Pace(), choice.pace);
    }

    press(Qt::Key_M);
    QWidget* series = RunTableWindow();
    ASSERT_NE(series, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(series));
    series->close();
}

} // namespace
