// "Echtzeit": a run whose time follows the wall clock, waiting between its
// frames without using the processor, and otherwise the run it always is.
// Timings are checked with bounds far wider than a frame, wide enough for a
// loaded machine, but narrow enough to tell a paced run from one that is not.

#include "simulation/LatestRun.h"
#include "simulation/TraceRows.h"
#include "tests/support/RunningWindow.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sys/resource.h>

namespace {

// Processor time used by the process so far.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

class RealTimePace : public RunningWindow {
protected:
    QAction* Command() const { return window->findChild<QAction*>("RealTimePace"); }

    void PressCtrlE() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window->windowHandle(), Qt::Key_E, Qt::ControlModifier);
    }

    // Runs `action` `milliseconds` after now, inside the run then in progress.
    void After(int milliseconds, std::function<void()> action) {
        QTimer::singleShot(milliseconds, window.get(), std::move(action));
    }

    double Seconds() const { return wall.nsecsElapsed() / 1e9; }

    QElapsedTimer wall;
};

TEST_F(RealTimePace, IsACheckableCommandOfBothMenusOffAtStartAndOnItsKey) {
    QAction* command = Command();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), "Echtzeit");
    EXPECT_TRUE(command->isCheckable());
    EXPECT_FALSE(command->isChecked());
    EXPECT_TRUE(window->PaintBox1->actions().contains(command));
    EXPECT_TRUE(window->PaintBox2->actions().contains(command));
    EXPECT_TRUE(window->Image3->actions().contains(command));
    PressCtrlE();
    EXPECT_TRUE(command->isChecked());
    EXPECT_EQ(window->Runs().Pace(), 1.0);
    // One of a group now: Ctrl+E again keeps it, the fastest pace unticks it.
    PressCtrlE();
    EXPECT_TRUE(command->isChecked());
    QTest::keyClick(window->windowHandle(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_FALSE(command->isChecked());
    EXPECT_EQ(window->Runs().Pace(), 0.0);
}

TEST_F(RealTimePace, RunKeepsToTheWallClockLessItsPausesAndWaitsIdle) {
    PressCtrlE();
    ASSERT_TRUE(Command()->isChecked());
    constexpr int PauseMilliseconds = 2000;
    double wallAtPause = 0;
    double elapsedAtPause = 0;
    double elapsedAfterPause = -1;
    double wallLater = 0;
    double elapsedLater = 0;
    std::string rowsSoFar;
    After(1500, [&] {
        wallAtPause = Seconds();
        elapsedAtPause = SimulationState.Elapsed;
        window->Button4->click();
        After(PauseMilliseconds, [&] {
            elapsedAfterPause = SimulationState.Elapsed;
            window->Button5->click();
            After(1500, [&] {
                wallLater = Seconds();
                elapsedLater = SimulationState.Elapsed;
                window->Button4->click();
                After(10, [&] {
                    rowsSoFar = TraceCsv(LatestRun.Rows());
                    window->Button6->click();
                    window->Button5->click();
                });
            });
        });
    });
    const double processorBefore = ProcessorSeconds();
    wall.start();
    Start();
    const double wallSeconds = Seconds();
    const double processorSeconds = ProcessorSeconds() - processorBefore;

    // Unpaced, the whole descent of 35.9 s would have been over by now. (A
    // loaded machine may fall behind the clock, so only being ahead counts.)
    EXPECT_GT(elapsedAtPause, 0.0);
    EXPECT_LT(elapsedAtPause, wallAtPause + 1.0);
    EXPECT_EQ(elapsedAfterPause, elapsedAtPause);
    const double pause = PauseMilliseconds / 1e3;
    EXPECT_GT(elapsedLater, elapsedAtPause);
    EXPECT_LT(elapsedLater, wallLater - pause + 0.7) << "the pause counted as run time";
    // The waits cost no processor time: a run that spun would use about as
    // much of it as wall time.
    EXPECT_LT(processorSeconds, 0.5 * wallSeconds);

    // The frames so far are exactly those of the run without the pace.
    QTemporaryDir dir;
    const QString csv = dir.filePath("rows.csv");
    ASSERT_EQ(std::system(
                  (std::string(DOWNHILL_RUN) + " --csv '" + csv.toStdString() + "' >/dev/null 2>&1")
                      .c_str()),
              0);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    EXPECT_GT(rowsSoFar.size(), 200U);
    EXPECT_TRUE(whole.startsWith(QByteArray::fromStdString(rowsSoFar)));
}

// A dialog opened during the run (a save, say) holds the run while it is
// open; afterwards the car goes on from where it stood, not in a rush through
// the seconds the dialog took.
TEST_F(RealTimePace, ADialogHoldsTheRunLikeAPause) {
    PressCtrlE();
    constexpr int DialogMilliseconds = 2000;
    double wallAtDialog = 0;
    double elapsedAtDialog = 0;
    double wallLater = 0;
    double elapsedLater = 0;
    QString timeShownLater;
    After(1000, [&] {
        wallAtDialog = Seconds();
        elapsedAtDialog = SimulationState.Elapsed;
        QDialog dialog(window.get());
        QTimer::singleShot(DialogMilliseconds, &dialog, &QDialog::accept);
        dialog.exec();
        After(1000, [&] {
            wallLater = Seconds();
            elapsedLater = SimulationState.Elapsed;
            timeShownLater = window->Edit2->text();
            window->Button6->click();
        });
    });
    wall.start();
    Start();
    EXPECT_GT(elapsedAtDialog, 0.0);
    EXPECT_GT(elapsedLater, elapsedAtDialog);
    const double openClock = wallLater - wallAtDialog - DialogMilliseconds / 1e3;
    EXPECT_LT(elapsedLater - elapsedAtDialog, openClock + 0.7)
        << "the run made up for the time the dialog was open";
    // What the pupil reads: the time read-out ("2,9 s") did not leap either.
    const double timeShown = ShownNumber(timeShownLater);
    ASSERT_FALSE(std::isnan(timeShown)) << timeShownLater.toStdString();
    EXPECT_LT(timeShown - elapsedAtDialog, openClock + 0.75) << timeShownLater.toStdString();
}

TEST_F(RealTimePace, StartDuringAPacedRunRunsOnItsOwnClock) {
    PressCtrlE();
    double wallAtInnerStart = 0;
    double wallInInner = 0;
    double elapsedInInner = 0;
    double wallAtInnerEnd = 0;
    After(1500, [&] {
        After(1500, [&] {
            wallInInner = Seconds();
            elapsedInInner = SimulationState.Elapsed;
            window->Button6->click();
        });
        wallAtInnerStart = Seconds();
        window->Button1->click();
        wallAtInnerEnd = Seconds();
    });
    wall.start();
    Start();
    const double wallAtEnd = Seconds();
    // Its time counts from its own start; on the outer run's clock it would
    // race ahead by the 1.5 s that run had gone.
    EXPECT_GT(elapsedInInner, 0.0);
    EXPECT_LT(elapsedInInner, wallInInner - wallAtInnerStart + 0.8);
    // "Löschen" ended both at once.
    EXPECT_LT(wallAtEnd - wallAtInnerEnd, 1.0);
    EXPECT_LT(wallAtInnerEnd - wallInInner, 1.0);
    EXPECT_EQ(window->Runs().InProgress(), 0);
}

// The pace is a group of four commands in the menus, one of them ticked, each
// on a key of its own.
TEST_F(RealTimePace, PacesAreAGroupOfCommandsWithAKeyEach) {
    struct Choice {
        const char* name;
        const char* text;
        Qt::Key key;
        double pace;
    };
    const Choice choices[] = {
        {"PaceAsFastAsPossible", "So schnell wie möglich", Qt::Key_0, 0},
        {"RealTimePace", "Echtzeit", Qt::Key_1, 1},
        {"PaceHalf", "Zeitlupe ½", Qt::Key_2, 0.5},
        {"PaceQuarter", "Zeitlupe ¼", Qt::Key_4, 0.25},
    };
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.name);
        auto* command = window->findChild<QAction*>(choice.name);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->text(), QString::fromUtf8(choice.text));
        EXPECT_TRUE(command->isShortcutVisibleInContextMenu());
        for (QWidget* surface :
             {static_cast<QWidget*>(window->PaintBox1), static_cast<QWidget*>(window->PaintBox2)}) {
            EXPECT_TRUE(surface->actions().contains(command));
        }
        QTest::keyClick(window->windowHandle(), choice.key, Qt::ControlModifier);
        EXPECT_EQ(window->Runs().Pace(), choice.pace);
        for (const Choice& other : choices) {
            EXPECT_EQ(window->findChild<QAction*>(other.name)->isChecked(), &other == &choice)
                << other.name;
        }
    }
}

