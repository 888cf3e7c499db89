#pragma once

#include <system_error>
#include <windows.h>

// A Windows error code as the error the C library would report for it
// (ERROR_ACCESS_DENIED: "Permission denied"), so messages read the same on
// every platform; one without such a counterpart keeps Windows' own text.
inline std::error_code WindowsError(DWORD code) {
    const std::error_code error(static_cast<int>(code), std::system_category());
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category()) {
        return std::make_error_code(static_cast<std::errc>(condition.value()));
    }
    return error;
}
