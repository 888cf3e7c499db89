#!/usr/bin/env bash
# Installs what is missing, builds, and opens the window. Without a display it
# runs the default descent on the command line instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ ! -x build/bin/downhill ]; then
  echo "No display found: running the default descent with build/bin/downhill-run instead."
  exec build/bin/downhill-run "$@"
fi
exec build/bin/downhill "$@"
