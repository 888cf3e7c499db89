#!/usr/bin/env bash
# The real window on screens smaller than its layout, under a window manager
# (openbox, started here): 1024 x 768 and 1366 x 768, each with and without a
# 48-pixel panel strip reserved at the bottom. The window must show scaled
# down with its frame (and so its close box) on the work area, the start scene
# drawn, and the controls at the bottom right answering clicks: "Info" shows
# the explanation sheet, "X" hides it, "ENDE" ends the program.
#
# At 1024 x 768 the dialogs too: after a run, Ctrl+S opens the save dialog as a
# window of its own, drawn, titled and centred on the window; a name typed at
# once lands in its name field and the file equals downhill-run's CSV; saving
# over it again asks first, "j" answers "Ja" (Qt's texts are German), and the
# keyboard is back on the window afterwards; the "no values" message blocks the
# window until it is closed.
#
# Every start is watched from its first moment: the first window the screen
# shows is the scaled-down one, never the form's own oversized window.
#
# The dialogs run under LANG=en_US.UTF-8: Qt's texts are German there too.
#
# On 1920 x 1080 with QT_SCALE_FACTOR=0.75 the window takes the layout's
# scaled size in the middle of the screen, and a dialog opens on it. A
# QT_SCALE_FACTOR that is no factor (-1, 0, 1e9, inf, nan, text) is ignored
# with a line on standard error, and the window opens as usual.
#
# Usage: small-screen-e2e.sh <path to downhill> <directory for screenshots>
set -euo pipefail
app=$1
artifacts=$2
mkdir -p "$artifacts"

# The layout's extent in logical pixels and points inside it (form
# coordinates): "Info", "ENDE", "X" of the sheet, a spot of the slope's silver
# fill and of the sheet's white margin.
readonly LAYOUT_W=1018 LAYOUT_H=785
readonly INFO="955 702" END="955 734" CLOSE_SHEET="992 341"
readonly START="755 670" RESET="957 670"
readonly SLOPE_FILL="888 268" SHEET_MARGIN="800 342"
readonly STRIP=48

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/downhill-small.XXXXXX")
readonly POLL_INTERVAL=0.2
# shellcheck source=x-session.sh
source "$here/x-session.sh"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

case_name=""
failure_context() { echo "$case_name"; }
on_failure() {
  [ -f "$work/shot.png" ] && cp "$work/shot.png" "$artifacts/failure-$case_name.png"
  [ -f "$work/app.log" ] && cat "$work/app.log" >&2
}

# wait_for SECONDS COMMAND...: polls until COMMAND succeeds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

colour_at() { # "X Y" in form coordinates -> #RRGGBB on the latest screenshot
  local x y
  read -r x y <<<"$1"
  convert "$work/shot.png" -crop "1x1+$(screen_x "$x")+$(screen_y "$y")" -depth 8 txt:- |
    grep -o '#[0-9A-F]\{6\}' | head -n 1
}
screen_x() { echo $((client_x + ($1 * scale_milli + 500) / 1000)); }
screen_y() { echo $((client_y + ($1 * scale_milli + 500) / 1000)); }
shoot() { import -silent -window root "$work/shot.png"; }
click() {
  local x y
  read -r x y <<<"$1"
  xdotool mousemove --sync "$(screen_x "$x")" "$(screen_y "$y")" click 1
}
app_running() { kill -0 "$app_pid" 2>/dev/null && [ "$(ps -o stat= -p "$app_pid")" != Z ]; }
shows() { shoot; [ "$(colour_at "$1")" = "$2" ]; }
lacks() { shoot; [ "$(colour_at "$1")" != "$2" ]; }

# Sets the client geometry of window $1.
read_geometry() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  client_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  client_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  client_w=$(awk '/Width:/ {print $2}' <<<"$info")
  client_h=$(awk '/Height:/ {print $2}' <<<"$info")
}

# The program shows its form in the scaled-down window: one window named
# Form1 on the screen, smaller than the layout. Sets its client geometry.
settled_window() {
  local ids
  ids=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null) || return 1
  [ "$(wc -l <<<"$ids")" -eq 1 ] || return 1
  window=$ids
  read_geometry "$window" || return 1
  [ "$client_w" -lt "$LAYOUT_W" ] || [ "$client_h" -lt "$LAYOUT_H" ]
}

