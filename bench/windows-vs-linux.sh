#!/usr/bin/env bash
# The default descent by downhill-run.exe under Wine against the Linux build's
# downhill-run, taken in turns in one run, as a ratio of wall-clock times (Wine
# runs part of a Windows program in wineserver, outside the process, so its
# processor time is not the program's alone). Wine's start is measured too, by
# a run that stops after its first step, so the ratio can be read with and
# without it.
#   bench/windows-vs-linux.sh LINUX_DOWNHILL_RUN WINDOWS_DOWNHILL_RUN_EXE [ROUNDS]
set -euo pipefail
linux=$1
windows=$2
rounds=${3:-5}
wine_run=$(cd "$(dirname "$0")/../scripts" && pwd)/wine-run.sh
export WINEPREFIX=${WINEPREFIX:-/tmp/downhill-wine-$(id -u)}
export WINEDEBUG=-all

# Keeps Wine's server up between the runs, as it is for a user who starts
# several; created and warmed once, before any timing.
"$wine_run" "$windows" --max-time 0.000001 >/dev/null 2>&1 || true
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
"$wineserver" -p 60 || true

seconds() { # runs "$@" and prints its wall-clock seconds
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

add() { awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'; }

declare -A total=([linux]=0 [windows]=0 [start]=0)
for ((round = 1; round <= rounds; round++)); do
  total[linux]=$(add "${total[linux]}" "$(seconds "$linux")")
  total[windows]=$(add "${total[windows]}" "$(seconds "$wine_run" "$windows")")
  total[start]=$(add "${total[start]}" "$(seconds "$wine_run" "$windows" --max-time 0.000001)")
done
"$wineserver" -k 2>/dev/null || true

mean() { awk -v a="$1" -v n="$rounds" 'BEGIN { printf "%.3f", a / n }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
linux_s=$(mean "${total[linux]}")
windows_s=$(mean "${total[windows]}")
start_s=$(mean "${total[start]}")
echo "default descent, mean of $rounds rounds taken in turns:"
echo "  Linux downhill-run:          $linux_s s"
echo "  downhill-run.exe under Wine: $windows_s s (of which Wine's start about $start_s s)"
echo "  ratio Wine / Linux:          $(ratio "$windows_s" "$linux_s")"
echo "  ratio without Wine's start:  $(ratio "$(awk -v a="$windows_s" -v b="$start_s" 'BEGIN { print a - b }')" "$linux_s")"
