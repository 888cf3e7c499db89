#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, warnings counting as
# errors. With CI=true the tests also run in an AddressSanitizer +
# UndefinedBehaviorSanitizer build, and the Release type is built too (users
# build it; its core and command-line tests run there).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

scripts/build.sh build -DDOWNHILL_WERROR=ON
ctest --test-dir build --output-on-failure

if [ "${CI:-}" = "true" ]; then
  scripts/build.sh build-release -DDOWNHILL_WERROR=ON -DCMAKE_BUILD_TYPE=Release
  build-release/bin/core_tests
  build-release/bin/run_tool_tests

  scripts/build.sh build-asan -DDOWNHILL_WERROR=ON -DDOWNHILL_SANITIZE=ON -DDOWNHILL_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
  # Leaks count as failures; only the system libraries' own are suppressed.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/e2e/lsan-system-libraries.supp" \
    ctest --test-dir build-asan --output-on-failure
fi
