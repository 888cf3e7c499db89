#include "ui/SaveFileDialog.h"

#include "platform/DialogWindow.h"
#include "ui/WholeFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QRegularExpression>
#include <QTreeView>
#include <algorithm>
#include <utility>

namespace {

// The folder of the last successful save, so the next dialog opens there.
QString& LastFolder() {
    static QString folder = QDir::homePath();
    return folder;
}

// Icons and type names from a file's name alone. The toolkit's own provider
// guesses the type of a file whose name says nothing by reading its first
// bytes, and a file under /proc or /sys may block its reader for good
// (/proc/kmsg waits for the kernel's next message) or hand it what another
// program waits for. Folders, devices and pipes are told apart by their kind,
// which listing the folder knows without opening anything.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        if (!info.isFile()) {
            return info.isDir() ? QFileIconProvider::icon(info) : icon(File);
        }
        const QMimeType type = TypeByName(info);
        return QIcon::fromTheme(type.iconName(),
                                QIcon::fromTheme(type.genericIconName(), icon(File)));
    }

    QString type(const QFileInfo& info) const override {
        if (!info.isFile()) {
            return QFileIconProvider::type(info);
        }
        const QMimeType type = TypeByName(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    QMimeType TypeByName(const QFileInfo& info) const {
        return mimeTypes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase mimeTypes_;
};

// The name patterns ("*.png") of a filter such as "Bilder (*.png *.jpg)".
QList<QRegularExpression> FilterPatterns(const QString& filter) {
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = inParentheses.match(filter);
    const QString list = match.hasMatch() ? match.captured(1) : filter;
    QList<QRegularExpression> patterns;
    for (const QString& pattern : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        patterns.append(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive));
    }
    return patterns;
}

// The toolkit's save dialog, which adds the default suffix only to a name
// without any ending; this one adds it to every name that does not end as the
// filter asks, so the name says what the file holds ("bild.txt" becomes
// "bild.txt.png").
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget* window, const QString& caption, const QString& filter)
        : QFileDialog(window, caption, LastFolder(), filter), patterns_(FilterPatterns(filter)) {}

protected:
    // The suggested name is selected in the name field, which has the
    // keyboard, so a name typed at once takes its place.
    void showEvent(QShowEvent* event) override {
        QFileDialog::showEvent(event);
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setFocus(Qt::OtherFocusReason);
            name->selectAll();
        }
        // The size, kind and date columns as wide as their texts ("101 KiB",
        // "CSV-Datei"), the names taking the rest.
        if (auto* list = findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* columns = list->header();
            for (int column = 1; column < columns->count(); ++column) {
                columns->setSectionResizeMode(column, QHeaderView::ResizeToContents);
            }
            columns->setSectionResizeMode(0, QHeaderView::Stretch);
        }
    }

    void accept() override {
        const QStringList chosen = selectedFiles();
        // The toolkit's dialog ignores Return on a name too long for the
        // disk, without a word.
        if (chosen.size() == 1 && !FileNameFits(QFileInfo(chosen.constFirst()).fileName())) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("Der Name ist zu lang. Bitte einen kürzeren "
                                                "Namen wählen."));
            return;
        }
        if (chosen.size() == 1 && !defaultSuffix().isEmpty()) {
            const QFileInfo file(chosen.constFirst());
            if (!file.isDir() && !Offered(file.fileName())) {
                // The dialog leaves a name field that has the focus as the user
                // typed it.
                if (QWidget* focused = focusWidget()) {
                    focused->clearFocus();
                }
                selectFile(file.filePath() + QLatin1Char('.') + defaultSuffix());
            }
        }
        // Asks before replacing an existing file, under the final name.
        QFileDialog::accept();
    }

private:
    bool Offered(const QString& name) const {
        return std::any_of(
            patterns_.begin(), patterns_.end(),
            [&name](const QRegularExpression& p) { return p.match(name).hasMatch(); });
    }

    QList<QRegularExpression> patterns_;
};

QString AskWithDialog(QWidget* window, const QString& caption, const QString& suggestedName,
                      const QString& filter, const QString& suffix) {
    // Declared first, so it outlives the dialog, which uses it but does not own it.
    NameOnlyIconProvider iconProvider;
    SaveDialog dialog(window, caption, filter);
    // Qt's own dialog everywhere: a platform's native dialog (always on
    // Windows, on Linux where the desktop's theme supplies one) would bypass
    // accept(), the focus handling and the icon provider above.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setIconProvider(&iconProvider);
    dialog.selectFile(suggestedName);
    // German like the window, also where the toolkit's own translations are not
    // installed.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Ordner:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    // Modal for the whole program: the window, a run in progress included,
    // waits until the dialog is closed.
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

SaveFileAsker& Asker() {
    static SaveFileAsker asker = AskWithDialog;
    return asker;
}

} // namespace

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                        const QString& filter, const QString& suffix) {
    const QPointer<QWidget> window = WindowForDialogs(parent);
    // A copy, so an asker that replaces itself while it runs stays alive.
    const SaveFileAsker asker = Asker();
    const QString chosen = asker(window, caption, suggestedName, filter, suffix);
    ReactivateAfterDialog(window);
    return chosen;
}

bool EndsAsFilterOffers(const QString& name, const QString& filter) {
    const QList<QRegularExpression> patterns = FilterPatterns(filter);
    return std::any_of(patterns.begin(), patterns.end(),
                       [&name](const QRegularExpression& p) { return p.match(name).hasMatch(); });
}

void RememberSaveFolder(const QString& savedPath) {
    LastFolder() = QFileInfo(savedPath).absolutePath();
}

void SetSaveFileAsker(SaveFileAsker asker) {
    Asker() = asker ? std::move(asker) : SaveFileAsker(AskWithDialog);
}
