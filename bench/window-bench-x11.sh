#!/usr/bin/env bash
# Runs the window benchmark on the X11 platform, on a private Xvfb server of
# the size of a common desktop screen, so what the window pushes to the screen
# is paid for as on a real display.
#
# Usage: bench/window-bench-x11.sh [build dir] [Google Benchmark options]
set -euo pipefail
build=${1:-build}
shift || true
bench="$build/bin/window_run_bench"
[ -x "$bench" ] || { echo "not built: $bench" >&2; exit 2; }

display_file=$(mktemp)
Xvfb -displayfd 5 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp 5>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
deadline=$((SECONDS + 30))
until [ -s "$display_file" ]; do
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb ended at start" >&2; exit 1; }
  [ $SECONDS -lt $deadline ] || { echo "Xvfb did not start within 30 s" >&2; exit 1; }
  sleep 0.1
done
runtime=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$display_file" "$runtime"' EXIT
DISPLAY=":$(head -n 1 "$display_file")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" \
  "$bench" "$@"