// At half the real pace a default descent of 35.9 s takes 71.8 s of wall
// time. Checked on a clock eight times as fast as the wall clock, so it takes
// 9 s; the run waits without using the processor all the same.
TEST_F(RealTimePace, HalfPaceKeepsADefaultRunToWithinOnePercent) {
    constexpr double ClockRate = 8;
    window->Runs().SetClockRate(ClockRate);
    window->findChild<QAction*>("PaceHalf")->trigger();
    const double processorBefore = ProcessorSeconds();
    wall.start();
    Start();
    const double wallSeconds = Seconds();
    const double processorSeconds = ProcessorSeconds() - processorBefore;
    const double expected = SimulationState.Elapsed / 0.5;
    EXPECT_NEAR(wallSeconds * ClockRate, expected, 0.01 * expected);
    EXPECT_LT(processorSeconds, 0.5 * wallSeconds);
    EXPECT_EQ(window->Edit2->text(), "35,9 s");
}

// At 1 % with rolling friction the car never moves a pixel, so the run has
// no frame to wait at: it keeps the pace all the same, and the time read-out
// goes on with the clock, many times a second.
TEST_F(RealTimePace, AStandingCarKeepsThePaceAndItsReadoutsFollowTheClock) {
    window->ScrollBar1->setValue(1);
    window->CheckBox2->click();
    PressCtrlE();
    const double processorBefore = ProcessorSeconds();
    double worstLag = 0;
    int samples = 0;
    auto* poll = new QTimer(window.get());
    QObject::connect(poll, &QTimer::timeout, window.get(), [&, poll] {
        if (Seconds() > 2.5) {
            poll->stop();
            window->Button6->click();
            return;
        }
        if (Seconds() < 0.3) {
            return;
        }
        const double shown = ShownNumber(window->Edit2->text());
        ASSERT_FALSE(std::isnan(shown)) << window->Edit2->text().toStdString();
        worstLag = std::max(worstLag, SimulationState.Elapsed - shown);
        ++samples;
    });
    poll->start(50);
    wall.start();
    Start();
    const double wallSeconds = Seconds();
    const double processorSeconds = ProcessorSeconds() - processorBefore;
    // Stopped at 2.5 s of wall time (a loaded machine may fall behind).
    EXPECT_LT(SimulationState.Elapsed, wallSeconds + 0.3);
    EXPECT_GT(SimulationState.Elapsed, 1.0);
    EXPECT_LT(processorSeconds, 0.5 * wallSeconds);
    // Written at least ten times a second: never more than a tenth behind,
    // plus the tenth the text rounds away.
    EXPECT_GT(samples, 10);
    EXPECT_LT(worstLag, 0.25);
}

