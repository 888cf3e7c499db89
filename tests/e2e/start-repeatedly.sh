#!/usr/bin/env bash
# Starts the real window under openbox on a fresh Xvfb again and again, as the
# soak starts it, and requires its window to be shown every time. A start that
# races the window manager leaves the window unmapped now and then, so one
# start proves little; this repeats it.
#
# Usage: start-repeatedly.sh [--times N] <downhill executable> <artifact directory>
set -euo pipefail

times=50
if [ "${1:-}" = --times ]; then
  times=$2
  shift 2
fi
if [ $# -ne 2 ] || ! [[ $times =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [--times N] <downhill executable> <artifact directory>" >&2
  exit 2
fi
app=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
readonly POLL_INTERVAL=0.2

work=""
# shellcheck source=x-session.sh
source "$here/x-session.sh"
start=0
failure_context() { echo "start $start of $times"; }
trap stop_session EXIT

require_tools Xvfb openbox xdotool xprop
unset DISPLAY
for ((start = 1; start <= times; start++)); do
  work=$(mktemp -d "${TMPDIR:-/tmp}/downhill-starts.XXXXXX")
  start_xvfb >/dev/null
  start_window_manager
  start_app
  deadline=$((SECONDS + 60))
  until [ -n "$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null)" ]; do
    ! app_has_ended || fail "downhill ended before its window was shown"
    [ $SECONDS -lt $deadline ] || fail "no window Form1 within 60 s"
    sleep "$POLL_INTERVAL"
  done
  stop_session
  app_pid="" wm_pid="" xvfb_pid="" work=""
done
echo "PASS: the window was shown at each of $times starts"
