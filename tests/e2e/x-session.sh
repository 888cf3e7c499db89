# Shared by the scripts that drive the real window on a private X server
# (window-e2e.sh, window-soak.sh, small-screen-e2e.sh, start-repeatedly.sh,
# accessibility-tree.sh) and by tests/screens/on-xvfb.sh. Sourced, not run.
# The caller sets `app`, `artifacts`, `here` (this folder), `work` (a scratch folder) and
# POLL_INTERVAL, and defines take_screenshot(), which writes $shot; fail()
# comes from tests/support/fail.sh, sourced here (the caller's on_failure and
# failure_context add what a failure should show).
# Screenshots of the whole screen set origin_x/origin_y to the window's client
# position; screenshots of the window alone leave them at 0.

# shellcheck source=../support/fail.sh
source "$here/../support/fail.sh"

xvfb_pid=""
wm_pid=""
app_pid=""
shot=""
origin_x=0
origin_y=0

# Ends the program, the window manager and the X server, whichever run, and
# removes the scratch folder.
stop_session() {
  local pid
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  if [ -n "$work" ]; then
    rm -rf "$work"
  fi
}

# require_tools TOOL...: fails naming every tool that is missing.
require_tools() {
  local tool missing=()
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    fail "missing tools: ${missing[*]} (scripts/install-deps.sh installs them)"
  fi
  [ -x "$app" ] || fail "not an executable: $app"
}

