# Cross-building for 64-bit Windows with Debian's mingw-w64 (GCC, POSIX
# threads): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
#
# GCC on purpose: the descent's exactness rests on GCC's 80-bit long double,
# which MSVC does not have (its long double is a 64-bit double).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DOWNHILL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DOWNHILL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DOWNHILL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${DOWNHILL_MINGW_PREFIX}-windres)

# Only the target's own files are searched for libraries and headers; the
# host's /usr/include must never reach a Windows build. Programs (moc, uic,
# the Qt host tools) still come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${DOWNHILL_MINGW_PREFIX})
if(DEFINED ENV{DOWNHILL_WINDOWS_QT})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{DOWNHILL_WINDOWS_QT})
endif()
# Google Benchmark for Windows (scripts/build-windows-benchmark.sh): with it
# the benchmarks are built too.
if(DEFINED ENV{DOWNHILL_WINDOWS_BENCHMARK})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{DOWNHILL_WINDOWS_BENCHMARK})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run under Wine, through a wrapper that keeps a private Wine prefix and
# needs no display (scripts/wine-run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
