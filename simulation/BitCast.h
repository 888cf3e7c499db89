#pragma once

// std::bit_cast where the standard library has it, else the copy it stands
// for (the C++ library of the WebAssembly toolchain lacks it).

#include <bit>
#include <cstring>
#include <type_traits>

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) To BitCast(const From& from)
noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
#endif
}
