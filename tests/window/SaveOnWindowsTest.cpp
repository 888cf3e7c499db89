// Saving from the window where Windows itself refuses: a file another
// program holds open (a spreadsheet showing the CSV), a read-only file, a
// name of the longest length. The causes are Windows' own, told in German,
// and the old file stays as it was. Built for Windows only.

#include "simulation/LatestRun.h"
#include "tests/support/RunningWindow.h"
#include "ui/SaveFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <utility>
#include <windows.h>

namespace {

QByteArray Slurp(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SaveOnWindows : public RunningWindow {
protected:
    void SetUp() override {
        RunningWindow::SetUp();
        LatestRun.Clear();
        ASSERT_TRUE(dir.isValid());
        SetSaveFileAsker([this](QWidget*, const QString&, const QString&, const QString&,
                                const QString&) { return std::exchange(answer, QString()); });
    }

    void TearDown() override {
        SetSaveFileAsker({});
        RunningWindow::TearDown();
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    void WriteOld(const QString& name) const {
        QFile old(Path(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write("old\n"), 4);
    }

    // "Messwerte speichern …" into `name`; the text of the message box that
    // opened, or nothing.
    QString SaveRows(const QString& name) {
        answer = Path(name);
        auto text = std::make_shared<QString>();
        auto* poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, poll, [text, poll] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *text = box->text();
                poll->deleteLater();
                box->close();
            }
        });
        poll->start(10);
        for (QAction* action : window->PaintBox2->actions()) {
            if (action->text() == QStringLiteral("Messwerte speichern …")) {
                action->trigger();
            }
        }
        return *text;
    }

    QTemporaryDir dir;
    QString answer;
};

TEST_F(SaveOnWindows, WhatWindowsRefusesIsNamedAndTheOldFileKept) {
    Start();
    WriteOld("open.csv");
    WriteOld("read-only.csv");
    ASSERT_TRUE(::SetFileAttributesW(reinterpret_cast<LPCWSTR>(Path("read-only.csv").utf16()),
                                     FILE_ATTRIBUTE_READONLY));
    // Held open without sharing, as a spreadsheet holds the file it shows.
    const HANDLE held =
        ::CreateFileW(reinterpret_cast<LPCWSTR>(Path("open.csv").utf16()), GENERIC_READ, 0, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    struct Case {
        const char* name;
        const char* cause;
    };
    for (const Case& c : {Case{"open.csv", "Die Datei ist in einem anderen Programm geöffnet."},
                          Case{"read-only.csv", "Keine Berechtigung."}}) {
        SCOPED_TRACE(c.name);
        const QString message = SaveRows(c.name);
        EXPECT_TRUE(message.contains(c.cause)) << message.toStdString();
    }
    // The held file can be read only once it is let go.
    ::CloseHandle(held);
    ::SetFileAttributesW(reinterpret_cast<LPCWSTR>(Path("read-only.csv").utf16()),
                         FILE_ATTRIBUTE_NORMAL);
    for (const char* name : {"open.csv", "read-only.csv"}) {
        EXPECT_EQ(Slurp(Path(name)), "old\n") << name;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{"open.csv", "read-only.csv"}));
}

// Windows takes names of up to 255 UTF-16 units; the temporary file beside
// such a file must fit too.
TEST_F(SaveOnWindows, AFileWithTheLongestNameIsReplaced) {
    Start();
    const QString longest = QString(251, QLatin1Char('a')) + ".csv";
    WriteOld(longest);
    EXPECT_EQ(SaveRows(longest), "");
    EXPECT_TRUE(Slurp(Path(longest)).startsWith("elapsed_s,"))
        << Slurp(Path(longest)).left(20).toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{longest});
}

} // namespace
