#!/usr/bin/env bash
# Seeded random-input soak of the real window: on its own X server (Xvfb) with
# a window manager (openbox), clicks and keys land on every control at short
# random intervals, many of them during runs, with thousands of nested "Start"s
# at the beginning. Along the way it checks that the program stays alive and
# answers (the info sheet opens and closes within a deadline), and that it uses
# next to no processor time while idle or paused, once its work is done. It
# ends with "ENDE" or the close box during a run and requires exit status 0 and
# no sanitizer report.
#
# The random keys can themselves end the program legitimately: arrow keys move
# the focus between buttons, onto "ENDE" too, and Space presses the focused
# button. An end with status 0 after the soak has sent Space is such an end;
# the soak says so, starts the program again and goes on. Any other end fails,
# naming the exit status or the signal.
#
# Usage: window-soak.sh [--minutes M] [--seed S] <downhill executable> <artifact directory>
# The seed is printed at the start; the same seed replays the same inputs.
set -euo pipefail

minutes=2
seed=""
while [ $# -gt 0 ]; do
  case $1 in
    --minutes) minutes=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "unknown option: $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -ne 2 ] || ! [[ $minutes =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [--minutes M] [--seed S] <downhill executable> <artifact directory>" >&2
  exit 2
fi
app=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
rm -f "$artifacts"/downhill-*.log  # earlier runs' programs ended by their own keys
if [ -z "$seed" ]; then
  seed=$(( $(date +%s) % 1000000 ))
fi
[[ $seed =~ ^[0-9]+$ ]] || { echo "the seed must be a number" >&2; exit 2; }
echo "soak seed: $seed (replay: $0 --minutes $minutes --seed $seed ...)"
RANDOM=$seed

# --- Where things are, in the window's client coordinates -------------------
readonly START="755 670" PAUSE_OR_RESUME="855 670" RESET="957 670"
readonly INFO="955 702" END_BUTTON="955 734" CLOSE_INFO="992 341"
readonly PAUSE_BUTTON_BOX="818 660 75 21"
# Somewhere in the scene, away from every control, for the mouse to rest.
readonly NEUTRAL="500 150"
# The info sheet's text-free margins and the info panel's edge (see window-e2e.sh).
readonly SHEET_TOP_STRIP="710 338 250 12" SHEET_BOTTOM_STRIP="710 742 250 12"
readonly INFO_PANEL_EDGE_BOX="12 340 20 20"
readonly WHITE="#FFFFFF" INFO_PANEL_GREY="#535353"

# Every control a user can reach: name, then a box "X Y W H" to click into.
# "ENDE" is left out; it ends the soak.
readonly CONTROLS=(
  "Start|718 660 75 21" "Start|718 660 75 21" "Start|718 660 75 21"
  "Pause/Weiter|818 660 75 21" "Pause/Weiter|818 660 75 21"
  "Löschen|920 660 75 21" "Info|918 692 75 21" "X|976 328 33 27"
  "Gradient|720 352 177 12" "Mass|720 440 169 12" "Cw|720 488 169 12"
  "Area|720 536 169 12" "SimSpeed|718 718 174 12"
  "AirDrag|720 378 20 17" "RollingFriction|872 378 20 17"
  "1km|144 22 20 17" "2km|184 22 20 17" "3km|224 22 20 17" "4km|264 22 20 17"
  "5km|304 22 20 17"
  "TimeScale|440 742 51 17" "SpeedScale|13 378 17 51"
)
# Keys sent after a click: they step the slider or switch that has the focus.
# Space, which presses the focused button, follows only a click on a button or
# switch, which takes the focus; after anything else the focus may be on "ENDE".
readonly KEYS=(Left Right Up Down Page_Up Page_Down Home End)
readonly FOCUS_TAKERS=" Start Pause/Weiter Löschen Info X AirDrag RollingFriction "
# Keys that move the focus around.
readonly FOCUS_KEYS=(Tab shift+Tab Left Right Up Down Escape)

