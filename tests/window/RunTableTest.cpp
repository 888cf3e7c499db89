// The "Messreihe": a row for every run, in a window of its own with the table,
// sorting, the clipboard, a CSV file and "Leeren".

#include "ui/RunTable.h"

#include "simulation/NumberFormat.h"
#include "tests/support/RunningWindow.h"
#include "ui/RunTableWindow.h"
#include "ui/SaveFileDialog.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

class Messreihe : public RunningWindow {
protected:
    void SetUp() override {
        RunningWindow::SetUp();
        RunTable::Instance().Clear();
    }

    void TearDown() override {
        SetSaveFileAsker({});
        RunningWindow::TearDown();
    }

    // "Messreihe anzeigen …" by its key, as the user presses it.
    QWidget* Open() {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
        QWidget* shown = RunTableWindow();
        EXPECT_NE(shown, nullptr);
        if (shown != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
        }
        return shown;
    }

    static QTableView* Table(QWidget* shown) { return shown->findChild<QTableView*>(); }

    static QPushButton* Button(QWidget* shown, const QString& text) {
        for (QPushButton* button : shown->findChildren<QPushButton*>()) {
            if (button->text() == text) {
                return button;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }

    // The cells the table shows, row by row, in the order shown.
    static std::vector<QStringList> Cells(QTableView* table) {
        std::vector<QStringList> rows;
        const QAbstractItemModel* model = table->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c) {
                row << model->index(r, c).data().toString();
            }
            rows.push_back(row);
        }
        return rows;
    }

    // What downhill-run says of one descent with these options.
    static nlohmann::json CommandLine(const std::string& options) {
        const std::string command = std::string(DOWNHILL_RUN) + " --json " + options;
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
                out.append(buffer, n);
            }
            ::pclose(pipe);
        }
        return nlohmann::json::parse(out);
    }
};

// A run that arrives, one ended by "Start" again and one ended by "Löschen":
// each adds its row in the order they were started, and "Löschen" keeps them.
TEST_F(Messreihe, EveryRunAddsItsRowMarkedByHowItEnded) {
    window->ScrollBar1->setValue(30);
    Start();
    WhenRunning([] { return After(3); }, [this] { Start(); });
    Start();
    WhenRunning([] { return After(2); }, [this] { window->Button6->click(); });
    Start();

    const std::vector<DescentSummary>& rows = RunTable::Instance().Rows();
    ASSERT_EQ(rows.size(), 4u);
    const nlohmann::json single = CommandLine("--gradient 30");
    for (const std::size_t arrived : {0u, 2u}) {
        SCOPED_TRACE(arrived);
        EXPECT_EQ(rows[arrived].end, DescentEnd::Arrived);
        EXPECT_EQ(rows[arrived].settings.gradient, 30);
        EXPECT_EQ(rows[arrived].steps, single["steps"].get<std::int64_t>());
        EXPECT_EQ(rows[arrived].speed, single["speed"].get<double>());
        EXPECT_EQ(rows[arrived].elapsed, single["elapsed"].get<double>());
    }
    // The restarted one stood where the second "Start" found it.
    EXPECT_EQ(rows[1].end, DescentEnd::Restarted);
    EXPECT_GT(rows[1].elapsed, 3.0);
    EXPECT_LT(rows[1].elapsed, rows[0].elapsed / 2);
    EXPECT_LT(rows[1].steps, rows[0].steps / 2);
    EXPECT_EQ(rows[3].end, DescentEnd::Stopped);
    EXPECT_LT(rows[3].distance, 1000.0);

    QWidget* shown = Open();
    ASSERT_NE(shown, nullptr);
    const std::vector<QStringList> cells = Cells(Table(shown));
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(
        cells[0],
        (QStringList{"30", "1500", "0,5", "3,0", "aus", "aus", "1",
                     QString::fromStdString(FloatToStrF(rows[0].elapsed, 6, 1, ',')), "1000,0",
                     cells[0][9], cells[0][10], QString::number(rows[0].steps), "Ziel"}));
    EXPECT_EQ(cells[1][12], "neu gestartet");
    EXPECT_EQ(cells[3][12], "gestoppt");
    EXPECT_EQ(Table(shown)->model()->headerData(0, Qt::Horizontal).toString(), "Steigung (%)");
}

