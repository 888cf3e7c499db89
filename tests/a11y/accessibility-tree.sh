#!/usr/bin/env bash
# Runs accessibility_tree.py in a D-Bus session of its own, where the
# accessibility bus (at-spi-bus-launcher) and its registry are started on
# demand, so no desktop session is needed.
# Usage: accessibility-tree.sh DOWNHILL DOWNHILL_RUN ARTIFACT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in dbus-run-session Xvfb xdotool /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "missing: $tool (scripts/install-deps.sh installs it)" >&2
    exit 1
  }
done
# Debian's own Python, which has pyatspi (python3-pyatspi).
exec dbus-run-session -- /usr/bin/python3 "$here/accessibility_tree.py" "$@"
