// The dialogs and message boxes the window opens: on the window the user sees
// (also when the form is shown inside the scaled-down window), modal, with
// their German titles, Qt's own texts in the user's language, a save dialog
// that never reads the files it lists, and the keyboard back on the window
// once they are closed.

#include "platform/Application.h"
#include "simulation/LatestRun.h"
#include "tests/support/RunningWindow.h"
#include "ui/FittedWindow.h"
#include "ui/QtTranslations.h"
#include "ui/SaveFileDialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// What a dialog looked like while it was open.
struct DialogSeen {
    bool shown = false;
    bool isWindow = false;
    bool embedded = true; // drawn inside a graphics scene
    QWidget* parentWindow = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QString title;
};

DialogSeen Describe(QWidget* dialog) {
    DialogSeen seen;
    seen.shown = true;
    seen.isWindow = dialog->isWindow();
    seen.embedded = dialog->graphicsProxyWidget() != nullptr;
    seen.parentWindow =
        dialog->parentWidget() != nullptr ? dialog->parentWidget()->window() : nullptr;
    seen.modality = dialog->windowModality();
    seen.title = dialog->windowTitle();
    return seen;
}

class Dialogs : public RunningWindow {
protected:
    void SetUp() override {
        RunningWindow::SetUp();
        LatestRun.Clear();
        ASSERT_TRUE(dir.isValid());
    }

    void TearDown() override {
        SetSaveFileAsker({});
        fitted.reset();
        RunningWindow::TearDown();
    }

    // The form inside the scaled-down window, as on a small screen.
    void ShowScaledDown() {
        fitted = std::make_unique<FittedWindow>(*window, 0.75);
        fitted->show();
        fitted->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fitted.get()));
    }

    // The window on the screen: the form, or the scaled-down window holding it.
    QWidget* ScreenWindow() const {
        return fitted ? static_cast<QWidget*>(fitted.get()) : window.get();
    }

    void PressCtrl(Qt::Key key) {
        ScreenWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ScreenWindow()));
        QTest::keyClick(ScreenWindow()->windowHandle(), key, Qt::ControlModifier);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Calls `handle` with the next modal window or popup of type T to open,
    // within this test.
    template <class T> void OnNext(std::function<void(T*)> handle) {
        auto* poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, poll, [handle, poll] {
            QWidget* open = QApplication::activePopupWidget();
            if (open == nullptr) {
                open = QApplication::activeModalWidget();
            }
            // Also one that is not modal, or drawn inside a graphics scene.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (open == nullptr && qobject_cast<T*>(window) != nullptr && window->isVisible()) {
                    open = window;
                }
            }
            if (auto* widget = qobject_cast<T*>(open); widget != nullptr && widget->isVisible()) {
                poll->stop();
                poll->deleteLater();
                handle(widget);
            }
        });
        poll->start(10);
    }

    template <class T = QDialog> std::shared_ptr<DialogSeen> CloseNext() {
        auto seen = std::make_shared<DialogSeen>();
        OnNext<T>([seen](T* dialog) {
            *seen = Describe(dialog);
            dialog->reject();
        });
        return seen;
    }

    QTemporaryDir dir;
    std::unique_ptr<FittedWindow> fitted;
};

