#!/usr/bin/env bash
# The core and downhill-run built for WebAssembly with Debian's emscripten, in
# build-web-core/, and tested under Node: the core's tests, and downhill-run
# against a native one (the web tests; docs/testing.md).
#   scripts/web-core-test.sh [NATIVE_DOWNHILL_RUN]
# Without a native downhill-run given, one is built in build-web-native/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web
native=${1:-}
if [ -z "$native" ]; then
  scripts/build.sh build-web-native -DDOWNHILL_WITH_WINDOW=OFF -DDOWNHILL_BUILD_TESTS=OFF \
    -DDOWNHILL_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Release
  native=$PWD/build-web-native/bin/downhill-run
fi
# Debian's emscripten runs its JavaScript optimizer with node, which finds
# acorn there.
export NODE_PATH=/usr/share/nodejs
scripts/build.sh build-web-core -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DDOWNHILL_WITH_WINDOW=OFF -DDOWNHILL_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
  -DDOWNHILL_BUILD_BENCHMARKS=OFF -DDOWNHILL_NATIVE_RUN="$native"
ctest --test-dir build-web-core --output-on-failure -j2
