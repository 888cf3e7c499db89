#!/usr/bin/env bash
# Configures and builds one build tree: build.sh DIR [extra cmake arguments].
# Uses ccache when it is installed, so rebuilding the same sources in another
# tree (the sanitizer build, a second checkout) is quick.
set -euo pipefail
dir=$1
shift
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir"
