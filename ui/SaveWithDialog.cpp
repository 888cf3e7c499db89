// Saving a file the way every save of the window goes: the dialog, the whole
// file or nothing, a message on failure.

#include "ui/SaveWithDialog.h"

#include "platform/DialogWindow.h"
#include "ui/SaveFileDialog.h"
#include "ui/WholeFile.h"

#include <QDir>
#include <QPointer>

void ShowMessage(QWidget& near, QMessageBox::Icon icon, const QString& caption,
                 const QString& text) {
    const QPointer<QWidget> window = WindowForDialogs(&near);
    QMessageBox box(icon, caption, text, QMessageBox::Ok, window);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    ReactivateAfterDialog(window);
}

void SaveAs(QWidget& near, const QString& caption, const QString& suggestedName,
            const QString& filter, const QString& suffix,
            const std::function<bool(QIODevice&, const QString& path)>& write) {
    const QString path = AskSaveFileName(&near, caption, suggestedName, filter, suffix);
    if (path.isEmpty()) {
        return;
    }
    const QString failure =
        WriteWholeFile(path, [&write, &path](QIODevice& file) { return write(file, path); });
    if (!failure.isEmpty()) {
        ShowMessage(near, QMessageBox::Critical, caption,
                    QStringLiteral("„%1“ konnte nicht gespeichert werden.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), failure));
        return;
    }
    RememberSaveFolder(path);
}
