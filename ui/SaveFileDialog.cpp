#include "ui/SaveFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <utility>

namespace {

// The folder of the last save, so the next dialog opens there.
QString& LastFolder() {
    static QString folder = QDir::homePath();
    return folder;
}

QString AskWithDialog(QWidget* parent, const QString& caption, const QString& suggestedName,
                      const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, caption, LastFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(suggestedName);
    // German like the window, also where the toolkit's own translations are not
    // installed.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Ordner:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    LastFolder() = QFileInfo(chosen).absolutePath();
    return chosen;
}

SaveFileAsker& Asker() {
    static SaveFileAsker asker = AskWithDialog;
    return asker;
}

} // namespace

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                        const QString& filter, const QString& suffix) {
    // A copy, so an asker that replaces itself while it runs stays alive.
    const SaveFileAsker asker = Asker();
    return asker(parent, caption, suggestedName, filter, suffix);
}

void SetSaveFileAsker(SaveFileAsker asker) {
    Asker() = asker ? std::move(asker) : SaveFileAsker(AskWithDialog);
}