readonly RESPONSE_DEADLINE=60  # seconds for a click to show, even under sanitizers
readonly MAX_IDLE_CPU_PERCENT=10
readonly QUIET_DEADLINE=30
readonly POLL_INTERVAL=0.2
# Screenshots are of the window alone and the mouse moves relative to it, so
# window coordinates need no offset, whatever frame the window manager adds.

work=""
window=""
# shellcheck source=x-session.sh
source "$here/x-session.sh"
actions=0
# When the program was started last, and when the soak last sent a key that
# presses the focused button (which may be "ENDE"), in SECONDS.
app_started=0
last_press_key=-1
restarts=0

# "exit status N" or "killed by signal NAME (status N)" for a status from wait.
describe_status() {
  if [ "$1" -gt 128 ]; then
    echo "killed by signal SIG$(kill -l $(($1 - 128)) 2>/dev/null || echo "?") (status $1)"
  else
    echo "exit status $1"
  fi
}

failure_context() { echo "seed $seed, after $actions actions"; }
on_failure() {
  if [ -n "$app_pid" ] && app_has_ended; then
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    echo "downhill has ended: $(describe_status "$status")" >&2
  fi
  if [ -n "$shot" ] && [ -f "$shot" ]; then
    cp "$shot" "$artifacts/failure.png"
    echo "last screenshot: $artifacts/failure.png" >&2
  fi
  if [ -f "$artifacts/downhill.log" ]; then
    echo "--- downhill output (last lines) ---" >&2
    tail -n 60 "$artifacts/downhill.log" >&2
  fi
}

trap stop_session EXIT
trap 'exit 130' INT
trap 'exit 143' TERM





# Processor time the program has used so far, in clock ticks.
cpu_ticks() {
  sed -E 's/^.*\) //' "/proc/$app_pid/stat" | awk '{ print $12 + $13 }'
}

take_screenshot() {
  shot="$work/screen.png"
  import -silent -window "$window" "$shot" || fail "could not take a screenshot"
}



# A signature of one box of the latest screenshot.
box_signature() {
  local x y w h
  read -r x y w h <<<"$1"
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage \
    -format '%#' info:
}


# True once the program has ended within SECONDS. A program that closes its
# window goes on for a moment (under the sanitizers it checks for leaks).
app_ends_within() {
  local deadline=$((SECONDS + $1))
  until app_has_ended; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep "$POLL_INTERVAL"
  done
}

# Relative to the window; once the program has ended (by the soak's own keys,
# say) the window is gone, and the end is dealt with by the caller.
move_to() {
  local x y
  read -r x y <<<"$1"
  xdotool mousemove --window "$window" --sync "$x" "$y" 2>/dev/null || app_ends_within 30 \
    || fail "could not move the mouse to $x $y in the window"
}

click_at() {
  move_to "$1"
  xdotool click 1
}

# A point drawn at random inside the box "X Y W H".
random_point_in() {
  local x y w h
  read -r x y w h <<<"$1"
  echo "$((x + RANDOM % w)) $((y + RANDOM % h))"
}

# A random pause between inputs, 0 to 120 ms.
short_pause() {
  sleep "0.$(printf '%03d' $((RANDOM % 121)))"
}

screen_signature() {
  identify -format '%#' "$shot"
}

# Waits until the screen stays the same between two screenshots.
previous_signature=""
screen_still() {
  local signature
  signature=$(screen_signature)
  local same=false
  [ "$signature" = "$previous_signature" ] && same=true
  previous_signature=$signature
  $same
}
wait_for_stillness() {
  previous_signature=""
  wait_until "a still screen" "$RESPONSE_DEADLINE" screen_still
}

sheet_shown() {
  box_is_all "$WHITE" "$SHEET_TOP_STRIP" && box_is_all "$WHITE" "$SHEET_BOTTOM_STRIP" \
    && box_is_all "$INFO_PANEL_GREY" "$INFO_PANEL_EDGE_BOX"
}
sheet_gone() { ! box_is_all "$INFO_PANEL_GREY" "$INFO_PANEL_EDGE_BOX"; }