// A run waits for the clock at every few thousand steps; on a clock a
// thousand times slower than the wall clock each such wait takes seconds, and
// a stop ends it at once.
struct Ending {
    const char* name;
    std::function<void(TForm1&)> end;
};

class EndingAWait : public RealTimePace, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingAWait, EndsTheRunAndTheProgramAtOnce) {
    constexpr double ClockRate = 0.001;
    window->Runs().SetClockRate(ClockRate);
    window->ScrollBar1->setValue(1);
    PressCtrlE();
    double wallAtEnd = 0;
    double aheadAtEnd = 0;
    auto* poll = new QTimer(window.get());
    QObject::connect(poll, &QTimer::timeout, window.get(), [&, poll] {
        // In seconds of the wall clock.
        aheadAtEnd = SimulationState.Elapsed / ClockRate - Seconds();
        if (aheadAtEnd > 1.0) {
            poll->stop();
            wallAtEnd = Seconds();
            GetParam().end(*window);
        } else if (Seconds() > 10) {
            poll->stop();
            window->Button6->click(); // too loaded a machine to get ahead
        }
    });
    poll->start(20);
    wall.start();
    Start();
    const double wallAtReturn = Seconds();
    if (wallAtEnd == 0) {
        GTEST_SKIP() << "the run never got ahead of the wall clock";
    }
    EXPECT_LT(wallAtReturn - wallAtEnd, 0.75) << "waited on for " << aheadAtEnd << " s";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(FrameBitmap, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EndingAWait,
    ::testing::Values(Ending{"Ende", [](TForm1& form) { form.Button2->click(); }},
                      Ending{"CloseBox", [](TForm1& form) { form.close(); }}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

} // namespace
