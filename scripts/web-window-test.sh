#!/usr/bin/env bash
# The window in the browser: built by scripts/build-web.sh in build-web/ and
# used in Debian's headless Chromium by tests/web/browser_test.py (docs/web.md).
#   scripts/web-window-test.sh [WEB_DOWNHILL_RUN_JS]
# A saved CSV must hold the bytes that the WebAssembly downhill-run writes
# under Node (the same arithmetic): WEB_DOWNHILL_RUN_JS, by default the one
# scripts/web-core-test.sh built in build-web-core/.
# Where no Qt for WebAssembly is found (scripts/find-web-qt.sh), the stage says
# so and is skipped; scripts/build-web.sh builds one from Debian's source.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web
run_js=${1:-$PWD/build-web-core/bin/downhill-run.js}

if ! found=$(scripts/find-web-qt.sh); then
  echo "browser stage skipped: $found"
  exit 0
fi
start=$(date +%s)
scripts/build-web.sh "$(tail -n 1 <<<"$found")"

expected=$(mktemp -d)
trap 'rm -rf "$expected"' EXIT
node "$run_js" --csv "$expected/Messwerte.csv" >/dev/null

rm -rf build-web/browser-test
/usr/bin/python3 tests/web/browser_test.py --folder build-web/web --single build-web/downhill.html \
  --ui ui/Unit1.ui --csv-expected "$expected/Messwerte.csv" --artifacts build-web/browser-test
echo "browser stage: $(($(date +%s) - start)) s; single file $(stat -c %s build-web/downhill.html) bytes"
