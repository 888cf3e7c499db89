#include "ui/ParentConsole.h"

#include <cstdio>
#include <windows.h>

namespace {

// Whether the program's standard output already leads to a file or a pipe
// (downhill.exe --help > hilfe.txt): then that is where the text belongs.
bool OutputRedirected() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    return output != nullptr && output != INVALID_HANDLE_VALUE &&
           ::GetFileType(output) != FILE_TYPE_UNKNOWN;
}

} // namespace

void UseParentConsole() {
    if (OutputRedirected() || !::AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    // The C library's streams were set up before the console was attached.
    // Should reopening fail, the text is lost, as it was without this.
    static_cast<void>(std::freopen("CONOUT$", "w", stdout));
    static_cast<void>(std::freopen("CONOUT$", "w", stderr));
}
