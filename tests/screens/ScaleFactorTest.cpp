// The window at the scale factor this test runs under (QT_SCALE_FACTOR, set by
// ctest: 1, 1.25, 1.5, 2), and scaled down by the program's fitted window
// (0.75, 0.9): every control on the screen as it paints itself (the fitted
// window's at factor 1), the scene and the chart where they belong, nothing
// left behind the car, at every factor.

#include "tests/support/RunningWindow.h"
#include "ui/FittedWindow.h"

#include <QGraphicsView>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

QImage Rgb32(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// Mean difference per colour channel (0..255) between two pictures of one
// size.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// The largest difference of one colour channel between two pixels.
int ChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Each control of the form, the paint boxes among them, on a screen picture
// of the form drawn at `scale`, against the form's own painting of the same
// place: exact at Qt's scale factors (at whole ones each control painted on
// its own, at fractional ones cut from the whole form painted afresh, so the
// rounding of edges is the same); below 1, where the fitted window shrinks the
// form, against the control's picture shrunk smoothly.
void ExpectControlsOnScreen(TForm1& form, const QImage& screen, double scale) {
    const bool whole = scale == std::floor(scale);
    const bool fitted = scale < 1.0;
    const QImage wholeForm = Rgb32(form.grab().toImage());
    for (QWidget* control : form.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&form) || control->width() < 8 || control->height() < 8) {
            continue;
        }
        const QRect logical(control->mapTo(&form, QPoint(0, 0)), control->size());
        const QRect onScreen(std::lround(logical.x() * scale), std::lround(logical.y() * scale),
                             std::lround(logical.width() * scale),
                             std::lround(logical.height() * scale));
        const QImage shown = screen.copy(onScreen);
        QImage painted;
        if (whole || fitted) {
            // The control with what lies beneath it.
            painted = Rgb32(form.grab(logical).toImage())
                          .scaled(onScreen.size(), Qt::IgnoreAspectRatio,
                                  fitted ? Qt::SmoothTransformation : Qt::FastTransformation);
        } else {
            painted = wholeForm.copy(onScreen);
        }
        if (!fitted) {
            EXPECT_EQ(MeanDifference(shown, painted), 0.0)
                << control->objectName().toStdString() << " at scale " << scale;
            continue;
        }
        // Shrunk text and lines land a screen pixel off a shrunk picture's,
        // so both are softened further, and the screen is asked to be clearly
        // closer to the control than the bare background beneath it is.
        QImage bare(painted.size(), QImage::Format_RGB32);
        const QWidget* below = control->parentWidget();
        bare.fill(below->palette().color(below->backgroundRole()));
        const auto soft = [](const QImage& image) {
            return image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        const double fromBare = MeanDifference(soft(bare), soft(painted));
        if (fromBare == 0.0) {
            continue; // nothing of its own to see
        }
        EXPECT_LT(MeanDifference(soft(shown), soft(painted)), 0.6 * fromBare)
            << control->objectName().toStdString() << " at scale " << scale;
    }
}

