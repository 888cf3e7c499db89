#!/usr/bin/env bash
# End-to-end test of the Windows build under Wine: on a private X server with
# openbox, downhill.exe opens with its German captions, "Start" by keyboard
# runs the default descent, the read-outs (copied out of them as a user can)
# show its end in German, "Messwerte speichern …" through the real save dialog
# writes what downhill-run.exe writes, and "ENDE" ends it with status 0. Then
# the installer installs silently (/S) into a fresh Wine prefix and the
# installed program starts.
#
# Usage: windows-e2e.sh <downhill.exe> <downhill-run.exe> <installer.exe> <artifact directory>
# Run by scripts/windows-window-test.sh; not part of ./test.sh (see docs/windows.md).
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 <downhill.exe> <downhill-run.exe> <installer.exe> <artifact directory>" >&2
  exit 2
fi
app=$1
run_exe=$2
installer=$3
artifacts=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"

readonly POLL_INTERVAL=0.2
# The run panel lies at (704, 320); the read-outs in it, centre points.
readonly SPEED_READOUT="$((704 + 136 + 76)) $((320 + 289 + 11))"
readonly TIME_READOUT="$((704 + 48 + 32)) $((320 + 258 + 11))"
readonly DISTANCE_READOUT="$((704 + 176 + 32)) $((320 + 258 + 9))"
readonly END_BUTTON="955 734"
# From the first track length, which has the focus at start, to "Start".
readonly TABS_TO_START=9

work=""
# shellcheck source=x-session.sh
source "$here/x-session.sh"
trap stop_session EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

take_screenshot() {
  shot="$work/screen.png"
  import -silent -window root "$shot" || fail "could not take a screenshot"
}

on_failure() {
  if [ -n "$shot" ] && [ -f "$shot" ]; then
    cp "$shot" "$artifacts/failure.png"
    echo "last screenshot: $artifacts/failure.png" >&2
  fi
  if [ -f "$artifacts/downhill.log" ]; then
    echo "--- downhill.exe output (tail) ---" >&2
    tail -n 40 "$artifacts/downhill.log" >&2
  fi
}

# Wine in a prefix of its own, German, without its debug chatter.
wine_env() {
  env WINEPREFIX="$work/$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "${@:2}"
}

# start_exe PREFIX EXE: starts a Windows program under Wine in the background.
start_exe() {
  echo "starting $2 under Wine"
  wine_env "$1" wine "$2" >"$artifacts/downhill.log" 2>&1 &
  app_pid=$!
}

# openbox takes the screen before any window is mapped, or the window may
# stay unmapped.
wait_for_window_manager() {
  local deadline=$((SECONDS + 30))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    [ $SECONDS -lt $deadline ] || fail "openbox did not take the screen within 30 s"
    sleep "$POLL_INTERVAL"
  done
}

click_at() {
  local x y
  read -r x y <<<"$1"
  xdotool mousemove --sync $((origin_x + x)) $((origin_y + y)) click 1
}

# readout_text "X Y": the text of the read-out there, selected and copied as
# a user would (Wine hands its clipboard to X).
readout_text() {
  click_at "$1"
  xdotool key ctrl+a ctrl+c
  sleep 0.5
  xclip -o -selection clipboard 2>/dev/null || true
}

expect_readout() {
  local got
  got=$(readout_text "$2")
  [ "$got" = "$3" ] || fail "$1 read-out: expected \"$3\", got \"$got\""
  echo "$1: $got"
}

# --- The window ---------------------------------------------------------------
require_tools Xvfb openbox xdotool xclip xprop xwininfo import convert wine
for file in "$app" "$run_exe" "$installer"; do
  [ -f "$file" ] || fail "missing: $file"
done
work=$(mktemp -d "${TMPDIR:-/tmp}/downhill-wine-e2e.XXXXXX")
unset DISPLAY
start_xvfb
start_window_manager
wait_for_window_manager
wine_env prefix wineboot --init >"$artifacts/wineboot.log" 2>&1 || fail "wineboot failed"

start_exe prefix "$app"
window=$(wait_for_window '^Form1$' 120) || exit 1
# The client area's place on the screen. Not xdotool's geometry: for a
# window in a frame it counts the frame's offset twice.
info=$(xwininfo -id "$window")
origin_x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
origin_y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
take_screenshot
cp "$shot" "$artifacts/start.png"

echo "Tab to Start, Return"
for _ in $(seq "$TABS_TO_START"); do
  xdotool key Tab
done
xdotool key Return
deadline=$((SECONDS + 300))
until [ "$(readout_text "$DISTANCE_READOUT")" = "1000,0 m" ]; do
  [ $SECONDS -lt $deadline ] || fail "the run did not reach 1000,0 m within 300 s"
  sleep 2
done
take_screenshot
cp "$shot" "$artifacts/after-run.png"
expect_readout time "$TIME_READOUT" "35,9 s"
expect_readout distance "$DISTANCE_READOUT" "1000,0 m"
expect_readout speed "$SPEED_READOUT" "55,7 m/s = 200,4 km/h"

echo "Ctrl+S: saving the run's numbers"
xdotool key ctrl+s
dialog=$(wait_for_window '^Messwerte speichern$' 30) || exit 1
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 'Z:'"${work//\//\\}"'\rows.csv'
xdotool key Return
deadline=$((SECONDS + 30))
until [ -f "$work/rows.csv" ]; do
  [ $SECONDS -lt $deadline ] || fail "no rows.csv within 30 s"
  sleep "$POLL_INTERVAL"
done
wine_env prefix wine "$run_exe" --csv 'Z:'"${work//\//\\}"'\expected.csv' >/dev/null ||
  fail "downhill-run.exe --csv failed"
cmp -s "$work/rows.csv" "$work/expected.csv" || fail "the saved numbers differ from downhill-run.exe"

echo "clicking ENDE"
click_at "$END_BUTTON"
expect_clean_end 60

# --- The installer --------------------------------------------------------------
echo "installing silently into a fresh prefix"
wine_env installed wineboot --init >>"$artifacts/wineboot.log" 2>&1 || fail "wineboot failed"
wine_env installed wine "$installer" /S >"$artifacts/installer.log" 2>&1 ||
  fail "the installer failed; see $artifacts/installer.log"
installed=$(find "$work/installed/drive_c" -ipath '*/downhill/bin/downhill.exe' -print -quit)
[ -n "$installed" ] || fail "no downhill.exe after installing"
find "$work/installed/drive_c" -ipath '*Start Menu*downhill*' | grep -q . ||
  fail "no Start-menu entry after installing"
start_exe installed "$installed"
window=$(wait_for_window '^Form1$' 120) || exit 1
take_screenshot
cp "$shot" "$artifacts/installed.png"
kill "$app_pid" 2>/dev/null || true

echo "PASS"