# Waits up to 60 s for settled_window, noting every window named Form1 the
# screen shows meanwhile, from the program's start on; fails if any was
# another window than the settled one.
watch_start() {
  local deadline=$((SECONDS + 60)) id
  : >"$work/mapped"
  until settled_window; do
    for id in $(windows_named '^Form1$'); do
      read_geometry "$id" && echo "$id ${client_w}x${client_h}" >>"$work/mapped"
    done
    [ $SECONDS -lt $deadline ] || { shoot; fail "no window scaled down to fit"; }
  done
  local others
  others=$(grep -v "^$window " "$work/mapped" | sort -u | tr '\n' ' ' || true)
  [ -z "$others" ] || fail "before the scaled-down window the screen showed: $others"
}

# Starts the program with the environment given as arguments (NAME=VALUE).
start_app() {
  env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" LANG=C.UTF-8 LC_ALL=C.UTF-8 "$@" \
    "$app" >"$work/app.log" 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
}

# The process has used no processor time for a second: a run has ended.
app_idle() {
  local before after
  before=$(awk '{print $14 + $15}' "/proc/$app_pid/stat")
  sleep 1
  after=$(awk '{print $14 + $15}' "/proc/$app_pid/stat")
  [ "$before" = "$after" ]
}

# Visible windows titled $1, one id a line.
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }

# A dialog titled $1 has appeared and has the keyboard; sets `dialog`.
dialog_focused() {
  local focused
  focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
  grep -qxF "$focused" <<<"$(windows_named "$1")" || return 1
  dialog=$focused
}

# The main window has the keyboard again.
window_focused() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }

check_dialogs() {
  local dialog="" expected="$work/expected.csv" saved="$work/home/klasse.csv"
  "$(dirname "$app")/downhill-run" --csv "$expected" >/dev/null || fail "downhill-run --csv failed"
  click "$START"
  sleep 1
  wait_for 120 app_idle || fail "the run did not end"

  # The save dialog: a window of its own, drawn, titled, centred on the window.
  xdotool key ctrl+s
  wait_for 30 dialog_focused '^Messwerte speichern$' || { shoot; fail "no save dialog with the keyboard"; }
  local info dx dy dw dh
  info=$(xwininfo -id "$dialog")
  dx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  dy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  dw=$(awk '/Width:/ {print $2}' <<<"$info")
  dh=$(awk '/Height:/ {print $2}' <<<"$info")
  echo "save dialog ${dw}x${dh} at ($dx, $dy)"
  [ "$dw" -ge 400 ] && [ "$dh" -ge 250 ] || fail "the save dialog is only ${dw}x${dh}"
  local off_x=$(( (dx + dw / 2) - (client_x + client_w / 2) ))
  local off_y=$(( (dy + dh / 2) - (client_y + client_h / 2) ))
  [ "${off_x#-}" -le 40 ] && [ "${off_y#-}" -le 40 ] ||
    fail "the save dialog is not centred on the window (off by $off_x, $off_y)"
  sleep 1
  shoot
  cp "$work/shot.png" "$artifacts/$case_name-save-dialog.png"
  local brightness
  brightness=$(convert "$work/shot.png" -crop "${dw}x${dh}+${dx}+${dy}" +repage -colorspace Gray \
    -format '%[fx:int(100*mean)]' info:)
  [ "$brightness" -ge 40 ] || fail "the save dialog is dark (mean brightness $brightness %)"

  # A name typed at once replaces the suggested one.
  xdotool type --delay 20 klasse
  xdotool key Return
  wait_for 30 test -f "$saved" || { shoot; fail "typing a name and Return saved no klasse.csv"; }
  cmp -s "$saved" "$expected" || fail "the saved numbers differ from downhill-run --csv"
  wait_for 10 window_focused || fail "the keyboard did not come back to the window after saving"

  # Saving over it asks first; "Ja" saves, and the keyboard is back on the window.
  local round
  touch -d '2001-01-01' "$work/older"
  for round in 1 2 3; do
    touch -d '2000-01-01' "$saved"
    xdotool key ctrl+s
    wait_for 30 dialog_focused '^Messwerte speichern$' || fail "no save dialog (round $round)"
    local file_dialog=$dialog
    xdotool type --delay 20 klasse
    xdotool key Return
    wait_for 30 sh -c "[ \"\$(xdotool getwindowfocus)\" != $file_dialog ]" ||
      fail "no question before replacing the file (round $round)"
    dialog_focused '^Messwerte speichern$' || fail "the question is not titled Messwerte speichern"
    xdotool key j
    wait_for 30 test "$saved" -nt "$work/older" || fail "\"Ja\" did not replace the file (round $round)"
    wait_for 10 window_focused ||
      fail "the keyboard stayed off the window after \"Ja\" (round $round): $(xdotool getwindowfocus getwindowname)"
  done

  # The "no values" message blocks the window while it is open.
  click "$RESET"
  xdotool key ctrl+s
  wait_for 30 dialog_focused '^Messwerte speichern$' || fail "no message after Löschen"
  xprop -id "$dialog" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the message is not modal"
  click "$INFO"
  sleep 1
  shows "$SHEET_MARGIN" "#FFFFFF" && fail "Info answered while the message was open"
  xdotool windowactivate "$dialog" 2>/dev/null || true
  wait_for 10 dialog_focused '^Messwerte speichern$' || fail "the message lost the keyboard"
  xdotool key Return
  wait_for 10 window_focused || fail "the keyboard did not come back after the message"
}

