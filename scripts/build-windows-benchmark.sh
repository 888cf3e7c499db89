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

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
mkdir -p "$cache" 2>/dev/null || {
  "${as_root[@]}" mkdir -p "$cache"
  "${as_root[@]}" chown "$(id -u):$(id -g)" "$cache"
}

# 1. Debian's source, with Debian's patches applied. apt-get source needs a
#    deb-src entry; one is added for the archive the machine already uses.
if [ ! -f "$cache/source.stamp" ]; then
  if ! apt-get source --print-uris "benchmark=$host_version" >/dev/null 2>&1; then
    list=/etc/apt/sources.list.d/downhill-deb-src.sources
    echo "build-windows-benchmark: adding $list"
    sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources |
      sed 's/^Types: deb$/Types: deb-src/' | "${as_root[@]}" tee "$list" >/dev/null
    "${as_root[@]}" apt-get update -qq
  fi
  rm -rf "$src" "$cache/fetch"
  mkdir -p "$cache/fetch"
  (cd "$cache/fetch" && apt-get source -qq "benchmark=$host_version")
  mv "$cache/fetch/benchmark-$version"/ "$src"
  rm -rf "$cache/fetch"
  touch "$cache/source.stamp"
fi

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
