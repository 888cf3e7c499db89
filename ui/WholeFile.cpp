#include "ui/WholeFile.h"

#include <QFileInfo>
#include <QSaveFile>

QString WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile()) {
        return QStringLiteral("Unter diesem Namen steht keine gewöhnliche Datei.");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    if (!write(file)) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("Schreiben fehlgeschlagen.");
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}