# start_screen WIDTH HEIGHT STRIP: a fresh X server of that size with openbox
# keeping a strip of STRIP pixels free at the bottom (a task bar), and a fresh
# runtime folder and home for the program.
start_screen() {
  start_xvfb "$1x$2"
  sed "/<margins>/,/<\/margins>/ s|<bottom>[0-9]*</bottom>|<bottom>$3</bottom>|" \
    /etc/xdg/openbox/rc.xml >"$work/rc.xml"
  start_window_manager "$work/rc.xml"
  pids+=("$wm_pid")
  mkdir -p -m 700 "$work/runtime"
  rm -rf "$work/home"
  mkdir -p "$work/home"
}

run_case() {
  local width=$1 height=$2 strip=$3
  case_name="${width}x${height}-strip${strip}"
  echo "--- $case_name"
  start_screen "$width" "$height" "$strip"
  # The save dialog opens in the home folder. The dialogs are checked in an
  # English locale, where Qt's own texts would be English unless made German.
  if [ "$width" -eq 1024 ] && [ "$strip" -eq 0 ]; then
    start_app LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
  else
    start_app
  fi

  watch_start
  # The whole layout at the largest scale that fits the client area.
  scale_milli=$(( (client_w * 1000 / LAYOUT_W) < (client_h * 1000 / LAYOUT_H) ?
                  (client_w * 1000 / LAYOUT_W) : (client_h * 1000 / LAYOUT_H) ))
  echo "client ${client_w}x${client_h} at ($client_x, $client_y), scale ${scale_milli}/1000"

  # The frame lies within the work area: the screen less the strip.
  local left right top bottom
  read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
  [ "$((client_x - left))" -ge 0 ] && [ "$((client_y - top))" -ge 0 ] ||
    fail "frame starts off the screen"
  [ "$((client_x + client_w + right))" -le "$width" ] || fail "frame's right edge off the screen"
  [ "$((client_y + client_h + bottom))" -le "$((height - strip))" ] ||
    fail "frame reaches into the reserved strip or off the screen"
  [ "$top" -gt 0 ] || fail "no title bar (and so no close box)"

  wait_for 30 shows "$SLOPE_FILL" "#C0C0C0" || fail "the start scene is not drawn"
  cp "$work/shot.png" "$artifacts/$case_name-start.png"
  click "$INFO"
  wait_for 30 shows "$SHEET_MARGIN" "#FFFFFF" || fail "Info did not show the sheet"
  cp "$work/shot.png" "$artifacts/$case_name-info.png"
  click "$CLOSE_SHEET"
  wait_for 30 lacks "$SHEET_MARGIN" "#FFFFFF" || fail "X did not hide the sheet"
  if [ "$width" -eq 1024 ] && [ "$strip" -eq 0 ]; then
    check_dialogs
  fi
  click "$END"
  wait_for 30 sh -c "! kill -0 $app_pid 2>/dev/null || [ \"\$(ps -o stat= -p $app_pid)\" = Z ]" ||
    fail "ENDE did not end the program"
  local status=0
  wait "$app_pid" || status=$?
  [ "$status" -eq 0 ] || fail "downhill exited with status $status"
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
  stop_xvfb
}

