#!/usr/bin/env bash
# Builds downhill for Windows and tests it under Wine, from a fresh clone:
#
#   scripts/windows-window-test.sh            Qt from Debian's source (built once, cached)
#   scripts/windows-window-test.sh QT_PREFIX  any Qt 6 for mingw-w64 instead
#
# Steps: the Debian packages (mingw-w64, Wine, NSIS, ...), Qt for Windows
# where it is missing (scripts/build-windows-qt.sh: hours of CPU the first
# time), the cross build in build-windows/ (downhill.exe, downhill-run.exe,
# the tests), the installer and the zip (cpack), the tests under Wine, and the
# end-to-end run of downhill.exe under Wine and Xvfb (tests/e2e/windows-e2e.sh).
# Not part of ./test.sh and CI: see docs/windows.md.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64 nsis xclip
qt=$(scripts/build-windows-qt.sh "$@" | tail -n 1)
echo "Qt for Windows: $qt"

build="build-windows"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The toolchain file finds Qt through this, also when the build re-runs CMake.
export DOWNHILL_WINDOWS_QT=$qt
cmake -S . -B "$build" -G Ninja "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DDOWNHILL_WITH_WINDOW=ON -DDOWNHILL_WERROR=ON -DDOWNHILL_BUILD_BENCHMARKS=OFF
cmake --build "$build"
(cd "$build" && cpack)

# The tests run through Wine, the toolchain's emulator.
QT_QPA_PLATFORM=offscreen WINEDEBUG=-all ctest --test-dir "$build" --output-on-failure

installer=$(ls "$build"/downhill-*-win64.exe)
tests/e2e/windows-e2e.sh "$build/bin/downhill.exe" "$build/bin/downhill-run.exe" \
  "$installer" "$build/e2e-artifacts"
echo "Windows build, installer ($installer), zip and tests: all passed"
