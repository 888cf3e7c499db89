#!/usr/bin/env bash
# Runs a Windows program under Wine with a console of its own, for what needs
# one (Ctrl+C reaches the programs sharing a console): a pseudo-terminal, which
# Wine makes the console of a program started in it, as from a terminal.
# ctest gives its tests pipes, and Wine without a display can open no console
# window. in-console.sh PROGRAM.exe [ARGS]: the program's output (standard
# output and error together) and its exit status.
set -euo pipefail
wine_run=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run.sh
log=$(mktemp)
trap 'rm -f "$log"' EXIT
command="$(printf '%q ' "$wine_run" "$@") >$(printf '%q' "$log") 2>&1"
status=0
script --quiet --return --command "$command" /dev/null </dev/null >/dev/null || status=$?
cat "$log"
exit "$status"