# start_xvfb [WIDTHxHEIGHT]: starts Xvfb with a screen of that size (1280x1024
# unless given) on a display number it picks itself and exports DISPLAY once
# the server accepts connections (it writes the number only then). A script
# may start one server after another, each after stop_xvfb; the log,
# $artifacts/xvfb.log, is the latest server's.
# -noreset: by default the server resets whenever its last client leaves, and
# refuses connections while it does; a short-lived client (the accessibility
# bus launcher, xdotool) leaving just before the program connects would then
# keep the program from starting.
start_xvfb() {
  local size=${1:-1280x1024} display_file="$work/display" deadline=$((SECONDS + 30))
  rm -f "$display_file"
  Xvfb -displayfd 5 -screen 0 "${size}x24" -dpi 96 -nolisten tcp -noreset \
    5>"$display_file" >"$artifacts/xvfb.log" 2>&1 &
  xvfb_pid=$!
  until [ -s "$display_file" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended at start; see $artifacts/xvfb.log"
    [ $SECONDS -lt $deadline ] || fail "Xvfb did not report a display within 30 s"
    sleep "$POLL_INTERVAL"
  done
  DISPLAY=":$(head -n 1 "$display_file")"
  export DISPLAY
  echo "Xvfb on $DISPLAY"
}

# Ends the X server start_xvfb started, if it runs.
stop_xvfb() {
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  xvfb_pid=""
}

# True once openbox ($wm_pid) runs and has announced itself on the root window,
# that is, has taken over the screen.
window_manager_ready() {
  kill -0 "$wm_pid" 2>/dev/null &&
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# start_window_manager [CONFIG_FILE]: starts openbox (with that rc.xml if
# given) and returns once it has taken over the screen. A window mapped before
# that may be left unmapped for good, so nothing may start before. openbox
# gives up when it cannot take over the screen at once (a new X server on a
# display number just freed); it is started again then, up to three times.
start_window_manager() {
  local attempt deadline options=(--sm-disable)
  [ $# -eq 0 ] || options+=(--config-file "$1")
  for attempt in 1 2 3; do
    openbox "${options[@]}" >>"$artifacts/openbox.log" 2>&1 &
    wm_pid=$!
    deadline=$((SECONDS + 20))
    until window_manager_ready; do
      if ! kill -0 "$wm_pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
        wm_pid=""
        echo "openbox did not take over the screen (attempt $attempt); see $artifacts/openbox.log"
        break
      fi
      sleep "$POLL_INTERVAL"
    done
    if [ -n "$wm_pid" ]; then
      return 0
    fi
  done
  fail "openbox did not take over the screen in three attempts; see $artifacts/openbox.log"
}

# Starts the program on the X server, in a German locale where one is
# installed, otherwise C.UTF-8 (the read-outs then show a decimal point). In a
# sanitizer build leaks count as failure unless they are the system libraries'
# own (see the suppressions file).
start_app() {
  local lang
  lang=$(locale -a 2>/dev/null | grep -i -m 1 -E '^de_DE\.utf-?8$' || true)
  lang=${lang:-C.UTF-8}
  echo "starting $app with LANG=$lang"
  mkdir -m 700 "$work/runtime"
  local lsan="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan-system-libraries.supp"
  env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
    QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 XDG_RUNTIME_DIR="$work/runtime" \
    LANG="$lang" LC_ALL="$lang" LSAN_OPTIONS="$lsan" \
    "$app" >"$artifacts/downhill.log" 2>&1 &
  app_pid=$!
}

# True once the process has ended (a child that has ended but not yet been
# waited for still exists, as a zombie).
app_has_ended() {
  [ ! -e "/proc/$app_pid" ] || [ "$(sed -E 's/^.*\) (.).*$/\1/' "/proc/$app_pid/stat" 2>/dev/null)" = Z ]
}

# count_colour COLOUR "X Y W H": how many pixels of the box (window
# coordinates) in the latest screenshot have exactly COLOUR (#RRGGBB).
# ImageMagick lists the box one pixel a line, "x,y: (r,g,b)  #RRGGBB  name".
count_colour() {
  local colour=$1 x y w h
  read -r x y w h <<<"$2"
  convert "$shot" -crop "${w}x${h}+$((origin_x + x))+$((origin_y + y))" +repage \
    -alpha off -depth 8 txt:- | grep -c -F " $colour " || true
}

# Box predicates on the latest screenshot: COLOUR "X Y W H".
box_has() { [ "$(count_colour "$1" "$2")" -gt 0 ]; }
box_lacks() { [ "$(count_colour "$1" "$2")" -eq 0 ]; }
box_is_all() {
  local x y w h
  read -r x y w h <<<"$2"
  [ "$(count_colour "$1" "$2")" -eq $((w * h)) ]
}

# wait_until DESCRIPTION SECONDS PREDICATE: screenshots until PREDICATE holds.
wait_until() {
  local description=$1 limit=$2 predicate=$3 deadline=$((SECONDS + $2))
  while true; do
    ! app_has_ended || fail "downhill ended while waiting for: $description"
    take_screenshot
    if "$predicate"; then
      return 0
    fi
    [ $SECONDS -lt $deadline ] || fail "not within ${limit} s: $description"
    sleep "$POLL_INTERVAL"
  done
}

# wait_for_window NAME_PATTERN SECONDS: prints the id of the first visible
# (mapped) window whose name matches.
wait_for_window() {
  local pattern=$1 limit=$2 deadline=$((SECONDS + $2)) found
  while true; do
    ! app_has_ended || fail "the program ended before its window $pattern was shown"
    found=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true)
    if [ -n "$found" ]; then
      echo "${found%%$'\n'*}"
      return 0
    fi
    [ $SECONDS -lt $deadline ] || fail "no visible window named $pattern within ${limit} s"
    sleep "$POLL_INTERVAL"
  done
}

# expect_clean_end SECONDS: waits that long at most for the program to end
# (after "ENDE") and fails unless it ended with status 0.
expect_clean_end() {
  local limit=$1 deadline=$((SECONDS + $1)) status=0
  until app_has_ended; do
    [ $SECONDS -lt $deadline ] || fail "the program still runs ${limit} s after ENDE"
    sleep "$POLL_INTERVAL"
  done
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "the program exited with status $status after ENDE"
}
