// Saving from the window where the disk cannot take the file: a small tmpfs,
// filled up, read-only or missing a folder. The old file must stay as it was,
// nothing may be left beside it, and a message box names the file and the
// cause in German. Mounting needs root (as in CI); elsewhere the test skips.

#include "simulation/LatestRun.h"
#include "tests/support/RunningWindow.h"
#include "ui/SaveFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <utility>

namespace {

constexpr char DiskSize[] = "size=64k";

QByteArray Slurp(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SaveOnSmallDisk : public RunningWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.isValid());
        disk = base.filePath("disk");
        ASSERT_TRUE(QDir().mkpath(disk));
        if (::mount("tmpfs", disk.toLocal8Bit().constData(), "tmpfs", 0, DiskSize) != 0) {
            GTEST_SKIP() << "cannot mount a 64 KB tmpfs to fill up (" << std::strerror(errno)
                         << "); this test needs root, as in CI";
        }
        mounted = true;
        RunningWindow::SetUp();
        LatestRun.Clear();
        SetSaveFileAsker([this](QWidget*, const QString&, const QString&, const QString&,
                                const QString&) { return std::exchange(answer, QString()); });
    }

    void TearDown() override {
        SetSaveFileAsker({});
        if (mounted) {
            RunningWindow::TearDown();
            ::umount2(disk.toLocal8Bit().constData(), MNT_DETACH);
        }
    }

    QString OnDisk(const QString& name) const { return disk + "/" + name; }

    // Every name on the disk, hidden ones too: "filler, old.csv".
    std::string DiskEntries() const {
        return QDir(disk)
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
            .join(", ")
            .toStdString();
    }

    // Fills the disk with a file of its own until at most `leave` bytes are free.
    void FillDisk(qint64 leave) const {
        struct statvfs free {};
        ASSERT_EQ(::statvfs(disk.toLocal8Bit().constData(), &free), 0);
        const qint64 room = static_cast<qint64>(free.f_bavail) * free.f_frsize;
        QFile filler(OnDisk("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray chunk(1024, 'f');
        for (qint64 written = 0; written + chunk.size() <= room - leave; written += chunk.size()) {
            ASSERT_EQ(filler.write(chunk), chunk.size());
        }
    }

    // The next message box to open, closed as soon as it shows; its text.
    static std::shared_ptr<QString> CloseNextMessageBox() {
        auto text = std::make_shared<QString>();
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [text, poll] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *text = box->text();
                poll->deleteLater();
                box->close();
            }
        });
        poll->start(10);
        return text;
    }

    // "Messwerte speichern …" or "Diagramm speichern …" from the chart's menu.
    QString Save(const QString& target, const QString& command) {
        answer = target;
        auto text = CloseNextMessageBox();
        for (QAction* action : window->PaintBox2->actions()) {
            if (action->text() == command) {
                action->trigger();
            }
        }
        return *text;
    }

    QTemporaryDir base;
    QString disk;
    bool mounted = false;
    QString answer;
};

const QString SaveRows = QStringLiteral("Messwerte speichern …");
const QString SaveChart = QStringLiteral("Diagramm speichern …");

// The rows of a run 0.4 s in and the chart's picture are both far smaller
// than a write buffer: the full disk shows only when the file is finished.
TEST_F(SaveOnSmallDisk, AFullDiskKeepsTheOldFileAndSaysSoInGerman) {
    const QByteArray oldRows = QByteArray("old rows\n").repeated(1501);  // 13,509 bytes
    const QByteArray oldChart = QByteArray("old chart\n").repeated(925); // 9,250 bytes
    struct Case {
        const char* what;
        QString command;
        QString target;
        QByteArray old; // empty: no file there before
        qint64 leave;   // bytes left free on the disk
    };
    const std::vector<Case> cases{
        {"rows over an old file on a full disk", SaveRows, "old.csv", oldRows, 0},
        {"rows as a new file on a full disk", SaveRows, "new.csv", {}, 0},
        {"the chart over an old picture with 4 KB free", SaveChart, "old.png", oldChart, 4096},
        {"the chart as a new picture with 4 KB free", SaveChart, "new.png", {}, 4096},
    };
    const auto check = [this](const Case& c) {
        SCOPED_TRACE(c.what);
        QFile::remove(OnDisk("filler"));
        if (!c.old.isEmpty()) {
            QFile old(OnDisk(c.target));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            ASSERT_EQ(old.write(c.old), c.old.size());
        }
        FillDisk(c.leave);
        const std::string before = DiskEntries();

        const QString message = Save(OnDisk(c.target), c.command);
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(OnDisk(c.target))))
            << message.toStdString();
        EXPECT_TRUE(message.contains("Der Datenträger ist voll.")) << message.toStdString();
        EXPECT_EQ(DiskEntries(), before) << "nothing left beside the target";
        EXPECT_EQ(Slurp(OnDisk(c.target)), c.old);
        QFile::remove(OnDisk(c.target));
    };
    WhenRunning([] { return After(0.4); },
                [&] {
                    for (const Case& c : cases) {
                        if (c.command == SaveRows) {
                            check(c);
                        }
                    }
                });
    Start();
    ASSERT_FALSE(LatestRun.Rows().empty());
    for (const Case& c : cases) {
        if (c.command == SaveChart) {
            check(c);
        }
    }
}

// Where the file cannot even be created, or an old one not be replaced, the
// cause is German too, and it is the cause: on a read-only disk that, not
// the permissions.
TEST_F(SaveOnSmallDisk, AFileThatCannotBeCreatedIsExplainedInGerman) {
    Start();
    QFile old(OnDisk("old.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    ASSERT_EQ(old.write("old\n"), 4);
    old.close();
    ASSERT_EQ(
        ::mount("tmpfs", disk.toLocal8Bit().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, DiskSize),
        0)
        << std::strerror(errno);
    struct Case {
        QString target;
        QString cause;
    };
    for (const Case& c : {Case{OnDisk("rows.csv"), "Der Datenträger ist schreibgeschützt."},
                          Case{OnDisk("old.csv"), "Der Datenträger ist schreibgeschützt."},
                          Case{base.filePath("no/such/folder/rows.csv"),
                               "Die Datei oder der Ordner existiert nicht."}}) {
        SCOPED_TRACE(c.target.toStdString());
        const QString message = Save(c.target, SaveRows);
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.target))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.cause)) << message.toStdString();
        EXPECT_EQ(DiskEntries(), "old.csv");
        EXPECT_EQ(Slurp(OnDisk("old.csv")), "old\n");
    }
}

} // namespace
