#!/usr/bin/env bash
# Builds a static Qt (Core, Gui, Widgets, Test) for 64-bit Windows from
# Debian's own source package of qtbase, cross-compiled with mingw-w64 and
# the project's toolchain file, and prints the install prefix as the last
# line of its output.
#
#   scripts/build-windows-qt.sh            build (or finish building) the cached Qt
#   scripts/build-windows-qt.sh PATH       use the Qt for mingw-w64 at PATH instead
#
# The build lives outside the tree, in $DOWNHILL_CACHE (default
# /var/cache/downhill)/qt6-<version>-mingw-w64/{src,build,prefix}, because it
# takes hours of CPU and is shared by every checkout. Re-running continues an
# interrupted build where ninja stopped; a finished one is only checked.
#
# The host's Qt tools (moc, uic, rcc) are used, so the version built is the
# host's: cross-built code and host tools must agree exactly.
#
# Environment: DOWNHILL_CACHE (cache root), DOWNHILL_QT_JOBS (default 2).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$here/cmake/mingw-w64-x86_64.cmake
# shellcheck source=qt-source-build.sh
. "$here/scripts/qt-source-build.sh"

check_prefix() {
  local prefix=$1
  if [ ! -f "$prefix/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ]; then
    echo "build-windows-qt: no Qt 6 Widgets for Windows in $prefix" >&2
    return 1
  fi
}

# A copy: the build outlives the checkout it was started from, and ninja
# re-runs CMake when it finds the toolchain file gone.
qt_toolchain() {
  cp "$toolchain" "$cache/toolchain.cmake"
  echo "$cache/toolchain.cmake"
}

if [ $# -ge 1 ]; then
  prefix=$(cd "$1" && pwd)
  check_prefix "$prefix"
  echo "$prefix"
  exit 0
fi

find_host_qt
cache=${DOWNHILL_CACHE:-/var/cache/downhill}/qt6-$qt_version-mingw-w64
src=$cache/src
build=$cache/build
prefix=$cache/prefix
jobs=${DOWNHILL_QT_JOBS:-2}

# What the program does not use is off: fewer compile units, and nothing that
# needs a library mingw-w64 lacks. DirectWrite 3 goes with Direct2D: Qt 6.4
# compiles its font database only when both are on, yet the Windows platform
# plugin asks for it whenever DirectWrite 3 is, so with Direct2D alone off
# every program fails to link.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_BUILD_MANUAL_TESTS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_icu=OFF -DFEATURE_glib=OFF
  -DFEATURE_zstd=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  -DFEATURE_sessionmanager=OFF
  -DFEATURE_androiddeployqt=OFF -DFEATURE_macdeployqt=OFF
  -DFEATURE_windeployqt=OFF
)
build_qt_cached