// Each dialog of the window, shown directly and inside the scaled-down window.
TEST_F(Dialogs, OpenOnTheWindowOnTheScreenModalWithTheirTitles) {
    struct Case {
        const char* name;
        QString title;
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"no values", "Messwerte speichern",
         [this] {
             LatestRun.Clear();
             PressCtrl(Qt::Key_S);
         }},
        {"saving the rows", "Messwerte speichern",
         [this] {
             LatestRun.Record(LatestRun.BeginRun(), SimulationState);
             PressCtrl(Qt::Key_S);
         }},
        {"saving the chart", "Diagramm speichern",
         [this] { window->PaintBox2->actions().at(1)->trigger(); }},
        {"a failed save", "Diagramm speichern",
         [this] {
             SetSaveFileAsker(
                 [](QWidget*, const QString&, const QString&, const QString&, const QString&) {
                     return QStringLiteral("/no/such/folder/x.png");
                 });
             window->PaintBox2->actions().at(1)->trigger();
             SetSaveFileAsker({});
         }},
        {"an exception's report", "Unerwarteter Fehler",
         [] { Application::RunHandler([] { throw std::runtime_error("kaputt"); }); }},
    };
    for (const bool scaledDown : {false, true}) {
        if (scaledDown) {
            ShowScaledDown();
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (scaledDown ? ", scaled down" : ", shown directly"));
            auto seen = CloseNext();
            c.open();
            ASSERT_TRUE(seen->shown);
            EXPECT_TRUE(seen->isWindow);
            EXPECT_FALSE(seen->embedded);
            EXPECT_EQ(seen->parentWindow, ScreenWindow());
            EXPECT_EQ(seen->modality, Qt::ApplicationModal);
            EXPECT_EQ(seen->title, c.title);
            // The keyboard is back on the window, without being handed back.
            EXPECT_TRUE(QTest::qWaitFor(
                [this] { return QApplication::activeWindow() == ScreenWindow(); }, 2000));
        }
    }
}

