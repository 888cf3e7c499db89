// "Kräfte anzeigen": the forces on the car as arrows in the scene, checked on
// what the scene shows (its rendered pixels) and on the arrows as they were
// laid out for that picture.

#include "scene/FrameBuffers.h"
#include "scene/SceneDrawing.h"
#include "scene/SlopeGeometry.h"
#include "tests/support/Pixels.h"
#include "tests/support/RunningWindow.h"
#include "ui/ChartExport.h"
#include "ui/ForceDisplay.h"

#include <QAction>
#include <QLineF>
#include <QPolygonF>
#include <map>

namespace {

class ForceArrows : public RunningWindow {
protected:
    QAction* Command() const { return window->findChild<QAction*>("ShowForces"); }

    void PressCtrlK() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window->windowHandle(), Qt::Key_K, Qt::ControlModifier);
    }

    // The scene as the screen shows it, arrows included.
    QImage SceneShown() const {
        const PaintBox::WithoutFocusFrame onlyTheDrawing;
        return window->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::map<QString, ForceArrow> Arrows() const {
        std::map<QString, ForceArrow> byName;
        for (const ForceArrow& a : ForceArrowsShown()) {
            byName.emplace(a.Name, a);
        }
        return byName;
    }

    static double Length(const ForceArrow& a) { return QLineF(a.Tail, a.Head).length(); }

    // Pixels of the arrow's colour in the pixel column through the middle of
    // its shaft, one run of them.
    static int ThicknessAtMiddle(const QImage& picture, const ForceArrow& a) {
        const QPointF middle = (a.Tail + (a.Tail + a.Head) / 2) / 2;
        const int x = qRound(middle.x());
        int thickest = 0;
        int run = 0;
        for (int y = 0; y < picture.height(); ++y) {
            run = picture.pixel(x, y) == Rgb(a.Colour) ? run + 1 : 0;
            thickest = std::max(thickest, run);
        }
        return thickest;
    }
};

TEST_F(ForceArrows, AreACheckableCommandOfBothMenusOffAtStartAndOnItsKey) {
    QAction* command = Command();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), "Kräfte anzeigen");
    EXPECT_TRUE(command->isCheckable());
    EXPECT_FALSE(command->isChecked());
    EXPECT_TRUE(command->isShortcutVisibleInContextMenu());
    EXPECT_TRUE(window->PaintBox1->actions().contains(command));
    EXPECT_TRUE(window->PaintBox2->actions().contains(command));

    const QImage before = SceneShown();
    const QImage chartBefore = ChartPicture(*window);
    PressCtrlK();
    EXPECT_TRUE(command->isChecked());
    EXPECT_NE(SceneShown(), before);
    EXPECT_EQ(ChartPicture(*window), chartBefore) << "the chart is never drawn on";
    PressCtrlK();
    EXPECT_FALSE(command->isChecked());
    EXPECT_EQ(SceneShown(), before) << "switched off, the scene is what it was";
}

// At rest at the top, by default (16 %, 1500 kg, no friction): the pull,
// m·g·sin α = 2324.83 N, and the resultant, the same; both down the road, as
// long as the longest arrow, at least 3 px thick, in their colours.
TEST_F(ForceArrows, AtRestShowThePullAndTheResultantDownTheRoad) {
    PressCtrlK();
    const auto arrows = Arrows();
    ASSERT_EQ(arrows.size(), 2U);
    const ForceArrow& pull = arrows.at("Hangabtrieb");
    const ForceArrow& resultant = arrows.at("Resultierende");
    EXPECT_EQ(pull.Label, "Hangabtrieb 2324,8 N");
    EXPECT_EQ(resultant.Label, "Resultierende 2324,8 N");
    EXPECT_TRUE(pull.Downhill);
    EXPECT_NEAR(Length(pull), LongestArrowPixels, 0.01);
    // Parallel to the road: down and to the left at the road's slope of 0.16.
    EXPECT_LT(pull.Head.x(), pull.Tail.x());
    EXPECT_NEAR((pull.Head.y() - pull.Tail.y()) / (pull.Tail.x() - pull.Head.x()), 0.16, 1e-9);
    const QImage shown = SceneShown();
    EXPECT_NE(pull.Colour, resultant.Colour);
    EXPECT_GE(ThicknessAtMiddle(shown, pull), 3);
    EXPECT_GE(ThicknessAtMiddle(shown, resultant), 3);
    EXPECT_GT(CountColor(shown, pull.LabelArea.boundingRect().toRect(), pull.Colour), 20)
        << "the label is written in the arrow's colour";
}

// The arrows follow the settings at once, before any run.
TEST_F(ForceArrows, FollowASliderOrSwitchAtOnce) {
    PressCtrlK();
    window->CheckBox2->click();        // rolling friction: 0.01 · m · g · cos α = 145.3 N
    window->ScrollBar4->setValue(300); // 3000 kg: twice of everything
    auto arrows = Arrows();
    ASSERT_EQ(arrows.count("Rollreibung"), 1U);
    EXPECT_EQ(arrows.at("Hangabtrieb").Label, "Hangabtrieb 4649,7 N");
    EXPECT_EQ(arrows.at("Rollreibung").Label, "Rollreibung 290,6 N");
    EXPECT_FALSE(arrows.at("Rollreibung").Downhill);
    EXPECT_EQ(arrows.at("Resultierende").Label, "Resultierende 4359,1 N");
    window->CheckBox1->click(); // air drag, at rest 0
    arrows = Arrows();
    ASSERT_EQ(arrows.count("Luftwiderstand"), 1U);
    EXPECT_EQ(arrows.at("Luftwiderstand").Label, "Luftwiderstand 0,0 N");
    EXPECT_TRUE(window->PaintBox1->Description().contains(
        "Kräfte: Hangabtrieb 4649,7 N bergab, Luftwiderstand 0,0 N bergauf"))
        << window->PaintBox1->Description().toStdString();
    window->findChild<QAction*>("ShowForces")->trigger();
    EXPECT_FALSE(window->PaintBox1->Description().contains("Kräfte"));
}

