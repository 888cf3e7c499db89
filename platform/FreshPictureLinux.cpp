#include "platform/FreshPicture.h"

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

namespace {

// From this size on the memory allocator maps fresh pages for a picture
// anyway; smaller ones mostly reuse memory that is present already.
constexpr std::size_t SmallestMapped = 128 * 1024;

// The size of a huge page on x86-64 and most other Linux machines. A picture
// the size of the scene (1.2 MB) fits one: the kernel then maps one page
// instead of about 300, which is what a fresh picture mostly costs where page
// table changes are dear (a virtual machine): 0.13 ms against 1.8 ms with the
// small pages made present in one call, 3.5 ms with each page faulted in.
constexpr std::size_t HugePage = std::size_t(2) << 20;

struct Mapping {
    void* start;
    std::size_t length;
};

void Unmap(void* mapping) {
    auto* held = static_cast<Mapping*>(mapping);
    munmap(held->start, held->length);
    delete held;
}

std::size_t RoundUp(std::size_t length, std::size_t unit) {
    return (length + unit - 1) / unit * unit;
}

// Fresh memory of `length` bytes (a whole number of huge pages), starting on
// a huge page's boundary, so the kernel can back it with huge pages where it
// offers them. Null if nothing could be mapped.
Mapping* AlignedMapping(std::size_t length) {
    // Mapped with one huge page to spare, the slack before and after the
    // aligned part given back.
    const std::size_t mapped = length + HugePage;
    void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) {
        return nullptr;
    }
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t aligned = RoundUp(first, HugePage);
    const std::size_t before = aligned - first;
    if (before > 0) {
        munmap(start, before);
    }
    if (mapped - before > length) {
        munmap(reinterpret_cast<void*>(aligned + length), mapped - before - length);
    }
    return new Mapping{reinterpret_cast<void*>(aligned), length};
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
    Mapping* mapping = AlignedMapping(RoundUp(length, HugePage));
    if (mapping == nullptr) {
        return QImage(size, format);
    }
    // Only a wish: where the system offers no huge pages (switched off, or
    // none free), the memory comes in small pages, those the picture uses
    // made present here in one call rather than a page at a time on first
    // touch. A kernel older than 5.14 knows no such call; its pages come on
    // first touch.
    madvise(mapping->start, mapping->length, MADV_HUGEPAGE);
    madvise(mapping->start, length, MADV_POPULATE_WRITE);
    return QImage(static_cast<uchar*>(mapping->start), size.width(), size.height(), bytesPerLine,
                  format, Unmap, mapping);
}
