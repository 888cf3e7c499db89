#include "platform/PictureFile.h"

#include <QByteArray>
#include <QFile>
#include <QResource>
#include <QtEndian>
#include <cstdint>
#include <cstring>

namespace {

constexpr char PixelsTag[4] = {'D', 'H', 'P', 'X'};
constexpr qint64 HeaderSize = 16;
// The sides of the largest picture taken as plain pixels; a header beyond them
// is taken as damage.
constexpr quint32 LargestSide = 1 << 14;

// The picture in `bytes` if they hold plain pixels of a sensible size; a null
// image otherwise. The image refers to `bytes`, which must outlive it.
QImage PixelsIn(const uchar* bytes, qint64 size) {
    if (size < HeaderSize || std::memcmp(bytes, PixelsTag, sizeof PixelsTag) != 0) {
        return {};
    }
    const quint32 width = qFromLittleEndian<quint32>(bytes + 4);
    const quint32 height = qFromLittleEndian<quint32>(bytes + 8);
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide ||
        size != HeaderSize + qint64(width) * height * 4) {
        return {};
    }
    return QImage(bytes + HeaderSize, int(width), int(height), qsizetype(width) * 4,
                  QImage::Format_RGB32);
}

bool IsPixelsFile(const QString& file) {
    return file.endsWith(QStringLiteral(".pixels"));
}

} // namespace

QImage ReadPicture(const QString& file) {
    if (!IsPixelsFile(file)) {
        return QImage(file);
    }
    // In place: an uncompressed resource whose pixels lie on a 4-byte boundary,
    // as 32-bit rows must.
    const QResource resource(file);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression &&
        (reinterpret_cast<std::uintptr_t>(resource.data()) + HeaderSize) % 4 == 0) {
        return PixelsIn(resource.data(), resource.size());
    }
    // Anywhere else the bytes are read, and the picture is a copy of its own.
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = source.readAll();
    return PixelsIn(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()).copy();
}
