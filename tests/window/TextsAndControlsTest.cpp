// The texts the window writes, in a German and an English locale, and the
// controls that set the car's parameters.

#include "simulation/WindowReadouts.h"
#include "tests/support/ActiveWindow.h"

#include <QTest>

namespace {

// The bool parameter is true for English; false keeps the default locale that the base fixture
// leaves, which these tests expect to write a decimal comma.
class Texts : public ActiveWindow, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ActiveWindow::SetUp();
        // The switch follows the base set-up, so the English default is in force when the test
        // body runs, whatever the base chose.
        if (English()) {
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        }
    }
    static bool English() { return GetParam(); }
    // The expected text with the locale's decimal separator in place of ','.
    static QString Local(QString text) { return English() ? text.replace(',', '.') : text; }
};

TEST_P(Texts, DesignTextsStayUntilFirstWritten) {
    EXPECT_EQ(window->Edit1->text(), "");
    EXPECT_EQ(window->Edit2->text(), "0 s");
    EXPECT_EQ(window->Edit7->text(), "0 m");
    // The trailing space marks the design text: once the scroll bar's handler has written the
    // field, it reads "20 %" without one.
    EXPECT_EQ(window->Edit3->text(), "16 % ");
    // The design texts keep their decimal comma in every locale.
    EXPECT_EQ(window->Label10->text(), QString::fromUtf8("= 9,09°"));
    EXPECT_EQ(window->Edit4->text(), "0,5");
    EXPECT_EQ(window->Edit5->text(), "3,0 qm");
    EXPECT_EQ(window->Edit6->text(), "1500 kg");
}

TEST_P(Texts, GradientAndAngle) {
    struct Row {
        int gradient;
        const char* angle;
    };
    // The angle is the arctangent of gradient / 100 in degrees, to two decimals: 30 % gives
    // atan(0.30) = 16.699, shown as 16,70.
    for (const Row row : {Row{30, "= 16,70°"}, Row{5, "= 2,86°"}, Row{1, "= 0,57°"}}) {
        window->ScrollBar1->setValue(row.gradient);
        EXPECT_EQ(window->Edit3->text(), QString::number(row.gradient) + " %");
        EXPECT_EQ(window->Label10->text(), Local(QString::fromUtf8(row.angle)));
    }
}

TEST_P(Texts, ReadoutsAndResetTexts) {
    // The km/h figure comes from the unrounded speed: 55.6756 * 3.6 = 200.43 gives 200,4, while
    // the displayed 55,7 would give 200,5. The distance keeps its one decimal even when that is
    // zero.
    SimulationState.Speed = 55.6756;
    SimulationState.Elapsed = 35.9224;
    SimulationState.Distance = 1000.00003;
    ShowReadouts();
    EXPECT_EQ(window->Edit1->text(), Local("55,7 m/s = 200,4 km/h"));
    EXPECT_EQ(window->Edit2->text(), Local("35,9 s"));
    EXPECT_EQ(window->Edit7->text(), Local("1000,0 m"));

    // A gradient other than the starting 16 %, so that the checks below show the reset keeping the
    // chosen gradient and its angle.
    window->ScrollBar1->setValue(20);
    const QString angle = window->Label10->text();
    window->Button6->click();
    EXPECT_EQ(window->Edit1->text(), "");
    EXPECT_EQ(window->Edit2->text(), "0 s         ");
    EXPECT_EQ(window->Edit7->text(), "0 m         ");
    EXPECT_EQ(window->Edit3->text(), "20 %");
    EXPECT_EQ(window->Label10->text(), angle);
    EXPECT_TRUE(SimulationState.Stopped);
}

TEST_P(Texts, ParameterEchoes) {
    struct Row {
        QScrollBar* bar;
        int position;
        double TSimulationState::*field;
        double value;
        QLineEdit* edit;
        const char* text;
    };
    // Area and Cw are the position divided by 10, Mass is the position times 10. The echoes drop a
    // zero decimal: 30 gives "3 qm", 25 gives "2,5 qm".
    const Row rows[] = {
        {window->ScrollBar3, 30, &TSimulationState::Area, 3.0, window->Edit5, "3 qm"},
        {window->ScrollBar3, 100, &TSimulationState::Area, 10.0, window->Edit5, "10 qm"},
        {window->ScrollBar3, 25, &TSimulationState::Area, 2.5, window->Edit5, "2,5 qm"},
        {window->ScrollBar2, 20, &TSimulationState::Cw, 2.0, window->Edit4, "2"},
        {window->ScrollBar2, 1, &TSimulationState::Cw, 0.1, window->Edit4, "0,1"},
        {window->ScrollBar2, 3, &TSimulationState::Cw, 0.3, window->Edit4, "0,3"},
        {window->ScrollBar4, 500, &TSimulationState::Mass, 5000.0, window->Edit6, "5000 kg"},
        {window->ScrollBar4, 50, &TSimulationState::Mass, 500.0, window->Edit6, "500 kg"},
    };
    // A bar at its maximum is moved down instead, because a step up would be clamped to the same
    // position and signal no change.
    for (const Row& row : rows) {
        // Move away first, so that the position is a change even when it is the start one.
        row.bar->setValue(row.position == row.bar->maximum() ? row.position - 1 : row.position + 1);
        row.bar->setValue(row.position);
        // The comparison is exact, so the scaling must not add rounding error: 3 / 10.0 equals
        // 0.3, but 3 * 0.1 does not.
        EXPECT_EQ(SimulationState.*row.field, row.value) << row.text;
        EXPECT_EQ(row.edit->text(), Local(row.text));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, Texts, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "English" : "German";
                         });

class Controls : public ActiveWindow {};

TEST_F(Controls, AirDragSwitchShowsTheAirDragBlock) {
    // AirFriction runs opposite to the panel: 0 while the block shows, 1 while it is hidden.
    // isHidden() reads the panel's own state and does not depend on its parents being visible.
    EXPECT_FALSE(window->Panel4->isHidden());
    window->CheckBox1->click();
    EXPECT_EQ(SimulationState.AirFriction, 1);
    EXPECT_TRUE(window->Panel4->isHidden());
    window->CheckBox1->click();
    EXPECT_EQ(SimulationState.AirFriction, 0);
    EXPECT_FALSE(window->Panel4->isHidden());

    window->CheckBox2->click();
    EXPECT_EQ(SimulationState.RollFriction, 1);
    window->CheckBox2->click();
    EXPECT_EQ(SimulationState.RollFriction, 0);
}

TEST_F(Controls, TrackLengthButtonSetsTheLengthAndResets) {
    EXPECT_EQ(SimulationState.TrackKm, 1);
    window->RadioButton3->click();
    EXPECT_EQ(SimulationState.TrackKm, 3);
    EXPECT_EQ(window->Edit2->text(), "0 s         ");
    EXPECT_TRUE(SimulationState.Stopped);

    // The button already checked runs nothing: no reset.
    window->Edit2->setText("unchanged");
    // A reset would set Stopped and rewrite Edit2, so both marks surviving the click show that
    // none ran.
    SimulationState.Stopped = false;
    window->RadioButton3->click();
    EXPECT_EQ(window->Edit2->text(), "unchanged");
    EXPECT_FALSE(SimulationState.Stopped);
}

} // namespace
