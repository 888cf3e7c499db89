#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, warnings counting as
# errors. The tests build in a tree of their own (build-test/), so the
# warnings-as-errors setting never reaches build/, where ./run.sh and users
# build. With CI=true the sources must also be clang-format clean, the tests
# also run in an AddressSanitizer + UndefinedBehaviorSanitizer build, and the
# Release type is built too (users build it; its core and command-line tests
# run there), and the core and downhill-run are cross-built for Windows with
# mingw-w64 and tested under Wine (docs/windows.md), and the browser stage
# runs: the core and downhill-run built for WebAssembly and tested under Node,
# and the window's browser build in headless Chromium wherever a Qt for
# WebAssembly is found (docs/web.md; where none is, that part says so and is
# skipped).
set -euo pipefail
cd "$(dirname "$0")"
if [ "${CI:-}" = "true" ]; then
  scripts/install-deps.sh --windows --web
else
  scripts/install-deps.sh
fi

if [ "${CI:-}" = "true" ]; then
  # Our own sources only: what git tracks, never a build tree.
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
fi

scripts/build.sh build-test -DDOWNHILL_WERROR=ON
ctest --test-dir build-test --output-on-failure

if [ "${CI:-}" = "true" ]; then
  scripts/build.sh build-release -DDOWNHILL_WERROR=ON -DCMAKE_BUILD_TYPE=Release
  ctest --test-dir build-release --output-on-failure --label-regex '^(core|run)$'

  # Windows: the core tests, downhill-run.exe's own cases and the same bytes
  # as the Linux build, under Wine with a prefix of the build tree's own; the
  # benchmarks are built too, against a Google Benchmark for Windows made from
  # Debian's source (once, about two minutes).
  DOWNHILL_WINDOWS_BENCHMARK=$(scripts/build-windows-benchmark.sh | tail -n 1)
  export DOWNHILL_WINDOWS_BENCHMARK
  scripts/build.sh build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DDOWNHILL_WITH_WINDOW=OFF -DDOWNHILL_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
    -DDOWNHILL_LINUX_RUN="$PWD/build-release/bin/downhill-run"
  WINEPREFIX="$PWD/build-windows/wine-prefix" ctest --test-dir build-windows --output-on-failure

  # WebAssembly: the core's tests under Node, downhill-run against this
  # Release build's, then the window in the browser.
  scripts/web-core-test.sh "$PWD/build-release/bin/downhill-run"
  scripts/web-window-test.sh

  scripts/build.sh build-asan -DDOWNHILL_WERROR=ON -DDOWNHILL_SANITIZE=ON -DDOWNHILL_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
  # Leaks count as failures; only the system libraries' own are suppressed.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/e2e/lsan-system-libraries.supp" \
    ctest --test-dir build-asan --output-on-failure
fi
