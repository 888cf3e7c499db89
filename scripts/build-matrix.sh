#!/usr/bin/env bash
# Builds every target in every build type with GCC and with Clang, warnings
# counting as errors: build-matrix.sh [DIR] (trees go to DIR, default
# build-matrix/). Runs no tests; says which combinations failed and exits
# non-zero if any did. Each tree is a full build: expect it to take a while.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang || exit 1
root=${1:-build-matrix}

failed=()
for compiler in g++ clang++; do
  for type in Debug Release RelWithDebInfo MinSizeRel; do
    dir=$root/$compiler-$type
    log=$dir.log
    mkdir -p "$root"
    if CXX=$compiler scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE="$type" -DDOWNHILL_WERROR=ON \
      >"$log" 2>&1; then
      echo "ok      $compiler $type"
    else
      echo "FAILED  $compiler $type (see $log)"
      failed+=("$compiler-$type")
    fi
  done
done
[ ${#failed[@]} -eq 0 ]
