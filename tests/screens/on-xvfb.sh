#!/usr/bin/env bash
# Runs a test program on a private Xvfb server (X11 platform) of the given
# size: on-xvfb.sh WIDTHxHEIGHT program [arguments]. Used where the screen's
# own pixels are checked at scale factors the offscreen platform cannot grab,
# and by the window benchmark (bench/window-bench-x11.sh). The server is
# started as the end-to-end tests start theirs (tests/e2e/x-session.sh).
set -euo pipefail
size=$1
shift
here=$(cd "$(dirname "$0")/../e2e" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/downhill-xvfb.XXXXXX")
artifacts=$work
POLL_INTERVAL=0.1
on_failure() {
  [ ! -f "$artifacts/xvfb.log" ] || cat "$artifacts/xvfb.log" >&2
}
# shellcheck source=../e2e/x-session.sh
source "$here/x-session.sh"
trap stop_session EXIT
# Its report of the display goes to standard error: the program's output is
# the benchmark's or the test's alone.
start_xvfb "$size" >&2
mkdir -m 700 "$work/runtime"
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$@"
