#!/usr/bin/env bash
# downhill-run.exe under Wine against the Linux build, byte for byte: exit
# status, standard output and error, and the CSV file, over a table of
# settings. same-as-linux.sh LINUX_DOWNHILL_RUN WINDOWS_DOWNHILL_RUN_EXE
set -euo pipefail
linux=$1
windows=$2
wine_run=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | arguments
cases=(
  "default|"
  "30 % and 5 km|--gradient 30 --track-km 5"
  "air drag and rolling friction|--air-drag --rolling-friction --mass 800 --cw 1.1"
  "CSV to a file|--air-drag --csv trace.csv"
  "CSV to standard output|--gradient 30 --rolling-friction --csv -"
  "JSON|--json --air-drag --rolling-friction --decimal-separator comma"
  "JSON, not arriving, CSV to a file|--json --gradient 1 --max-time 20 --csv trace.csv"
)

failed=0
for entry in "${cases[@]}"; do
  name=${entry%%|*}
  read -r -a arguments <<<"${entry#*|}"
  for side in linux windows; do
    mkdir -p "$work/$side"
    rm -f "$work/$side"/*
    status=0
    if [ $side = linux ]; then
      (cd "$work/$side" && "$linux" "${arguments[@]}" >out 2>err) || status=$?
    else
      (cd "$work/$side" && "$wine_run" "$windows" "${arguments[@]}" >out 2>err) || status=$?
    fi
    echo "$status" >"$work/$side/status"
  done
  if diff -r "$work/linux" "$work/windows" >"$work/diff" 2>&1; then
    echo "same: $name"
  else
    echo "DIFFERENT: $name (downhill-run ${entry#*|})"
    head -c 2000 "$work/diff"
    failed=1
  fi
done
exit $failed
