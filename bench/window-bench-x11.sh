#!/usr/bin/env bash
# Runs the window benchmark on the X11 platform, on a private Xvfb server of
# the size of a common desktop screen, so what the window pushes to the screen
# is paid for as on a real display.
#
# Usage: bench/window-bench-x11.sh [build dir] [Google Benchmark options]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
shift || true
bench="$build/bin/window_run_bench"
[ -x "$bench" ] || { echo "not built: $bench" >&2; exit 2; }
exec "$here/../tests/screens/on-xvfb.sh" 1920x1080 "$bench" "$@"
