// The context menu of the chart and the scene and its keys: the chart to the
// clipboard and to a PNG file, the latest run's rows to a CSV file that reads
// exactly as downhill-run's.

#include "simulation/LatestRun.h"
#include "simulation/TraceRows.h"
#include "tests/support/Pixels.h"
#include "tests/support/RunningWindow.h"
#include "ui/ChartExport.h"
#include "ui/SaveFileDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <sys/stat.h>

namespace {

QByteArray Slurp(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray WithoutLastRow(const QByteArray& csv) {
    return csv.left(csv.lastIndexOf('\n', csv.size() - 2) + 1);
}

// The first number of the last row: the time.
double LastRowElapsed(const QByteArray& csv) {
    return csv.mid(WithoutLastRow(csv).size()).split(',').value(0).toDouble();
}

// What a message box showed, once one has been closed.
struct MessageSeen {
    bool shown = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
};

class Export : public RunningWindow {
protected:
    void SetUp() override {
        RunningWindow::SetUp();
        LatestRun.Clear();
        ASSERT_TRUE(dir.isValid());
        // The save dialog answers with the next queued path, or cancels.
        SetSaveFileAsker([this](QWidget*, const QString& caption, const QString&, const QString&,
                                const QString&) {
            asked.push_back(caption);
            if (answers.empty()) {
                return QString();
            }
            const QString path = answers.front();
            answers.pop_front();
            if (whileDialogOpen) {
                whileDialogOpen();
            }
            return path;
        });
    }

    void TearDown() override {
        SetSaveFileAsker({});
        RunningWindow::TearDown();
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // The keys act in the active window; a closed message box leaves none
    // active on the offscreen platform, where no window manager hands it back.
    void PressCtrl(Qt::Key key) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), key, Qt::ControlModifier);
    }

    // Calls `handle` with the next popup or modal window of type T to open.
    // Owned by the window: one that never sees its window (a save expected to
    // succeed) ends with the test and cannot take a later test's.
    template <class T> void OnNext(std::function<void(T*)> handle) {
        auto* poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, poll, [handle, poll] {
            QWidget* open = QApplication::activePopupWidget();
            if (open == nullptr) {
                open = QApplication::activeModalWidget();
            }
            if (auto* widget = qobject_cast<T*>(open)) {
                poll->deleteLater();
                handle(widget);
            }
        });
        poll->start(10);
    }

    // Closes the next message box that opens and tells what it said.
    std::shared_ptr<MessageSeen> CloseNextMessageBox() {
        auto seen = std::make_shared<MessageSeen>();
        OnNext<QMessageBox>([seen](QMessageBox* box) {
            seen->shown = true;
            seen->icon = box->icon();
            seen->text = box->text();
            box->close();
        });
        return seen;
    }

    // downhill-run's CSV of a descent with the window's default settings.
    QByteArray CommandLineCsv() const {
        const QString csv = Path("command-line.csv");
        const std::string command =
            std::string(DOWNHILL_RUN) + " --csv '" + csv.toStdString() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return Slurp(csv);
    }

    QTemporaryDir dir;
    std::deque<QString> answers;
    std::vector<QString> asked;
    std::function<void()> whileDialogOpen;
};

TEST_F(Export, RowsSavedDuringAndAfterARunAreDownhillRunsTrace) {
    const TSimulationState expected = Unattended(SimulationState);
    answers = {Path("during.csv"), Path("after.csv")};
    // While the dialog is open the window handles events, and the run waits.
    double elapsedWhenOpened = -1;
    double elapsedWhenClosed = -2;
    whileDialogOpen = [&] {
        elapsedWhenOpened = SimulationState.Elapsed;
        QTest::qWait(100);
        elapsedWhenClosed = SimulationState.Elapsed;
    };
    WhenRunning([] { return After(10); }, [this] { PressCtrl(Qt::Key_S); });
    Start();
    whileDialogOpen = nullptr;
    EXPECT_GT(elapsedWhenOpened, 10.0);
    EXPECT_EQ(elapsedWhenClosed, elapsedWhenOpened);
    // Nothing of the run was lost to the save.
    EXPECT_EQ(SimulationState.Elapsed, expected.Elapsed);
    EXPECT_EQ(SimulationState.Speed, expected.Speed);

    PressCtrl(Qt::Key_S);
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[0], "Messwerte speichern");
    const QByteArray after = Slurp(Path("after.csv"));
    EXPECT_EQ(after, CommandLineCsv());
    EXPECT_TRUE(after.startsWith("elapsed_s,speed_mps,speed_kmh,distance_m,accel_mps2\n0,"));
    // After the run: last the state the read-outs show.
    EXPECT_EQ(LastRowElapsed(after), SimulationState.Elapsed);
    // During the run: the rows so far, whole lines, and last the state the run
    // stood at.
    const QByteArray during = Slurp(Path("during.csv"));
    EXPECT_GT(during.count('\n'), 50);
    EXPECT_LT(during.size(), after.size());
    EXPECT_TRUE(during.endsWith('\n'));
    EXPECT_TRUE(after.startsWith(WithoutLastRow(during)));
    EXPECT_EQ(LastRowElapsed(during), elapsedWhenOpened);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3) << "no temporary files left";
}

