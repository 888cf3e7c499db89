#!/usr/bin/env bash
# End-to-end test of the real window: starts its own X server (Xvfb), opens
# downhill on it, clicks "Start", saves the run's numbers (Ctrl+S) and the chart
# (context menu) through the real save dialog, clicks "Info", "X" and "ENDE"
# with xdotool and checks screenshots pixel by pixel with ImageMagick.
#
# Usage: window-e2e.sh <path to downhill> <directory for screenshots and logs>
#
# Needs no display of its own and works as root. Every wait polls the screen
# with a deadline; nothing waits a fixed time for the program.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <downhill executable> <artifact directory>" >&2
  exit 2
fi
app=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"

# --- Where things are, in the window's client coordinates -------------------
# The scene paint box lies at (8, 8); the chart paint box at (24, 320).
readonly SCENE_X=8 SCENE_Y=8
readonly CHART_X=24 CHART_Y=320
# The car at the top of the default 16 % slope: its anchor is scene (963, 144),
# the glyph spreads about 30 px left, 20 px up and 20 px right of it.
readonly CAR_TOP_BOX="$((SCENE_X + 925)) $((SCENE_Y + 115)) 65 40"
# At the end of the track the car leaves the scene at its bottom-left corner;
# only its rear stays visible in the scene's first few columns.
readonly CAR_END_BOX="$((SCENE_X + 0)) $((SCENE_Y + 270)) 12 30"
# Inside the slope triangle, far from its outline and from the car: silver fill.
readonly SLOPE_FILL_BOX="$((SCENE_X + 880)) $((SCENE_Y + 260)) 20 20"
# The default run ends after 35.9 s at 55.7 m/s; with both chart scale factors
# at 2 its last trace point is chart (410, 116). The trace starts at the axes'
# corner, chart (37, 397).
readonly TRACE_END_BOX="$((CHART_X + 405)) $((CHART_Y + 111)) 11 11"
readonly TRACE_START_BOX="$((CHART_X + 36)) $((CHART_Y + 385)) 12 12"
readonly CHART_BOX="$CHART_X $CHART_Y 675 425"
# Inside the speed read-out (Edit1, white, at (840, 609), 153 x 22): empty at
# start, black text after a run.
readonly SPEED_READOUT_BOX="842 611 149 18"
# Grid lines of the chart picture: the vertical one at chart x 100 and the
# horizontal one at chart y 258.
readonly GRID_VERTICAL_BOX="$((CHART_X + 100)) $((CHART_Y + 150)) 1 60"
readonly GRID_HORIZONTAL_BOX="$((CHART_X + 250)) $((CHART_Y + 258)) 60 1"
# The explanation sheet (white, at (40, 336), 925 x 425) covers the parameter
# panel (grey, from (704, 320)) and the run panel (from (704, 648)). Its top
# and bottom margins are text-free white strips there.
readonly SHEET_TOP_STRIP="710 338 250 12"
readonly SHEET_BOTTOM_STRIP="710 742 250 12"
# The info panel's own grey margin left of the sheet; with the panel hidden the
# chart picture's white left margin shows there.
readonly INFO_PANEL_EDGE_BOX="12 340 20 20"

# Buttons, centre points.
readonly START_BUTTON="755 670"   # Panel2 (704, 648) + (14, 12), 75 x 21
readonly INFO_BUTTON="955 702"    # Panel2 + (214, 44)
readonly END_BUTTON="955 734"     # Panel2 + (214, 76)
readonly CLOSE_INFO_BUTTON="992 341" # Panel5 (8, 320) + (968, 8), 33 x 27

# Colours as ImageMagick writes them in its pixel listing.
readonly BLUE="#0000FF" SILVER="#C0C0C0" WHITE="#FFFFFF" BLACK="#000000"
readonly PANEL_GREY="#585858"      # parameter and run panels
readonly INFO_PANEL_GREY="#535353" # info panel

readonly POLL_INTERVAL=0.2

# --- Helpers ------------------------------------------------------------------
work=""
# shellcheck source=x-session.sh
source "$here/x-session.sh"

