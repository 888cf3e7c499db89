#!/usr/bin/env bash
# Builds a static, single-threaded Qt (Core, Gui, Widgets, OpenGL, Test and
# the wasm platform plugin) for WebAssembly from Debian's own source package
# of qtbase, compiled with Debian's emscripten, and prints the install prefix
# as the last line of its output.
#
#   scripts/build-web-qt.sh            build (or finish building) the cached Qt
#   scripts/build-web-qt.sh PATH       use the Qt for WebAssembly at PATH instead
#   scripts/build-web-qt.sh --cached   print the cached prefix if it is finished
#                                      with the current options, else status 1
#   scripts/build-web-qt.sh --stamp    print the stamp such a finished build has
#
# The build lives outside the tree, in $DOWNHILL_CACHE (default
# /var/cache/downhill)/qt6-<version>-wasm/{src,build,prefix}, because it takes
# 20 minutes on two quiet cores (40 on a busy machine) and is shared by every
# checkout. Re-running continues an interrupted build where ninja stopped; a
# finished one is only checked. The host's Qt tools (moc, uic, rcc) are used,
# so the version built is the host's. The options are those of the
# ready-built prefix that scripts/find-web-qt.sh unpacks, so both give the
# same Qt.
#
# Environment: DOWNHILL_CACHE (cache root), DOWNHILL_QT_JOBS (default 2).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=qt-source-build.sh
. "$here/scripts/qt-source-build.sh"

# Debian's emscripten, as installed (scripts/install-deps.sh --web).
emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Its JavaScript optimiser runs under the installed node, which finds
# Debian's acorn only there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

check_prefix() {
  local prefix=$1 file
  for file in lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake lib/cmake/Qt6/qt.toolchain.cmake \
    plugins/platforms/libqwasm.a; do
    if [ ! -f "$prefix/$file" ]; then
      echo "build-web-qt: no Qt 6 Widgets for WebAssembly in $prefix (no $file)" >&2
      return 1
    fi
  done
}

# Debian's file itself, not a copy: it finds emscripten relative to itself.
qt_toolchain() {
  echo "$emscripten_toolchain"
}

mode=build
case ${1:-} in
  --cached | --stamp) mode=${1#--} ;;
  "") ;;
  *)
    prefix=$(cd "$1" && pwd)
    check_prefix "$prefix"
    echo "$prefix"
    exit 0
    ;;
esac

find_host_qt
cache=${DOWNHILL_CACHE:-/var/cache/downhill}/qt6-$qt_version-wasm
src=$cache/src
build=$cache/build
prefix=$cache/prefix
jobs=${DOWNHILL_QT_JOBS:-2}

# What the program does not use is off, and threads too: a threaded Qt for
# WebAssembly needs SharedArrayBuffer, which browsers give only to pages
# served with cross-origin isolation headers. OpenGL stays on: Qt 6.4's wasm
# compositor draws with WebGL.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_BUILD_MANUAL_TESTS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_thread=OFF
  -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_zstd=OFF
  -DFEATURE_sessionmanager=OFF
)

case $mode in
  stamp) qt_options_stamp ;;
  cached) qt_cached_prefix && echo "$prefix" ;;
  build)
    if [ ! -f "$emscripten_toolchain" ]; then
      echo "build-web-qt: no emscripten; run scripts/install-deps.sh --web" >&2
      exit 1
    fi
    build_qt_cached
    ;;
esac
