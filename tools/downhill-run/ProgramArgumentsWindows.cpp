/*
 * Fills the arguments from the wide command line converted to UTF-8, or from argv when that line
 * cannot be split.
 */
#include "ProgramArguments.h"

// shellapi.h needs what windows.h defines first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace {

std::string Utf8(const wchar_t* wide) {
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    // The count includes the closing null, so 1 means an empty text and 0 a failure.
    if (bytes <= 1) {
        return "";
    }
    std::string text(static_cast<std::size_t>(bytes - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), bytes, nullptr, nullptr);
    return text;
}

} // namespace

ProgramArguments::ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide != nullptr) {
        for (int i = 0; i < count; ++i) {
            values_.push_back(Utf8(wide[i]));
        }
        ::LocalFree(wide);
    } else {
        values_.assign(argv, argv + argc);
    }
    // Pointers are taken once the vector has stopped growing, since growth would move the strings.
    for (const std::string& value : values_) {
        pointers_.push_back(value.c_str());
    }
    pointers_.push_back(nullptr);
}
