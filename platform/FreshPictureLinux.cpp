#include "platform/FreshPicture.h"

#include <cstddef>
#include <sys/mman.h>

namespace {

// From this size on the memory allocator maps fresh pages for a picture
// anyway; smaller ones mostly reuse memory that is present already.
constexpr std::size_t SmallestMapped = 128 * 1024;

struct Mapping {
    void* start;
    std::size_t length;
};

void Unmap(void* mapping) {
    auto* held = static_cast<Mapping*>(mapping);
    munmap(held->start, held->length);
    delete held;
}

} // namespace

QImage FreshPicture(QSize size, QImage::Format format) {
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const std::size_t length =
        size.isEmpty() ? 0 : std::size_t(bytesPerLine) * std::size_t(size.height());
    if (depth != 32 || length < SmallestMapped) {
        return QImage(size, format);
    }
    // MAP_POPULATE: every page present on return, in one call.
    void* start = mmap(nullptr, length, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (start == MAP_FAILED) {
        return QImage(size, format);
    }
    return QImage(static_cast<uchar*>(start), size.width(), size.height(), bytesPerLine, format,
                  Unmap, new Mapping{start, length});
}