on_failure() {
  if [ -n "$shot" ] && [ -f "$shot" ]; then
    cp "$shot" "$artifacts/failure.png"
    echo "last screenshot: $artifacts/failure.png" >&2
  fi
  if [ -f "$artifacts/downhill.log" ]; then
    echo "--- downhill output ---" >&2
    cat "$artifacts/downhill.log" >&2
  fi
}

trap stop_session EXIT
trap 'exit 130' INT
trap 'exit 143' TERM





# Takes a screenshot of the whole screen into $shot.
take_screenshot() {
  shot="$work/screen.png"
  import -silent -window root "$shot" || fail "could not take a screenshot"
}




# click_at "X Y": a left click at that point of the window. `mousemove --sync`
# waits until the pointer has moved, which it never does when it is already
# there (a second click on the same spot, such as "Pause" then "Weiter"):
# xdotool then gives up only after many seconds. So it moves only when needed.
click_at() {
  local x y X Y SCREEN WINDOW
  read -r x y <<<"$1"
  x=$((origin_x + x))
  y=$((origin_y + y))
  eval "$(xdotool getmouselocation --shell)"
  if [ "$X" != "$x" ] || [ "$Y" != "$y" ]; then
    xdotool mousemove --sync "$x" "$y"
  fi
  xdotool click 1
}


# How many windows are mapped. A popup menu carries no name of its own to
# search for, so it is found as one window more than before.
visible_windows() {
  xdotool search --onlyvisible --name '' 2>/dev/null | wc -l
}

# wait_for_more_windows COUNT SECONDS: until more than COUNT windows are mapped.
wait_for_more_windows() {
  local before=$1 limit=$2 deadline=$((SECONDS + $2))
  until [ "$(visible_windows)" -gt "$before" ]; do
    ! app_has_ended || fail "downhill ended while waiting for a new window"
    [ $SECONDS -lt $deadline ] || fail "no new window within ${limit} s"
    sleep "$POLL_INTERVAL"
  done
}

# answer_save_dialog NAME_PATTERN PATH: types PATH into the save dialog once it
# has the keyboard (keys sent earlier would reach another window) and saves.
answer_save_dialog() {
  local dialog deadline=$((SECONDS + 30))
  dialog=$(wait_for_window "$1" 30) || exit 1
  until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]; do
    ! app_has_ended || fail "downhill ended while its save dialog opened"
    [ $SECONDS -lt $deadline ] || fail "the save dialog did not get the keyboard within 30 s"
    sleep "$POLL_INTERVAL"
  done
  xdotool key ctrl+a
  xdotool type --delay 10 "$2"
  xdotool key Return
}

# wait_for_file PATH SECONDS: until PATH exists (it appears whole, renamed into place).
wait_for_file() {
  local path=$1 limit=$2 deadline=$((SECONDS + $2))
  until [ -f "$path" ]; do
    ! app_has_ended || fail "downhill ended while waiting for $path"
    [ $SECONDS -lt $deadline ] || fail "no file $path within ${limit} s"
    sleep "$POLL_INTERVAL"
  done
}

# --- Predicates for the waits -------------------------------------------------
start_scene_drawn() {
  box_is_all "$SILVER" "$SLOPE_FILL_BOX" && box_has "$BLUE" "$CAR_TOP_BOX"
}

# The run has ended when the car has left the top, the trace has reached its
# last point and two screenshots in a row are the same.
previous_signature=""
run_finished() {
  local signature
  signature=$(identify -format '%#' "$shot")
  local same=false
  [ "$signature" = "$previous_signature" ] && same=true
  previous_signature=$signature
  $same && box_lacks "$BLUE" "$CAR_TOP_BOX" && box_has "$BLUE" "$TRACE_END_BOX"
}

sheet_shown() {
  box_is_all "$WHITE" "$SHEET_TOP_STRIP" && box_is_all "$WHITE" "$SHEET_BOTTOM_STRIP" \
    && box_is_all "$INFO_PANEL_GREY" "$INFO_PANEL_EDGE_BOX"
}

chart_back() {
  box_is_all "$WHITE" "$INFO_PANEL_EDGE_BOX" && box_has "$PANEL_GREY" "$SHEET_TOP_STRIP"
}