// Saved while the run is paused: the rows end with the state it stopped at.
TEST_F(Export, RowsSavedWhilePausedEndWhereTheRunStands) {
    answers = {Path("paused.csv"), Path("after.csv")};
    TSimulationState paused;
    WhenRunning([] { return After(5); },
                [this, &paused] {
                    window->Button4->click();
                    QTimer::singleShot(0, window.get(), [this, &paused] {
                        paused = SimulationState;
                        PressCtrl(Qt::Key_S);
                        window->Button5->click();
                    });
                });
    Start();
    const QByteArray saved = Slurp(Path("paused.csv"));
    ASSERT_FALSE(saved.isEmpty());
    std::string last;
    AppendTraceCsvRow(last, TraceRowOf(paused));
    EXPECT_TRUE(saved.endsWith(QByteArray::fromStdString(last))) << saved.right(200).toStdString();
    EXPECT_EQ(saved.count(QByteArray::fromStdString(last)), 1);
    PressCtrl(Qt::Key_S);
    EXPECT_TRUE(Slurp(Path("after.csv")).startsWith(WithoutLastRow(saved)));
}

TEST_F(Export, RowsAreThoseOfTheLatestRunUntilLoeschen) {
    // Before any run there is nothing to save, and no dialog opens for it.
    auto seen = CloseNextMessageBox();
    PressCtrl(Qt::Key_S);
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(seen->icon, QMessageBox::Information);
    EXPECT_TRUE(asked.empty());

    // A run started inside a run: its rows alone, from the top; the outer
    // run's step after the inner one's end adds none.
    WhenRunning([] { return After(5); }, [this] { Start(); });
    Start();
    answers = {Path("nested.csv")};
    PressCtrl(Qt::Key_S);
    EXPECT_EQ(Slurp(Path("nested.csv")), CommandLineCsv());

    // "Löschen" drops the rows with the chart and the read-outs.
    window->Button6->click();
    answers = {Path("cleared.csv")};
    seen = CloseNextMessageBox();
    PressCtrl(Qt::Key_S);
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(asked.size(), 1U);
    EXPECT_FALSE(QFileInfo::exists(Path("cleared.csv")));
}

TEST_F(Export, CopiedAndSavedChartIsTheChartOnScreen) {
    Start();
    QGuiApplication::clipboard()->clear();
    PressCtrl(Qt::Key_C);
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);

    // The chart picture with its paint box over it, as the window shows them,
    // but without the scale arrows and their frames lying over them; exactly
    // the picture's rectangle.
    const QRect area = window->Image3->geometry();
    ASSERT_EQ(copied.size(), area.size());
    const QImage shown = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    QRegion controls;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != window->Image3 && child != window->PaintBox2 && child->isVisible()) {
            controls += child->geometry().translated(-area.topLeft());
        }
    }
    int compared = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            if (!controls.contains(QPoint(x, y))) {
                ASSERT_EQ(Rgb(copied, x, y), Rgb(shown, x, y)) << x << "," << y;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, area.width() * area.height() * 9 / 10);
    // The run's trace is in it, and the chart's label at the left edge.
    EXPECT_GT(CountColor(copied, copied.rect(), QColor(0, 0, 255)), 300);
    // Nothing of the window's grey around it: not in the top row, where the
    // paint box reaches one row above the picture, nor in the right column.
    const QRgb grey = window->palette().color(QPalette::Window).rgb();
    for (int x = 0; x < copied.width(); ++x) {
        ASSERT_NE(Rgb(copied, x, 0), grey) << "top row, x " << x;
    }
    for (int y = 0; y < copied.height(); ++y) {
        ASSERT_NE(Rgb(copied, copied.width() - 1, y), grey) << "right column, y " << y;
    }

    // "Diagramm speichern …" from the scene's context menu: the same picture.
    answers = {Path("chart.png")};
    QStringList entries;
    OnNext<QMenu>([&entries](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            entries << action->text() + "\t" + action->shortcut().toString();
        }
        menu->close();
        menu->actions().at(1)->trigger();
    });
    // Through the window, as the window system delivers it, so the toolkit
    // turns the right button into a context menu request.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      window->PaintBox1->mapTo(window.get(), QPoint(500, 100)));
    ASSERT_TRUE(QTest::qWaitFor([&entries] { return !entries.empty(); }, 2000));
    EXPECT_EQ(entries,
              (QStringList{"Diagramm kopieren\tCtrl+C", "Diagramm speichern …\tCtrl+Shift+S",
                           "Messwerte speichern …\tCtrl+S", "Messreihe anzeigen …\tCtrl+M", "\t",
                           "Kräfte anzeigen\tCtrl+K", "\t", "So schnell wie möglich\tCtrl+0",
                           "Echtzeit\tCtrl+E", "Zeitlupe ½\tCtrl+2", "Zeitlupe ¼\tCtrl+4"}));
    EXPECT_EQ(QImage(Path("chart.png")).convertToFormat(QImage::Format_RGB32), copied);
}