# The form's own window: one window named Form1 on the screen, at least as
# large as the layout. Sets its client geometry.
full_size_window() {
  local ids
  ids=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null) || return 1
  [ "$(wc -l <<<"$ids")" -eq 1 ] && read_geometry "$ids" || return 1
  [ "$client_w" -ge "$LAYOUT_W" ] && [ "$client_h" -ge "$LAYOUT_H" ]
}

# 1920 x 1080: QT_SCALE_FACTOR=0.75 makes the window the layout's scaled size,
# in the middle of the screen, with its dialogs on it; a value that is no
# factor is ignored, with a word on standard error.
run_large_screen_cases() {
  local width=1920 height=1080
  case_name="${width}x${height}-factor-0.75"
  echo "--- $case_name"
  start_screen "$width" "$height" 0
  start_app QT_SCALE_FACTOR=0.75
  watch_start
  scale_milli=750
  local want_w=$(((LAYOUT_W * 3 + 3) / 4)) want_h=$(((LAYOUT_H * 3 + 3) / 4))
  echo "client ${client_w}x${client_h} at ($client_x, $client_y)"
  [ "$client_w" -eq "$want_w" ] && [ "$client_h" -eq "$want_h" ] ||
    fail "the window is ${client_w}x${client_h}, not the scaled layout's ${want_w}x${want_h}"
  local off_x=$((client_x + client_w / 2 - width / 2)) off_y=$((client_y + client_h / 2 - height / 2))
  [ "${off_x#-}" -le 40 ] && [ "${off_y#-}" -le 40 ] ||
    fail "the window is not in the middle of the screen (off by $off_x, $off_y)"
  wait_for 30 shows "$SLOPE_FILL" "#C0C0C0" || fail "the start scene is not drawn"
  cp "$work/shot.png" "$artifacts/$case_name-start.png"

  # Before any run Ctrl+S says there is nothing to save, on the window.
  local dialog="" cx=$client_x cy=$client_y cw=$client_w ch=$client_h
  xdotool key ctrl+s
  wait_for 30 dialog_focused '^Messwerte speichern$' || { shoot; fail "no message on Ctrl+S"; }
  read_geometry "$dialog"
  off_x=$(((client_x + client_w / 2) - (cx + cw / 2)))
  off_y=$(((client_y + client_h / 2) - (cy + ch / 2)))
  [ "${off_x#-}" -le 40 ] && [ "${off_y#-}" -le 40 ] ||
    fail "the message is not centred on the window (off by $off_x, $off_y)"
  xdotool key Return
  end_app

  local factor
  for factor in -1 0 1e9 inf nan zwei; do
    case_name="${width}x${height}-factor-$factor"
    echo "--- $case_name"
    start_app QT_SCALE_FACTOR="$factor"
    wait_for 60 full_size_window || { shoot; fail "no window of the layout's size"; }
    sleep 1
    app_running || fail "the program ended"
    grep -q "ignoring QT_SCALE_FACTOR=\"$factor\"" "$work/app.log" ||
      fail "nothing said about the ignored factor: $(cat "$work/app.log")"
    end_app
  done
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
  stop_xvfb
}

# Ends the program started last and waits for it.
end_app() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
}

run_case 1024 768 0
run_case 1024 768 "$STRIP"
run_case 1366 768 0
run_case 1366 768 "$STRIP"
run_large_screen_cases
echo PASS
