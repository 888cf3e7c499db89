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
. "$here/scripts/debian-source.sh"

check_prefix() {
  local prefix=$1
  if [ ! -f "$prefix/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ]; then
    echo "build-windows-qt: no Qt 6 Widgets for Windows in $prefix" >&2
    return 1
  fi
}

if [ $# -ge 1 ]; then
  prefix=$(cd "$1" && pwd)
  check_prefix "$prefix"
  echo "$prefix"
  exit 0
fi

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
version=${host_version%%+*}
version=${version#*:}
cache=${DOWNHILL_CACHE:-/var/cache/downhill}/qt6-$version-mingw-w64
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
# The options a finished build was made with; other options make it stale.
wanted=$(printf '%s\n' "${options[@]}" | sha256sum | cut -d' ' -f1)

if [ -f "$cache/installed.stamp" ] && [ "$(cat "$cache/installed.stamp")" = "$wanted" ] &&
  check_prefix "$prefix" 2>/dev/null; then
  echo "$prefix"
  exit 0
fi
rm -f "$cache/installed.stamp"

make_cache "$cache"

# 1. Debian's source, with Debian's patches applied.
fetch_debian_source qt6-base "$host_version" "$src" "$cache/source.stamp"

# 2. Configure. An interrupted first configure starts over (its cache may
#    hold half a decision); a build made with other options is configured
#    again in place, so ninja rebuilds only what the change touches.
if [ ! -f "$build/build.ninja" ]; then
  rm -rf "$build"
  mkdir -p "$build"
fi
if [ ! -f "$build/build.ninja" ] || [ "$(cat "$cache/configured-with" 2>/dev/null)" != "$wanted" ]; then
  # A copy: the build outlives the checkout it was started from, and ninja
  # re-runs CMake when it finds the toolchain file gone.
  cp "$toolchain" "$cache/toolchain.cmake"
  cmake -G Ninja -S "$src" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$cache/toolchain.cmake" "${options[@]}" 2>&1
  echo "$wanted" >"$cache/configured-with"
fi

# 3. Build (ninja resumes where it stopped) and install.
ninja -C "$build" -j "$jobs"
ninja -C "$build" install >/dev/null
check_prefix "$prefix"
echo "$wanted" >"$cache/installed.stamp"
echo "$prefix"
