/*
 * Writes text through to a stream and turns a failure into words.
 */
#include "StandardStreams.h"

#include <cerrno>
#include <cstring>

std::string WriteAndFlush(std::FILE* stream, const std::string& text) {
    // Cleared so that an older error is not given as the reason.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
                         std::fflush(stream) == 0 && std::ferror(stream) == 0;
    if (written) {
        return "";
    }
    return errno != 0 ? std::strerror(errno) : "unknown error";
}