// Near the end of a long run with air drag the car hardly speeds up any more:
// the drag arrow is then the pull less the rolling friction, to a pixel, on
// the scale the run began with.
TEST_F(ForceArrows, AtTheEndOfALongAirDragRunDragBalancesThePull) {
    window->ScrollBar1->setValue(30);
    window->CheckBox1->click();
    window->CheckBox2->click();
    window->ScrollBar4->setValue(300); // 3000 kg
    window->ScrollBar2->setValue(20);  // cw 2.0
    window->ScrollBar3->setValue(75);  // 7.5 m²
    PressCtrlK();
    double lengthDuringRun = 0;
    WhenRunning([] { return SimulationState.Elapsed > 1; },
                [&] { lengthDuringRun = Length(Arrows().at("Hangabtrieb")); });
    Start();
    ASSERT_GE(SimulationState.Distance, 1000.0);
    const auto arrows = Arrows();
    const double pull = Length(arrows.at("Hangabtrieb"));
    const double drag = Length(arrows.at("Luftwiderstand"));
    const double rolling = Length(arrows.at("Rollreibung"));
    EXPECT_NEAR(drag, pull - rolling, 1.0);
    EXPECT_NEAR(lengthDuringRun, LongestArrowPixels, 0.01) << "one scale for the whole run";
    const QImage shown = SceneShown();
    for (const auto& [name, arrow] : arrows) {
        if (Length(arrow) > 20) {
            EXPECT_GE(ThicknessAtMiddle(shown, arrow), 3) << name.toStdString();
        }
    }
}

// Labels never overlap or leave the scene or hide under the track-length box:
// at the flattest and the steepest road, with every switch, with the car at
// the top (at rest) and at the bottom (at the speed where drag matches the
// pull, the largest it can be).
TEST_F(ForceArrows, LabelsStayApartAndInsideTheSceneEverywhere) {
    PressCtrlK();
    const QRectF scene(window->PaintBox1->rect());
    const QWidget* box = window->RadioButton1->parentWidget();
    const QRectF covered(
        QRect(box->mapTo(window.get(), QPoint()) - window->PaintBox1->mapTo(window.get(), QPoint()),
              box->size()));
    for (const int gradient : {1, 30}) {
        for (const bool drag : {false, true}) {
            for (const bool rolling : {false, true}) {
                for (const bool atEnd : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << gradient << " %, drag " << drag << ", rolling " << rolling
                                 << ", end " << atEnd);
                    window->ScrollBar1->setValue(gradient);
                    if (window->CheckBox1->isChecked() != drag) {
                        window->CheckBox1->click();
                    }
                    if (window->CheckBox2->isChecked() != rolling) {
                        window->CheckBox2->click();
                    }
                    window->Button6->click(); // the car at the top
                    if (atEnd) {
                        TSimulationState& s = SimulationState;
                        TrackScale track;
                        AlphaTrig trig;
                        const PixelPoint end =
                            CarAnchor(1000.0 * s.TrackKm, track.For(s.TrackKm), trig.For(s.Alpha));
                        s.Distance = 1000.0 * s.TrackKm;
                        s.Speed = 60; // beyond where drag matches the pull at 1 %
                        DrawCar(end.X, end.Y);
                        PresentFrame();
                        RefreshForceArrows();
                    }
                    const auto& arrows = ForceArrowsShown();
                    ASSERT_EQ(arrows.size(), 2U + drag + rolling);
                    for (std::size_t i = 0; i < arrows.size(); ++i) {
                        const QPolygonF& label = arrows[i].LabelArea;
                        EXPECT_TRUE(scene.contains(label.boundingRect()))
                            << arrows[i].Label.toStdString();
                        EXPECT_TRUE(scene.contains(arrows[i].Head) &&
                                    scene.contains(arrows[i].Tail))
                            << arrows[i].Label.toStdString();
                        EXPECT_FALSE(label.boundingRect().intersects(covered))
                            << arrows[i].Label.toStdString();
                        for (std::size_t j = i + 1; j < arrows.size(); ++j) {
                            EXPECT_FALSE(label.intersects(arrows[j].LabelArea))
                                << arrows[i].Label.toStdString() << " / "
                                << arrows[j].Label.toStdString();
                        }
                    }
                    // What is laid out is what the scene shows.
                    const QImage shown = SceneShown();
                    for (const ForceArrow& a : arrows) {
                        EXPECT_GT(CountColor(shown, a.LabelArea.boundingRect().toRect(), a.Colour),
                                  10)
                            << a.Label.toStdString();
                    }
                }
            }
        }
    }
}

} // namespace