// Sorted by a click on a column's name; "Kopieren" and "Speichern …" take
// the table as shown; Ctrl+C the selected rows; "Leeren" empties it.
TEST_F(Messreihe, CopySaveAndClearTakeTheTableAsShown) {
    for (const int gradient : {30, 20, 25}) {
        window->ScrollBar1->setValue(gradient);
        Start();
    }
    QWidget* shown = Open();
    ASSERT_NE(shown, nullptr);
    QTableView* table = Table(shown);
    QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
    const std::vector<QStringList> sorted = Cells(table);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ((QStringList{sorted[0][0], sorted[1][0], sorted[2][0]}),
              (QStringList{"20", "25", "30"}));
    // The run numbers stay with their rows.
    EXPECT_EQ(table->model()->headerData(0, Qt::Vertical).toInt(), 2);

    QGuiApplication::clipboard()->clear();
    Button(shown, "Kopieren")->click();
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("Steigung (%)\tMasse (kg)\t")) << lines[0].toStdString();
    for (std::size_t r = 0; r < sorted.size(); ++r) {
        EXPECT_EQ(lines[static_cast<int>(r) + 1].split('\t'), sorted[r]);
    }

    // The keyboard: into the table, up to the first row, down to the second,
    // copy it.
    table->setFocus(Qt::TabFocusReason);
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    QTest::keyClick(table, Qt::Key_PageUp);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList selected =
        QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected[1].split('\t'), sorted[1]);

    QTemporaryDir dir;
    const QString path = dir.filePath("Messreihe.csv");
    SetSaveFileAsker([&path](QWidget*, const QString&, const QString&, const QString&,
                             const QString&) { return path; });
    Button(shown, "Speichern …")->click();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> csv = saved.readAll().split('\n');
    ASSERT_EQ(csv.size(), 5); // the last one empty, after the final newline
    EXPECT_TRUE(csv[0].startsWith("Steigung (%),Masse (kg),"));
    EXPECT_TRUE(csv[1].startsWith("20,1500,0.5,3,aus,aus,1,")) << csv[1].toStdString();
    EXPECT_TRUE(csv[3].startsWith("30,")) << csv[3].toStdString();

    Button(shown, "Leeren")->click();
    EXPECT_EQ(table->model()->rowCount(), 0);
    EXPECT_TRUE(RunTable::Instance().Rows().empty());
    EXPECT_FALSE(Button(shown, "Kopieren")->isEnabled());
    // A run afterwards shows up at once in the open window.
    Start();
    EXPECT_EQ(table->model()->rowCount(), 1);
    EXPECT_TRUE(Button(shown, "Kopieren")->isEnabled());
}

// Tab goes from the table to each button; the window fits the screen; Escape
// closes it, and the table lives on for the next opening.
TEST_F(Messreihe, KeyboardReachesEverythingAndTheWindowFitsTheScreen) {
    Start();
    QWidget* shown = Open();
    ASSERT_NE(shown, nullptr);
    const QRect free = shown->screen()->availableGeometry();
    EXPECT_TRUE(free.contains(shown->frameGeometry())) << free.width() << "x" << free.height();
    EXPECT_LE(shown->frameGeometry().width(), 1024);
    EXPECT_LE(shown->frameGeometry().height(), 768);

    QTableView* table = Table(shown);
    table->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        reached << (button != nullptr ? button->text() : QStringLiteral("?"));
    }
    EXPECT_EQ(reached, (QStringList{"Kopieren", "Speichern …", "Leeren", "Schließen"}));
    EXPECT_EQ(table->accessibleName(), "Messreihe");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return RunTableWindow() == nullptr; }, 2000));
    EXPECT_EQ(RunTable::Instance().Rows().size(), 1u);
    QWidget* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Table(again)->model()->rowCount(), 1);
}

} // namespace
