#pragma once

#include <QString>
#include <functional>

class QIODevice;

// Writes a file whole or not at all: `write` produces the contents, which go
// into a temporary file beside the target; that replaces the target only once
// every byte is on the disk (written, synced and counted). Returns an empty
// string on success, otherwise why nothing was written, in German (the
// temporary file is gone then and an existing target is untouched). Only a
// regular file is replaced; a folder, a pipe or a device under the name is
// refused. A symbolic link stays and the file it leads to is replaced; a
// chain of links that never ends is refused. `write` returns false when it
// could not produce everything.
QString WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write);

// Whether a file of this name (without a folder) can exist at all: at most
// 255 bytes of UTF-8 on Linux, 255 UTF-16 code units on Windows.
bool FileNameFits(const QString& name);
