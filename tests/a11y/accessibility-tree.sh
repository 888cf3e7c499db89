#!/usr/bin/env bash
# Runs accessibility_tree.py on a private X server (started as the end-to-end
# tests start theirs, tests/e2e/x-session.sh) in a D-Bus session of its own,
# where the accessibility bus (at-spi-bus-launcher) and its registry are
# started on demand, so no desktop session is needed. Twice: on a screen that
# holds the window's layout, and on a 1024 x 768 screen under openbox, where
# the window shows the layout scaled down.
# Usage: accessibility-tree.sh DOWNHILL DOWNHILL_RUN ARTIFACT_DIR
set -euo pipefail
app=$1
downhill_run=$2
artifacts=$3
mkdir -p "$artifacts"
tree_script="$(cd "$(dirname "$0")" && pwd)/accessibility_tree.py"
here=$(cd "$(dirname "$0")/../e2e" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/downhill-a11y-x.XXXXXX")
POLL_INTERVAL=0.2
# shellcheck source=../e2e/x-session.sh
source "$here/x-session.sh"
trap stop_session EXIT
require_tools dbus-run-session Xvfb xdotool xwininfo openbox /usr/libexec/at-spi-bus-launcher

# Debian's own Python, which has pyatspi (python3-pyatspi).
echo "== the full window"
start_xvfb 1280x1024
dbus-run-session -- /usr/bin/python3 "$tree_script" "$app" "$downhill_run" "$artifacts/full" 1280x1024
stop_xvfb

echo "== the scaled-down window"
start_xvfb 1024x768
start_window_manager
dbus-run-session -- /usr/bin/python3 "$tree_script" "$app" "$downhill_run" "$artifacts/small" 1024x768