# --- The test -----------------------------------------------------------------
require_tools Xvfb xdotool import convert identify
work=$(mktemp -d "${TMPDIR:-/tmp}/downhill-e2e.XXXXXX")
unset DISPLAY
start_xvfb
start_app

echo "waiting for the window Form1"
window=$(wait_for_window '^Form1$' 60) || exit 1
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y
echo "window $window at ($origin_x, $origin_y), ${WIDTH}x${HEIGHT}"

wait_until "the start scene: silver slope and the car at its top" 60 start_scene_drawn
cp "$shot" "$artifacts/start.png"
box_lacks "$BLUE" "$CHART_BOX" || fail "a trace on the chart before any run"
box_is_all "$WHITE" "$SPEED_READOUT_BOX" || fail "the speed read-out is not empty at start"

echo "clicking Start"
click_at "$START_BUTTON"
# The default run takes a few seconds of wall time; far longer in a sanitizer
# build on a busy machine.
wait_until "the end of the run" 200 run_finished
cp "$shot" "$artifacts/after-run.png"
box_has "$BLUE" "$CAR_END_BOX" || fail "the car is not at the bottom-left corner of the scene"
box_has "$BLUE" "$TRACE_START_BOX" || fail "no trace at the corner of the axes"
box_has "$BLACK" "$SPEED_READOUT_BOX" || fail "no speed read-out after the run"
echo "run ended; screenshot: $artifacts/after-run.png"

# The run's numbers and its chart out of the window, through the real save
# dialog. Ctrl+S first: once a dialog has closed, no window manager hands the
# keyboard back to the main window here, while the context menu needs only the
# mouse.
echo "Ctrl+S: saving the run's numbers"
xdotool key ctrl+s
answer_save_dialog '^Messwerte speichern$' "$work/rows.csv"
wait_for_file "$work/rows.csv" 30
"$(dirname "$app")/downhill-run" --csv "$work/expected.csv" >/dev/null ||
  fail "downhill-run --csv failed"
cmp -s "$work/rows.csv" "$work/expected.csv" ||
  fail "the saved numbers differ from downhill-run --csv"

echo "right click on the chart: Diagramm speichern"
windows_before=$(visible_windows)
xdotool mousemove --sync $((origin_x + CHART_X + 300)) $((origin_y + CHART_Y + 200)) click 3
wait_for_more_windows "$windows_before" 30 # the context menu
xdotool key Down Down Return
answer_save_dialog '^Diagramm speichern$' "$work/chart"
wait_for_file "$work/chart.png" 30 # the dialog adds the suffix
[ "$(identify -format '%m %wx%h' "$work/chart.png")" = "PNG 690x444" ] ||
  fail "the saved chart is not a 690 x 444 PNG"
# The trace's end, in the picture's coordinates: it starts 16 px left of and
# 1 px below the chart's paint box.
trace_end_pixels=$(convert "$work/chart.png" -crop "11x11+$((405 + 16))+$((111 - 1))" +repage \
  -alpha off -depth 8 txt:- | grep -c -F " $BLUE " || true)
[ "$trace_end_pixels" -gt 0 ] || fail "no trace end in the saved chart"
cp "$work/chart.png" "$artifacts/saved-chart.png"

echo "clicking Info"
click_at "$INFO_BUTTON"
wait_until "the explanation sheet over the chart and panels" 30 sheet_shown
cp "$shot" "$artifacts/info.png"

echo "clicking X"
click_at "$CLOSE_INFO_BUTTON"
wait_until "the chart back in place of the sheet" 30 chart_back
cp "$shot" "$artifacts/after-info.png"
box_is_all "$SILVER" "$GRID_VERTICAL_BOX" || fail "vertical grid line of the chart missing"
box_is_all "$SILVER" "$GRID_HORIZONTAL_BOX" || fail "horizontal grid line of the chart missing"
box_lacks "$BLUE" "$CHART_BOX" || fail "the trace is still on the chart after the sheet was closed"

echo "clicking ENDE"
click_at "$END_BUTTON"
expect_clean_end 30

echo "PASS"
