#!/usr/bin/env bash
# Runs a test program on a private Xvfb server (X11 platform) of the given
# size: on-xvfb.sh WIDTHxHEIGHT program [arguments]. Used where the screen's
# own pixels are checked at scale factors the offscreen platform cannot grab,
# and by the window benchmark (bench/window-bench-x11.sh).
set -euo pipefail
size=$1
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/downhill-xvfb.XXXXXX")
Xvfb -displayfd 5 -screen 0 "${size}x24" -dpi 96 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
deadline=$((SECONDS + 30))
until [ -s "$work/display" ]; do
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  [ $SECONDS -lt $deadline ] || { echo "Xvfb did not start within 30 s" >&2; exit 1; }
  sleep 0.1
done
mkdir -m 700 "$work/runtime"
DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$@"