# The program answers: a click on "X" closes the info sheet if it is open, a
# click on "Info" opens it and one on "X" closes it again, each seen on the
# screen within the deadline.
check_responsive() {
  click_at "$CLOSE_INFO"
  wait_until "the info sheet closed" "$RESPONSE_DEADLINE" sheet_gone
  click_at "$INFO"
  wait_until "the info sheet shown after a click on Info" "$RESPONSE_DEADLINE" sheet_shown
  click_at "$CLOSE_INFO"
  wait_until "the info sheet closed after a click on X" "$RESPONSE_DEADLINE" sheet_gone
  echo "responsive after $actions actions"
}

# Brings the program to rest: the info sheet closed, every run stopped by
# "Löschen", not paused ("Weiter" pressed if it shows). Afterwards "Pause"
# shows, the focus is on "Löschen" and the mouse rests away from the controls.
pause_reference=""
settle() {
  click_at "$CLOSE_INFO"
  click_at "$RESET"
  move_to "$NEUTRAL"
  wait_for_stillness
  if [ -n "$pause_reference" ] && [ "$(box_signature "$PAUSE_BUTTON_BOX")" != "$pause_reference" ]; then
    click_at "$PAUSE_OR_RESUME"
    click_at "$RESET"
    move_to "$NEUTRAL"
    wait_for_stillness
  fi
}

# expect_quiet WHAT: within QUIET_DEADLINE seconds the program comes to use at
# most MAX_IDLE_CPU_PERCENT of one processor over three seconds. A still screen
# does not mean the work is done: ending hundreds of nested runs at once, say,
# goes on for a moment under the sanitizers without changing a pixel. A program
# that spins never gets there.
expect_quiet() {
  local before after ticks_per_second percent deadline=$((SECONDS + QUIET_DEADLINE))
  ticks_per_second=$(getconf CLK_TCK)
  while true; do
    before=$(cpu_ticks)
    sleep 3
    after=$(cpu_ticks)
    percent=$(( (after - before) * 100 / (3 * ticks_per_second) ))
    echo "processor use while $1: ${percent} %"
    [ "$percent" -gt "$MAX_IDLE_CPU_PERCENT" ] || return 0
    [ $SECONDS -lt $deadline ] || fail "spins while $1: ${percent} % of a processor"
  done
}

