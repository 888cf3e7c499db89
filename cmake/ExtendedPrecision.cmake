# The descent's exact step counts and its last digits (CSV, JSON) come from
# intermediates in the x87 80-bit extended format, GCC's long double on x86.
# Where long double is anything else, simulation/Extended.h falls back to
# double: the program works, but its numbers differ in their last digits from
# every other build (MSVC, Apple's and most ARM64 toolchains). Say so loudly.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64, "long double is not the 80-bit extended format");
int main() { return 0; }
]] DOWNHILL_LONG_DOUBLE_IS_EXTENDED)
if(NOT DOWNHILL_LONG_DOUBLE_IS_EXTENDED)
  message(WARNING
    "long double on this toolchain is not the 80-bit extended format (64 mantissa bits). "
    "downhill builds, but its CSV and JSON numbers will differ in their last digits from "
    "the Linux and Windows (mingw-w64) builds. Use GCC on x86-64 for exact results.")
endif()
