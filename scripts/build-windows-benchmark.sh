#!/usr/bin/env bash
# Builds Google Benchmark for 64-bit Windows from Debian's own source package
# of the version the host has (libbenchmark-dev), cross-compiled with
# mingw-w64 and the project's toolchain file, and prints the install prefix as
# the last line of its output. Give that prefix to the cross build as
# DOWNHILL_WINDOWS_BENCHMARK (an environment variable) and it builds the
# benchmarks for Windows too.
#
# It lives outside the tree, in $DOWNHILL_CACHE (default
# /var/cache/downhill)/benchmark-<version>-mingw-w64/{src,build,prefix},
# shared by every checkout; a finished one is only checked.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$here/cmake/mingw-w64-x86_64.cmake
. "$here/scripts/debian-source.sh"

host_version=$(dpkg-query -W -f='${Version}' libbenchmark-dev)
version=${host_version%%-*}
version=${version#*:}
cache=${DOWNHILL_CACHE:-/var/cache/downhill}/benchmark-$version-mingw-w64
src=$cache/src
build=$cache/build
prefix=$cache/prefix
config=$prefix/lib/cmake/benchmark/benchmarkConfig.cmake

if [ -f "$cache/installed.stamp" ] && [ -f "$config" ]; then
  echo "$prefix"
  exit 0
fi

make_cache "$cache"

# 1. Debian's source, with Debian's patches applied.
fetch_debian_source benchmark "$host_version" "$src" "$cache/source.stamp"

# 2. The library alone, static (the programs are linked statically), without
#    its own tests. Debian's patches stop it asking git for its version; its
#    own package build passes the version in, as here.
rm -rf "$build"
cmake -G Ninja -S "$src" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF -DGIT_VERSION="$version" \
  -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
  -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_INSTALL_DOCS=OFF >"$cache/configure.log" 2>&1 ||
  { cat "$cache/configure.log" >&2; exit 1; }
ninja -C "$build" >/dev/null
ninja -C "$build" install >/dev/null
[ -f "$config" ]
touch "$cache/installed.stamp"
echo "$prefix"
