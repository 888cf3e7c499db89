#include "StandardStreams.h"

#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

UINT consoleCodePageBefore = 0;

void RestoreConsoleCodePage() {
    ::SetConsoleOutputCP(consoleCodePageBefore);
}

} // namespace

void PrepareStandardStreams() {
    // Text mode would turn every "\n" into "\r\n": the CSV on standard output
    // would no longer be the file's bytes.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Messages name files in UTF-8; a console shows them as such only in its
    // UTF-8 code page. The console is shared with the shell: give it back.
    consoleCodePageBefore = ::GetConsoleOutputCP();
    if (consoleCodePageBefore != 0 && consoleCodePageBefore != CP_UTF8 &&
        ::SetConsoleOutputCP(CP_UTF8)) {
        std::atexit(RestoreConsoleCodePage);
    }
}

bool IsTerminal(std::FILE* stream) {
    return ::_isatty(::_fileno(stream)) != 0;
}
