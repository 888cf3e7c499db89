#pragma once

#include <QString>
#include <functional>

class QIODevice;

// Writes a file whole or not at all: `write` fills a temporary file beside the
// target, which replaces the target only once everything has been written.
// Returns an empty string on success, otherwise why nothing was written (the
// temporary file is gone then and an existing target is untouched). Only a
// regular file is replaced; a folder, a pipe or a device under the name is
// refused. `write` returns false when it could not write everything.
QString WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write);