// The picture's format is the one its name asks for.
TEST_F(Export, SavedChartHasTheFormatItsNameAsks) {
    Start();
    struct Case {
        const char* name;
        QByteArray magic;
    };
    for (const Case& c : {Case{"bild.png", "\x89PNG\r\n"}, Case{"bild.jpg", "\xFF\xD8\xFF"},
                          Case{"Bild.JPEG", "\xFF\xD8\xFF"}}) {
        SCOPED_TRACE(c.name);
        answers = {Path(c.name)};
        window->PaintBox2->actions().at(1)->trigger();
        const QByteArray saved = Slurp(Path(c.name));
        EXPECT_TRUE(saved.startsWith(c.magic)) << saved.left(8).toHex().toStdString();
        EXPECT_EQ(QImage::fromData(saved).size(), QSize(690, 444));
    }
}

TEST_F(Export, AFailedSaveShowsWhyAndLeavesNothing) {
    Start();
    ASSERT_EQ(::mkfifo(Path("pipe").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct Case {
        const char* target;
        Qt::Key key; // Ctrl+key, or the menu's "Diagramm speichern …" without a key
    };
    for (const Case& c :
         {Case{"no/such/folder/rows.csv", Qt::Key_S}, Case{"folder", Qt::Key_S},
          Case{"pipe", Qt::Key_S}, Case{"no/such/folder/chart.png", Qt::Key_unknown},
          Case{"pipe", Qt::Key_unknown}}) {
        SCOPED_TRACE(c.target);
        answers = {Path(c.target)};
        auto seen = CloseNextMessageBox();
        if (c.key != Qt::Key_unknown) {
            PressCtrl(c.key);
        } else {
            window->PaintBox2->actions().at(1)->trigger();
        }
        EXPECT_TRUE(seen->shown);
        EXPECT_EQ(seen->icon, QMessageBox::Critical);
        EXPECT_TRUE(seen->text.contains(QDir::toNativeSeparators(Path(c.target))))
            << seen->text.toStdString();
        EXPECT_EQ(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            (QStringList{"folder", "pipe"}));
        EXPECT_TRUE(QDir(Path("folder")).isEmpty());
        EXPECT_FALSE(QFileInfo(Path("pipe")).isFile());
    }
}

} // namespace

// Replacing a file goes by way of a temporary file beside it: that must work
// for every name a file can have, and replace the file a link leads to, not
// the link.
TEST_F(Export, ReplacingKeepsLinksAndTakesTheLongestNames) {
    Start();
    answers = {Path("fresh.csv")};
    PressCtrl(Qt::Key_S);
    const QByteArray rows = Slurp(Path("fresh.csv"));
    ASSERT_FALSE(rows.isEmpty());
    const QString longest = QString(251, QLatin1Char('a')) + ".csv"; // 255 bytes
    const QString umlauts = QString(125, QChar(0x00E4)) + ".csv";    // 254 bytes
    ASSERT_TRUE(QFile::link("real.csv", Path("link.csv")));
    struct Case {
        QString saved;  // the name chosen in the dialog
        QString holder; // the file that gets the rows
    };
    for (const Case& c :
         {Case{longest, longest}, Case{umlauts, umlauts}, Case{"link.csv", "real.csv"}}) {
        SCOPED_TRACE(c.saved.toStdString());
        QFile old(Path(c.holder));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\n");
        old.close();
        answers = {Path(c.saved)};
        auto seen = CloseNextMessageBox();
        PressCtrl(Qt::Key_S);
        EXPECT_FALSE(seen->shown) << seen->text.toStdString();
        EXPECT_EQ(Slurp(Path(c.holder)), rows);
    }
    EXPECT_TRUE(QFileInfo(Path("link.csv")).isSymbolicLink());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{longest, "fresh.csv", "link.csv", "real.csv", umlauts}));
}

// A chain of links that never reaches a file is refused, as downhill-run
// refuses it, and left as it was.
TEST_F(Export, ALinkLoopIsRefusedWithItsCause) {
    Start();
    ASSERT_TRUE(QFile::link("loop-b.csv", Path("loop-a.csv")));
    ASSERT_TRUE(QFile::link("loop-a.csv", Path("loop-b.csv")));
    ASSERT_TRUE(QFile::link("self.csv", Path("self.csv")));
    for (const char* target : {"loop-a.csv", "self.csv"}) {
        SCOPED_TRACE(target);
        answers = {Path(target)};
        auto seen = CloseNextMessageBox();
        PressCtrl(Qt::Key_S);
        EXPECT_TRUE(seen->text.contains("Zu viele symbolische Verknüpfungen"))
            << seen->text.toStdString();
        EXPECT_TRUE(QFileInfo(Path(target)).isSymbolicLink());
    }
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                             QDir::Name),
              (QStringList{"loop-a.csv", "loop-b.csv", "self.csv"}));
}