// A save whose file could not be written does not move the next dialog there.
TEST_F(Dialogs, NextSaveDialogOpensWhereTheLastSaveSucceeded) {
    LatestRun.Record(LatestRun.BeginRun(), SimulationState);
    QStringList openedIn;
    const auto saveAs = [this, &openedIn](const QString& path) {
        OnNext<QFileDialog>([&openedIn, path](QFileDialog* dialog) {
            openedIn << dialog->directory().absolutePath();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
        PressCtrl(Qt::Key_S);
    };
    saveAs(Path("saved.csv"));
    ASSERT_TRUE(QFileInfo::exists(Path("saved.csv")));
    const auto error = CloseNext<QMessageBox>();
    saveAs("/proc/x.csv");
    EXPECT_TRUE(error->shown);
    saveAs({});
    ASSERT_EQ(openedIn.size(), 3);
    EXPECT_EQ(openedIn[1], QDir(dir.path()).absolutePath());
    EXPECT_EQ(openedIn[2], QDir(dir.path()).absolutePath());
}

// The name the dialog returns for what the user typed: a name without an
// ending the filter offers gets the default one, so the file's name says what
// it holds.
TEST_F(Dialogs, SaveDialogGivesTheNameAnEndingTheFilterOffers) {
    struct Case {
        const char* typed;
        const char* returned;
    };
    for (const Case& c :
         {Case{"bild", "bild.png"}, Case{"bild.png", "bild.png"}, Case{"bild.jpg", "bild.jpg"},
          Case{"Bild.JPEG", "Bild.JPEG"}, Case{"bild.txt", "bild.txt.png"}}) {
        SCOPED_TRACE(c.typed);
        RememberSaveFolder(Path("x"));
        OnNext<QFileDialog>([&c](QFileDialog* dialog) {
            // The same dialog where the platform offers one of its own, which
            // would not add the ending.
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, c.typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        const QString chosen = AskSaveFileName(window.get(), "Diagramm speichern", "Diagramm.png",
                                               "PNG- und JPEG-Bilder (*.png *.jpg *.jpeg)", "png");
        EXPECT_EQ(chosen, Path(c.returned));
    }
}

// Return on a name no disk takes says so and leaves the dialog open for a
// shorter one; a name of the longest length still goes through.
TEST_F(Dialogs, SaveDialogSaysWhenANameIsTooLong) {
    RememberSaveFolder(Path("x"));
    const QString longest = QString(251, QLatin1Char('a')) + ".csv"; // 255 bytes
    QString said;
    OnNext<QFileDialog>([&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QString(256, QLatin1Char('a')));
        OnNext<QMessageBox>([&said](QMessageBox* box) {
            said = box->text();
            box->accept();
        });
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        name->selectAll();
        QTest::keyClicks(name, longest);
        QTest::keyClick(name, Qt::Key_Return);
    });
    const QString chosen = AskSaveFileName(window.get(), "Messwerte speichern", "Messwerte.csv",
                                           "CSV-Dateien (*.csv)", "csv");
    EXPECT_TRUE(said.contains("Der Name ist zu lang.")) << said.toStdString();
    EXPECT_EQ(chosen, Path(longest));
}

// Raw inotify events in one folder: which of its files were opened or read.
class FileReadProbe {
public:
    explicit FileReadProbe(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(fd_, folder.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS);
    }
    ~FileReadProbe() { ::close(fd_); }
    FileReadProbe(const FileReadProbe&) = delete;
    FileReadProbe& operator=(const FileReadProbe&) = delete;

    bool Works() const { return fd_ >= 0; }

    // Files inside the folder opened or read since the last call.
    QStringList FilesTouched() {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while ((length = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if (event->len > 0 && (event->mask & IN_ISDIR) == 0) {
                    names << QString::fromLocal8Bit(event->name);
                }
                p += sizeof(inotify_event) + event->len;
            }
        }
        names.removeDuplicates();
        return names;
    }

private:
    int fd_;
};

// The dialog lists a folder, with its icons and types, from names and kinds
// alone: a file whose name says nothing is not read to guess its type (under
// /proc that read may block for good), and a pipe without a writer is not
// opened.
TEST_F(Dialogs, SaveDialogNeverReadsTheFilesItLists) {
    for (const char* name : {"daten.xyz", "ohne-endung", "tabelle.csv"}) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1,2,3\n");
    }
    ASSERT_EQ(::mkfifo(Path("rohr").toLocal8Bit().constData(), 0600), 0);
    FileReadProbe probe(dir.path());
    ASSERT_TRUE(probe.Works());
    probe.FilesTouched();

    RememberSaveFolder(Path("x"));
    QStringList listed;
    OnNext<QFileDialog>([&listed](QFileDialog* dialog) {
        auto* view = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        // Every entry with its icon and type, as the detail view shows them.
        QAbstractItemModel* model = view->model();
        const auto entries = [view, model] { return model->rowCount(view->rootIndex()); };
        EXPECT_TRUE(QTest::qWaitFor([&entries] { return entries() >= 3; }, 5000));
        QTest::qWait(300); // the folder's details are gathered in the background
        for (int row = 0; row < entries(); ++row) {
            const QModelIndex index = model->index(row, 0, view->rootIndex());
            listed << index.data().toString() + ": " +
                          model->index(row, 2, view->rootIndex()).data().toString();
            index.data(Qt::DecorationRole);
        }
        QTest::qWait(300);
        dialog->reject();
    });
    AskSaveFileName(window.get(), "Messwerte speichern", "Messwerte.csv", "Alle Dateien (*)",
                    "csv");
    EXPECT_GE(listed.size(), 3) << listed.join(", ").toStdString();
    EXPECT_EQ(probe.FilesTouched().join(", ").toStdString(), "") << listed.join(", ").toStdString();
}

// The file list gives its size, kind and date columns the room their texts
// need ("101 KiB", "CSV-Datei", a date), so none of them is cut.
TEST_F(Dialogs, SaveDialogColumnsShowTheirTextsUncut) {
    UseGermanQtTranslations();
    QFile table(Path("Messwerte vom Dienstag.csv"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(QByteArray(101 * 1024, 'x'));
    table.close();
    RememberSaveFolder(table.fileName());
    QStringList cut;
    OnNext<QFileDialog>([&cut](QFileDialog* dialog) {
        auto* view = dialog->findChild<QTreeView*>("treeView");
        if (!QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) == 1; },
                             5000)) {
            cut << "(the file was never listed)";
        }
        QTest::qWait(300); // the sizes and kinds come in after the names
        // What each column needs for the texts it shows.
        const QAbstractItemView* asList = view;
        for (int column = 1; column <= 3; ++column) {
            const QString text =
                view->model()->index(0, column, view->rootIndex()).data().toString();
            if (view->columnWidth(column) < asList->sizeHintForColumn(column)) {
                cut << QString("%1 (%2 px of %3)")
                           .arg(text)
                           .arg(view->columnWidth(column))
                           .arg(asList->sizeHintForColumn(column));
            }
        }
        dialog->reject();
    });
    AskSaveFileName(window.get(), "Messwerte speichern", "Messwerte.csv", "CSV-Dateien (*.csv)",
                    "csv");
    EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
    RememberSaveFolder(Path("x"));
}

// /proc holds files that block a reader (/proc/kmsg) or take what another
// program waits for; the dialog opens there and closes again at once.
TEST_F(Dialogs, SaveDialogInProcDoesNotBlock) {
    // A blocked dialog would hold the test for good; this ends it instead.
    std::atomic<bool> done{false};
    std::thread watchdog([&done] {
        for (int i = 0; i < 600 && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!done) {
            std::fputs("the save dialog in /proc blocked\n", stderr);
            std::_Exit(1);
        }
    });
    RememberSaveFolder("/proc/x.csv");
    bool loaded = false;
    OnNext<QFileDialog>([&loaded](QFileDialog* dialog) {
        auto* view = dialog->findChild<QTreeView*>("treeView");
        loaded = QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 10; },
                                 10000);
        QTest::qWait(500);
        dialog->reject();
    });
    AskSaveFileName(window.get(), "Messwerte speichern", "Messwerte.csv", "CSV-Dateien (*.csv)",
                    "csv");
    done = true;
    watchdog.join();
    EXPECT_TRUE(loaded);
    RememberSaveFolder(Path("x")); // later dialogs in this program open elsewhere
}