// Scene pixels on the screen, each a block of screen pixels at whole factors
// (sharp), against the scene's own drawing.
void ExpectSceneOnScreen(TForm1& form, const QImage& screen, double scale) {
    const QImage& scene = form.PaintBox1->backing();
    const QPoint corner = form.PaintBox1->mapTo(&form, QPoint(0, 0));
    const int block = scale == std::floor(scale) ? static_cast<int>(scale) : 1;
    int wrong = 0;
    for (int y = 0; y < scene.height(); ++y) {
        for (int x = 0; x < scene.width(); ++x) {
            // Where the scene is drawn and not covered by the track-length box.
            const QPoint at = corner + QPoint(x, y);
            if (qAlpha(scene.pixel(x, y)) != 255 || form.childAt(at) != form.PaintBox1) {
                continue;
            }
            // Whole factors: every screen pixel of the block. Otherwise the one
            // in the middle of where this pixel lands.
            const int left = block > 1 ? at.x() * block : static_cast<int>((at.x() + 0.5) * scale);
            const int top = block > 1 ? at.y() * block : static_cast<int>((at.y() + 0.5) * scale);
            for (int dy = 0; dy < block; ++dy) {
                for (int dx = 0; dx < block; ++dx) {
                    wrong += screen.pixel(left + dx, top + dy) == scene.pixel(x, y) ? 0 : 1;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "scene pixels shown wrongly at scale " << scale;
}

class AtScaleFactor : public RunningWindow {
protected:
    double Factor() const { return window->devicePixelRatioF(); }
};

TEST_F(AtScaleFactor, ControlsSceneAndChartAreWhereTheyBelong) {
    QCoreApplication::processEvents();
    const QImage screen = ScreenOf(*window);
    ExpectControlsOnScreen(*window, screen, Factor());
    if (Factor() >= 1.0) {
        ExpectSceneOnScreen(*window, screen, Factor());
    }
}

TEST_F(AtScaleFactor, NothingIsLeftBehindTheCarAndTheTraceIsShown) {
    QImage screenWhilePaused;
    LookWhilePaused([] { return After(12); },
                    [&] {
                        screenWhilePaused = ScreenOf(*window);
                        ExpectSceneOnScreen(*window, screenWhilePaused, Factor());
                        ExpectControlsOnScreen(*window, screenWhilePaused, Factor());
                    });
    Start();
    EXPECT_FALSE(screenWhilePaused.isNull());
    const QImage screen = ScreenOf(*window);
    ExpectSceneOnScreen(*window, screen, Factor());
    ExpectControlsOnScreen(*window, screen, Factor());
}

// Below factor 1 the program shows the form in its fitted window.
class Fitted : public ActiveWindow, public ::testing::WithParamInterface<double> {};

TEST_P(Fitted, ShowsEveryControlScaledAndPassesClicksOn) {
    if (window->devicePixelRatioF() != 1.0) {
        GTEST_SKIP() << "runs at Qt's scale factor 1";
    }
    const double scale = GetParam();
    FittedWindow fitted(*window, scale);
    fitted.show();
    fitted.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fitted));
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(fitted.Scale(), scale);
    ExpectControlsOnScreen(*window, ScreenOf(fitted), scale);

    // "Info", at the bottom right, answers a click where it is shown.
    const QPoint info = window->Button3->mapTo(window.get(), window->Button3->rect().center());
    QTest::mouseClick(fitted.viewport(), Qt::LeftButton, {},
                      QPoint(std::lround(info.x() * scale), std::lround(info.y() * scale)));
    EXPECT_TRUE(window->Panel5->isVisible());

    // Closing the fitted window closes the form.
    fitted.close();
    EXPECT_FALSE(fitted.isVisible());
    EXPECT_FALSE(window->isVisible());
}

TEST_P(Fitted, ScreenShowsTheEndOfARun) {
    if (window->devicePixelRatioF() != 1.0) {
        GTEST_SKIP() << "runs at Qt's scale factor 1";
    }
    const double scale = GetParam();
    FittedWindow fitted(*window, scale);
    fitted.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fitted));
    window->Button1->click();
    QCoreApplication::processEvents();
    // The car at the bottom of the slope and the whole trace, as the form
    // paints them, on the screen.
    ExpectControlsOnScreen(*window, ScreenOf(fitted), scale);
}

// After a run the screen shows what the window paints afresh, at every scale
// factor (1366 x 768 at 125 % shows the window scaled down): no piece of the
// car's roof above the slope, no dots beside the trace, no dash near the
// chart's origin left over from earlier frames.
TEST_P(Fitted, LeavesNothingOfEarlierFramesAfterARun) {
    const double scale = GetParam();
    window->CheckBox1->click(); // air drag: the chart's trace bends
    FittedWindow fitted(*window, scale);
    fitted.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fitted));
    QCoreApplication::processEvents();
    window->Button1->click();
    QCoreApplication::processEvents();
    const QImage afterRun = ScreenOf(fitted);
    // The whole form drawn again, then the whole window.
    window->update();
    QCoreApplication::processEvents();
    fitted.viewport()->repaint();
    QCoreApplication::processEvents();
    const QImage afresh = ScreenOf(fitted);
    ASSERT_EQ(afterRun.size(), afresh.size());
    // Drawn in pieces, a shrunk picture may differ from the whole drawn at
    // once in the last bit of a colour; a stale pixel differs by far more.
    int stale = 0;
    QRect where;
    for (int y = 0; y < afresh.height(); ++y) {
        for (int x = 0; x < afresh.width(); ++x) {
            if (ChannelDifference(afterRun.pixel(x, y), afresh.pixel(x, y)) > 16) {
                ++stale;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_EQ(stale, 0) << "stale screen pixels within " << where.x() << "," << where.y() << " "
                        << where.width() << "x" << where.height() << " at factor "
                        << fitted.devicePixelRatioF();
}

TEST_P(Fitted, ShrinksFurtherToFitItsWindow) {
    const double scale = GetParam();
    FittedWindow fitted(*window, 1.0);
    const QSize layout = FittedWindow::LayoutSize(*window);
    fitted.resize(std::lround(layout.width() * scale), 2000);
    fitted.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fitted));
    EXPECT_NEAR(fitted.Scale(), scale, 0.002);
}

INSTANTIATE_TEST_SUITE_P(Scales, Fitted, ::testing::Values(0.75, 0.9),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return std::to_string(std::lround(info.param * 100)) + "Percent";
                         });

} // namespace
