#!/usr/bin/env bash
# Builds the window for the browser (docs/web.md) and prints where the page is:
#   build-web/web/          index.html, downhill.js, downhill.wasm: for a web server
#   build-web/downhill.html one file that runs offline, from a disk or a USB stick
#
#   scripts/build-web.sh            Qt for WebAssembly as found (scripts/find-web-qt.sh),
#                                   else built from Debian's source first (scripts/build-web-qt.sh)
#   scripts/build-web.sh --found    only with a Qt that is found; none: says so, status 3 (CI)
#   scripts/build-web.sh PATH       with the Qt for WebAssembly installed at PATH
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --web
# Debian's emscripten runs its JavaScript optimiser with the installed node,
# which finds Debian's acorn only here.
export NODE_PATH=/usr/share/nodejs

if [ "${1:-}" = "--found" ]; then
  if ! found=$(scripts/find-web-qt.sh); then
    echo "$found"
    exit 3
  fi
  qt=$(tail -n 1 <<<"$found")
elif [ -n "${1:-}" ]; then
  qt=$(scripts/build-web-qt.sh "$1" | tail -n 1)
else
  qt=$(scripts/find-web-qt.sh | tail -n 1) || qt=$(scripts/build-web-qt.sh | tail -n 1)
fi

# The browser's build has its own tree: a cross build, with asyncify.
cmake -S . -B build-web -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release -DDOWNHILL_WITH_WINDOW=ON \
  -DDOWNHILL_BUILD_TESTS=OFF -DDOWNHILL_BUILD_BENCHMARKS=OFF "${@:2}" >/dev/null
cmake --build build-web
echo "The page for a web server: $PWD/build-web/web/ (index.html)"
echo "The page in one file, for a disk or USB stick: $PWD/build-web/downhill.html"
