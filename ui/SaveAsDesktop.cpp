// Saving on the desktop: the system's files, through the save dialog.

#include "ui/SaveFileDialog.h"
#include "ui/SaveWithDialog.h"
#include "ui/WholeFile.h"

#include <QDir>

// Nothing to check or explain here, unlike in the browser.
bool ClipboardReachable(QWidget& /*near*/) {
    return true;
}

void SaveAs(QWidget& near, const QString& caption, const QString& suggestedName,
            const QString& filter, const QString& suffix,
            const std::function<bool(QIODevice&, const QString& path)>& write) {
    const QString path = AskSaveFileName(&near, caption, suggestedName, filter, suffix);
    // An empty path means the dialog was cancelled, so nothing is written or reported.
    if (path.isEmpty()) {
        return;
    }
    // The result is the reason for a failure, empty on success.
    const QString failure =
        WriteWholeFile(path, [&write, &path](QIODevice& file) { return write(file, path); });
    if (!failure.isEmpty()) {
        ShowMessage(near, QMessageBox::Critical, caption,
                    QStringLiteral("„%1“ konnte nicht gespeichert werden.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), failure));
        return;
    }
    // Reached only after a successful save, so a folder where writing failed does not become the
    // next dialog's start.
    RememberSaveFolder(path);
}