// Qt's own texts are German like the window's, whatever the user's locale
// (the locale's part is checked on the real program under en_US in
// tests/e2e/small-screen-e2e.sh).
TEST_F(Dialogs, QtsOwnTextsAreGerman) {
    ASSERT_EQ(UseGermanQtTranslations(), "de") << "Qt's translations missing";
    const QString existing = Path("Messwerte.csv");
    QFile(existing).open(QIODevice::WriteOnly);

    // The overwrite question, from the real dialog, answered "no".
    QStringList buttons;
    QString sizeColumn;
    OnNext<QFileDialog>([&](QFileDialog* dialog) {
        auto* view = dialog->findChild<QTreeView*>("treeView");
        sizeColumn = view->model()->headerData(1, Qt::Horizontal).toString();
        OnNext<QMessageBox>([&buttons](QMessageBox* question) {
            for (QAbstractButton* button : question->buttons()) {
                buttons << button->text();
            }
            question->button(QMessageBox::No)->click();
        });
        dialog->selectFile(existing);
        static_cast<QDialog*>(dialog)->accept();
        dialog->reject();
    });
    RememberSaveFolder(existing);
    AskSaveFileName(window.get(), "Messwerte speichern", "Messwerte.csv", "CSV-Dateien (*.csv)",
                    "csv");
    buttons.sort();
    QStringList expected{"&Ja", "&Nein"};
    expected.sort();
    EXPECT_EQ(buttons, expected);
    EXPECT_EQ(sizeColumn, "Größe");

    // An edit's context menu, as a right click opens it.
    std::unique_ptr<QMenu> menu(window->Edit1->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        entries << action->text().remove('&').section('\t', 0, 0);
    }
    EXPECT_TRUE(entries.contains("Alles auswählen")) << entries.join(", ").toStdString();

    // A scroll bar's context menu.
    QString firstEntry;
    OnNext<QMenu>([&firstEntry](QMenu* open) {
        firstEntry = open->actions().at(0)->text();
        open->close();
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              window->ScrollBar1->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(window->ScrollBar1, &request);
    EXPECT_EQ(firstEntry, "Hierher scrollen");
}

// Where the system has no translations of Qt at all (Windows has none), the
// German ones the program carries are used.
TEST_F(Dialogs, QtsGermanTextsComeWithTheProgramWhereTheSystemHasNone) {
    const QTemporaryDir noTranslations;
    EXPECT_EQ(UseGermanQtTranslations(noTranslations.path()), "de");
    std::unique_ptr<QMenu> menu(window->Edit1->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        entries << action->text().remove('&').section('\t', 0, 0);
    }
    EXPECT_TRUE(entries.contains("Alles auswählen")) << entries.join(", ").toStdString();
    UseGermanQtTranslations();
}

} // namespace
