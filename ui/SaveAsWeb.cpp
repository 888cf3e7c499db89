// Saving in the browser: the page has no files of its own, so the user names
// the file and the browser downloads the bytes under that name (into the
// downloads folder, or where the browser asks).

#include "platform/DialogWindow.h"
#include "ui/SaveFileDialog.h"
#include "ui/SaveWithDialog.h"

#include <QBuffer>
#include <QFileDialog>
#include <QInputDialog>
#include <QPointer>
#include <emscripten.h>

namespace {

// Whether the page may write to the clipboard: browsers offer it to pages
// from https, localhost and files opened from the disk, not over plain http.
// JavaScript below, which clang-format would take apart.
// clang-format off
EM_JS(bool, downhill_clipboard_writable, (), {
    return !!(window.isSecureContext && navigator.clipboard && navigator.clipboard.write);
});
// clang-format on

// The name the download gets, or nothing when the user cancelled. A name that
// does not end as the filter offers gets the suffix, as in the desktop's dialog.
QString AskDownloadName(QWidget& near, const QString& caption, const QString& suggestedName,
                        const QString& filter, const QString& suffix) {
    const QPointer<QWidget> window = WindowForDialogs(&near);
    bool accepted = false;
    const QString typed = QInputDialog::getText(window, caption, QStringLiteral("Dateiname:"),
                                                QLineEdit::Normal, suggestedName, &accepted)
                              .trimmed();
    ReactivateAfterDialog(window);
    if (!accepted || typed.isEmpty()) {
        return {};
    }
    return EndsAsFilterOffers(typed, filter) ? typed : typed + QLatin1Char('.') + suffix;
}

} // namespace

void SaveAs(QWidget& near, const QString& caption, const QString& suggestedName,
            const QString& filter, const QString& suffix,
            const std::function<bool(QIODevice&, const QString& path)>& write) {
    const QString name = AskDownloadName(near, caption, suggestedName, filter, suffix);
    if (name.isEmpty()) {
        return;
    }
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (!write(bytes, name)) {
        ShowMessage(near, QMessageBox::Critical, caption,
                    QStringLiteral("„%1“ konnte nicht gespeichert werden.").arg(name));
        return;
    }
    QFileDialog::saveFileContent(bytes.data(), name);
}

bool ClipboardReachable(QWidget& near) {
    if (downhill_clipboard_writable()) {
        return true;
    }
    ShowMessage(near, QMessageBox::Information, QStringLiteral("Zwischenablage"),
                QStringLiteral("Der Browser gibt dieser Seite keinen Zugang zur Zwischenablage "
                               "(das geht nur über https oder von einer Datei auf dem Rechner). "
                               "Bitte stattdessen speichern."));
    return false;
}