# One random input: a click on a control, perhaps followed by keys to it, or
# keys that move the focus.
random_action() {
  local entry name box keys count
  actions=$((actions + 1))
  if [ $((RANDOM % 6)) -eq 0 ]; then
    count=$((1 + RANDOM % 4))
    for ((; count > 0; count--)); do
      xdotool key "${FOCUS_KEYS[RANDOM % ${#FOCUS_KEYS[@]}]}"
    done
    return
  fi
  entry=${CONTROLS[RANDOM % ${#CONTROLS[@]}]}
  name=${entry%%|*}
  box=${entry#*|}
  if [ "$name" = Start ] && [ $((RANDOM % 8)) -eq 0 ]; then
    # An autoclicker: a burst of nested "Start"s.
    move_to "$(random_point_in "$box")"
    xdotool click --repeat $((2 + RANDOM % 200)) --delay $((RANDOM % 5)) 1
    return
  fi
  click_at "$(random_point_in "$box")"
  if [ $((RANDOM % 3)) -eq 0 ]; then
    keys=()
    if [[ $FOCUS_TAKERS == *" $name "* ]] && [ $((RANDOM % 2)) -eq 0 ]; then
      keys+=(space)
      last_press_key=$SECONDS
    fi
    count=$((1 + RANDOM % 3))
    for ((; count > 0; count--)); do
      keys+=("${KEYS[RANDOM % ${#KEYS[@]}]}")
    done
    xdotool key "${keys[@]}"
  fi
}

await_window() {
  local deadline=$((SECONDS + 60))
  until window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1) \
    && [ -n "$window" ]; do
    ! app_has_ended || fail "downhill ended before its window was shown"
    [ $SECONDS -lt $deadline ] || fail "no window Form1 within 60 s"
    sleep "$POLL_INTERVAL"
  done
  echo "window $window"
  wait_for_stillness
}

# The program has ended during the random inputs. By the soak's own keys
# (status 0 after a Space that may have pressed "ENDE") it is started again,
# keeping the earlier output; otherwise that is a failure.
program_ended_during_random_inputs() {
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  if [ "$status" -ne 0 ] || [ "$last_press_key" -lt "$app_started" ]; then
    fail "downhill ended during the random inputs: $(describe_status "$status")"
  fi
  restarts=$((restarts + 1))
  echo "downhill ended with status 0 after $actions actions, the soak having sent Space" \
    "(which presses the focused button, \"ENDE\" as well): starting it again"
  mv "$artifacts/downhill.log" "$artifacts/downhill-$restarts.log"
  rm -rf "$work/runtime"
  app_started=$SECONDS
  start_app
  await_window
  settle
}

# unless_ended COMMAND...: runs a check in a subshell. Should the program end
# meanwhile (keys sent just before may have pressed "ENDE", and ending takes a
# moment), the subshell's fail() leaves the verdict to
# program_ended_during_random_inputs.
unless_ended() {
  if ! (
    # shellcheck disable=SC2317 # called by the check
    fail() {
      app_has_ended && exit 75
      echo "FAIL (seed $seed, after $actions actions): $*" >&2
      exit 1
    }
    "$@"
  ); then
    app_has_ended || fail "$1 failed (see above)"
    program_ended_during_random_inputs
  fi
}

# --- The soak -------------------------------------------------------------------
require_tools Xvfb openbox xdotool import convert identify
work=$(mktemp -d "${TMPDIR:-/tmp}/downhill-soak.XXXXXX")
unset DISPLAY
start_xvfb
start_window_manager
start_app

await_window
settle
pause_reference=$(box_signature "$PAUSE_BUTTON_BOX")
expect_quiet "idle"

# A run that never ends by itself (1 %, rolling friction on) and an autoclicker
# on "Start": thousands of nested runs asked for.
move_to "723 358"  # the gradient slider's left arrow, 16 % down to 1 %
xdotool click --repeat 20 --delay 10 1
click_at "880 386"
click_at "$START"
move_to "$START"
xdotool click --repeat 3000 --delay 1 1
actions=3000
check_responsive
echo "stack of the program with the runs nested: $(awk '/^VmStk/ { print $2, $3 }' "/proc/$app_pid/status")"
settle
expect_quiet "idle after the nested runs"

end_of_random_phase=$((SECONDS + minutes * 60))
next_check=$((SECONDS + 20))
while [ $SECONDS -lt $end_of_random_phase ]; do
  random_action
  short_pause
  if app_has_ended; then
    program_ended_during_random_inputs
  elif [ $SECONDS -ge $next_check ]; then
    unless_ended check_responsive
    next_check=$((SECONDS + 20))
  fi
done
echo "$actions actions sent; the program was started again $restarts times after ending by them"

unless_ended settle
cp "$shot" "$artifacts/after-random-inputs.png"
expect_quiet "idle"
click_at "$START"
click_at "$PAUSE_OR_RESUME"
move_to "$NEUTRAL"
wait_for_stillness
expect_quiet "paused"
click_at "$PAUSE_OR_RESUME"

# The end, during a run: "ENDE" or the close box (the window manager's close).
click_at "$START"
for ((count = RANDOM % 20; count > 0; count--)); do
  random_action
  short_pause
  ! app_has_ended || program_ended_during_random_inputs
done
unless_ended settle
click_at "$START"
sleep 0.5
if [ $((RANDOM % 2)) -eq 0 ]; then
  echo "ending with ENDE during a run"
  click_at "$END_BUTTON"
else
  echo "ending with the close box during a run"
  xdotool windowactivate --sync "$window" key alt+F4
fi
deadline=$((SECONDS + RESPONSE_DEADLINE))
until app_has_ended; do
  [ $SECONDS -lt $deadline ] || fail "downhill still running ${RESPONSE_DEADLINE} s after the end was asked for"
  sleep "$POLL_INTERVAL"
done
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "downhill's end was asked for, and it ended with $(describe_status "$status")"
for log in "$artifacts"/downhill*.log; do
  if grep -E -q 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log"; then
    fail "sanitizer report in $log"
  fi
done
echo "PASS (seed $seed)"
