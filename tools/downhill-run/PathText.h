#pragma once

#include <filesystem>
#include <string>

// File names travel through the program as UTF-8 text (the command line, the
// messages) and become paths only where a file is touched. On Windows a path
// is UTF-16 and its narrow string() would go through the ANSI code page,
// losing every character outside it; on POSIX both are the same bytes.
inline std::filesystem::path PathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::string Quoted(const std::filesystem::path& path) {
    return "\"" + Utf8(path) + "\"";
}
