// What the edits show on the screen: every text the window writes is shown
// from its first character, also when it is wider than its field; and after
// runs at the extremes of the parameters the read-outs show, as rendered, what
// downhill-run prints for the same settings.

#include "simulation/WindowReadouts.h"
#include "tests/support/RunningWindow.h"

#include <QLineEdit>
#include <QProcess>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <ostream>

namespace {

// The part of a field the comparison looks at: all of it but the right end,
// where the field clips its text and draws its border.
QRect LeftPart(const QLineEdit* field) {
    return QRect(0, 0, field->width() - 5, field->height());
}

// What `field` looks like showing `text` from its first character: the same
// field, only wide enough for any text, so nothing of it is scrolled away.
QImage ShownFromStart(const QLineEdit* field, const QString& text) {
    QLineEdit twin(field->parentWidget()); // same palette and style sheets
    twin.setFont(field->font());
    twin.setPalette(field->palette());
    twin.setStyleSheet(field->styleSheet());
    twin.setFrame(field->hasFrame());
    twin.setReadOnly(field->isReadOnly());
    twin.setAlignment(field->alignment());
    twin.setGeometry(QRect(field->pos(), QSize(1000, field->height())));
    twin.setText(text);
    return twin.grab().toImage().copy(LeftPart(field));
}

// True if the field, as rendered, shows `text` from its first character.
::testing::AssertionResult ShowsFromStart(QLineEdit* field, const QString& text) {
    if (field->grab().toImage().copy(LeftPart(field)) == ShownFromStart(field, text)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << field->objectName().toStdString() << " does not show \""
                                         << text.toStdString() << "\" from its first character";
}

using EditPixels = ActiveWindow;

TEST_F(EditPixels, EveryTextWrittenIsShownFromItsFirstCharacter) {
    const auto allShowTheirText = [this](const char* when) {
        for (QLineEdit* field : {window->Edit1, window->Edit2, window->Edit3, window->Edit4,
                                 window->Edit5, window->Edit6, window->Edit7}) {
            EXPECT_TRUE(ShowsFromStart(field, field->text())) << when;
        }
    };
    // The design texts, "16 % " with its trailing blank among them.
    allShowTheirText("at start");

    // Echoes at the ends of the sliders, the gradient text, read-outs wider
    // than their fields, and the reset texts with their trailing blanks.
    window->CheckBox1->click();
    window->ScrollBar1->setValue(30);
    window->ScrollBar2->setValue(20);
    window->ScrollBar3->setValue(100);
    window->ScrollBar4->setValue(500);
    SimulationState.Speed = 999.94;
    SimulationState.Elapsed = 9999.94;
    SimulationState.Distance = 5000.04;
    ShowReadouts();
    EXPECT_EQ(window->Edit1->text(), "999,9 m/s = 3599,8 km/h");
    allShowTheirText("after a write of each");
    window->Button6->click();
    allShowTheirText("after the reset");
}

// One run with the controls set as in a row, against downhill-run.
struct Extremes {
    const char* name;
    int gradient;
    int trackKm;
    bool airDrag;
    bool rollingFriction;
    int massPosition; // ScrollBar4: 50..500, mass = 10 x position
    int cwPosition;   // ScrollBar2: 1..20, cw = position / 10
    int areaPosition; // ScrollBar3: 10..100, area = position / 10
    bool english;
};

void PrintTo(const Extremes& row, std::ostream* out) {
    *out << row.name;
}

// Every run here ends; at 1 % with rolling friction the car never moves.
const Extremes extremeRuns[] = {
    {"SteepestLongestFastest_German", 30, 5, false, false, 150, 5, 30, false},
    {"SteepestLongestFastest_English", 30, 5, false, false, 150, 5, 30, true},
    {"GentlestWithLeastDrag", 1, 1, true, false, 500, 1, 10, false},
    {"SteepWithMostDragAndRollingFriction", 30, 1, true, true, 50, 20, 100, true},
    {"StartGradientWithRollingFriction", 16, 1, false, true, 150, 5, 30, false},
};

class ExtremeRun : public RunningWindow, public ::testing::WithParamInterface<Extremes> {
protected:
    // downhill-run's three read-out lines for the row, by their captions.
    static QProcess* StartCommandLineRun(const Extremes& row) {
        QStringList arguments = {"--gradient",
                                 QString::number(row.gradient),
                                 "--track-km",
                                 QString::number(row.trackKm),
                                 "--mass",
                                 QString::number(row.massPosition * 10),
                                 "--cw",
                                 QString::number(row.cwPosition / 10.0, 'f', 1),
                                 "--area",
                                 QString::number(row.areaPosition / 10.0, 'f', 1),
                                 "--decimal-separator",
                                 row.english ? "point" : "comma"};
        if (row.airDrag) {
            arguments << "--air-drag";
        }
        if (row.rollingFriction) {
            arguments << "--rolling-friction";
        }
        auto* process = new QProcess;
        process->start(DOWNHILL_RUN, arguments);
        return process;
    }

    static QString Line(const QString& output, const QString& caption) {
        for (const QString& line : output.split('\n')) {
            if (line.startsWith(caption + ": ")) {
                return line.mid(caption.size() + 2);
            }
        }
        ADD_FAILURE() << "downhill-run printed no " << caption.toStdString();
        return {};
    }
};

TEST_P(ExtremeRun, ReadoutsShowWhatTheCommandLinePrints) {
    const Extremes& row = GetParam();
    if (row.english) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Both descents at once: the command line's runs on the other processor.
    std::unique_ptr<QProcess> commandLine(StartCommandLineRun(row));

    window->ScrollBar1->setValue(row.gradient);
    if (row.airDrag) {
        window->CheckBox1->click();
    }
    if (row.rollingFriction) {
        window->CheckBox2->click();
    }
    window->ScrollBar4->setValue(row.massPosition);
    window->ScrollBar2->setValue(row.cwPosition);
    window->ScrollBar3->setValue(row.areaPosition);
    window->findChild<QAbstractButton*>(QString("RadioButton%1").arg(row.trackKm))->click();
    Start();
    ASSERT_GE(SimulationState.Distance, 1000.0 * row.trackKm);

    // It may have finished while the window's run handled its events.
    if (commandLine->state() != QProcess::NotRunning) {
        ASSERT_TRUE(commandLine->waitForFinished(600'000));
    }
    ASSERT_EQ(commandLine->exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(commandLine->exitCode(), 0) << commandLine->readAllStandardError().toStdString();
    const QString printed = QString::fromUtf8(commandLine->readAllStandardOutput());
    const struct {
        QLineEdit* field;
        QString text;
    } readouts[] = {{window->Edit1, Line(printed, "Geschwindigkeit")},
                    {window->Edit2, Line(printed, "Zeit")},
                    {window->Edit7, Line(printed, "Weg")}};
    for (const auto& readout : readouts) {
        EXPECT_EQ(readout.field->text(), readout.text);
        EXPECT_TRUE(ShowsFromStart(readout.field, readout.text));
    }
}

INSTANTIATE_TEST_SUITE_P(Parameters, ExtremeRun, ::testing::ValuesIn(extremeRuns),
                         [](const ::testing::TestParamInfo<Extremes>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
