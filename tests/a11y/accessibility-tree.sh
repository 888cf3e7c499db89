#!/usr/bin/env bash
# Runs accessibility_tree.py on a private X server (started as the end-to-end
# tests start theirs, tests/e2e/x-session.sh) in a D-Bus session of its own,
# where the accessibility bus (at-spi-bus-launcher) and its registry are
# started on demand, so no desktop session is needed.
# Usage: accessibility-tree.sh DOWNHILL DOWNHILL_RUN ARTIFACT_DIR
set -euo pipefail
app=$1
artifacts=$3
mkdir -p "$artifacts"
tree_script="$(cd "$(dirname "$0")" && pwd)/accessibility_tree.py"
here=$(cd "$(dirname "$0")/../e2e" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/downhill-a11y-x.XXXXXX")
POLL_INTERVAL=0.2
# shellcheck source=../e2e/x-session.sh
source "$here/x-session.sh"
trap stop_session EXIT
require_tools dbus-run-session Xvfb xdotool /usr/libexec/at-spi-bus-launcher
start_xvfb
# Debian's own Python, which has pyatspi (python3-pyatspi).
dbus-run-session -- /usr/bin/python3 "$tree_script" "$@"
