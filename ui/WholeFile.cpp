#include "ui/WholeFile.h"

#include "ui/FileErrorText.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#define DOWNHILL_POSIX_FILES 1
#endif

namespace {

// Puts all of `bytes` into the open temporary file and onto the disk; the
// system's error number on failure, 0 on success. QSaveFile is not trusted
// with this: its buffered writes can fail in the flush inside commit(), which
// then still renames a short file over the old one.
int WriteAll(QSaveFile& file, const QByteArray& bytes) {
#ifdef DOWNHILL_POSIX_FILES
    const int descriptor = file.handle();
    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const ssize_t written =
            ::write(descriptor, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return errno != 0 ? errno : ENOSPC; // 0 bytes written: no room
        }
        done += written;
    }
    // Some file systems report a full disk or a lost connection only here.
    if (::fsync(descriptor) != 0 && errno != EINVAL && errno != ENOTSUP) {
        return errno;
    }
    struct stat written {};
    if (::fstat(descriptor, &written) != 0) {
        return errno;
    }
    return written.st_size == bytes.size() ? 0 : EIO;
#else
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()) {
        return EIO;
    }
    return 0;
#endif
}

} // namespace

QString WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile()) {
        return QStringLiteral("Unter diesem Namen steht keine gewöhnliche Datei.");
    }
    // QSaveFile refuses such a file itself, but without an error number.
    if (existing.exists() && !existing.isWritable()) {
        return FileErrorText(EACCES);
    }
    // The contents first, in memory: what fails there fails before any file exists.
    QByteArray contents;
    QBuffer buffer(&contents);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer)) {
        return QStringLiteral("Der Inhalt der Datei konnte nicht erzeugt werden.");
    }
    buffer.close();

    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return FileErrorText(errno);
    }
    if (const int failure = WriteAll(file, contents); failure != 0) {
        file.cancelWriting(); // the destructor removes the temporary file
        return FileErrorText(failure);
    }
    errno = 0;
    if (!file.commit()) {
        return FileErrorText(errno);
    }
    return {};
}
