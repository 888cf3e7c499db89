#!/usr/bin/env bash
# The window's command line: --help and --version answer in any terminal (no
# display needed) and end the program; anything else is ignored and the window
# opens as usual.
#   window-command-line.sh DOWNHILL VERSION
set -uo pipefail
downhill=$1 version=$2
# Every check runs; the script ends failed if any failed.
keep_going=1
# shellcheck source=../support/fail.sh
source "$(dirname "$0")/../support/fail.sh"
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

for option in --version -v; do
  got=$(headless "$downhill" "$option" 2>&1)
  status=$?
  [ "$status" -eq 0 ] && [ "$got" = "downhill $version" ] ||
    fail "$option: status $status, printed \"$got\""
done

# Qt's own one-dash options are not read as bundles of letters such as -v.
help=$(headless "$downhill" -style fusion --help 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "--help: status $status"
for pattern in "^Usage: .*downhill \[options\]" "-v, --version" "-h, --help"; do
  grep -qE -- "$pattern" <<<"$help" || fail "--help lacks \"$pattern\": $help"
done

# A failed write is no success.
headless "$downhill" --version >/dev/full 2>/dev/null && fail "--version into a full disk reported success"

# Unknown arguments do not stop the window: it is still running when ended.
QT_QPA_PLATFORM=offscreen timeout 5 "$downhill" --no-such-option some-file -verbose >/dev/null 2>&1
status=$?
[ "$status" -eq 124 ] || fail "with unknown arguments the window ended by itself (status $status)"

[ "$failures" -eq 0 ]
