#pragma once

#include <QImage>
#include <QSize>

// A new picture of `size` and `format`, its pixels not yet set. A picture is
// filled or drawn whole as soon as it exists; where the system can (Linux),
// the memory of a large one is therefore laid out for huge pages and made
// present in one call rather than a small page at a time on first touch,
// which on a machine where page faults are dear (a virtual machine, say)
// costs a start milliseconds for each picture the size of the scene.
// Elsewhere, and for small pictures, it is a plain QImage. One file per
// platform: FreshPictureLinux.cpp, FreshPictureOther.cpp.
QImage FreshPicture(QSize size, QImage::Format format);
