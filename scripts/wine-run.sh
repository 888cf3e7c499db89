#!/usr/bin/env bash
# Runs a Windows program under Wine, as CTest does for the Windows build (the
# emulator named in cmake/mingw-w64-x86_64.cmake): wine-run.sh PROGRAM.exe [ARGS].
# A private Wine prefix (WINEPREFIX, by default one per user under /tmp) keeps
# the user's own ~/.wine out of it; it is created once, without a display, the
# first time. Wine's own diagnostics stay off, so standard error is the
# program's.
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-/tmp/downhill-wine-$(id -u)}
export WINEDEBUG=${WINEDEBUG:--all}
# Wine needs no display for console programs; with one it would open windows.
unset DISPLAY WAYLAND_DISPLAY
# Wine turns Windows' Unicode file names into Unix ones in the locale's
# character set: in the C locale (a bare CI shell) a name such as "Übung.csv"
# cannot be made at all, so Wine always gets a UTF-8 one.
if [ "$(locale charmap 2>/dev/null)" != "UTF-8" ]; then
  export LC_ALL=C.UTF-8
fi
# The 64-bit loader itself: the "wine" wrapper asks for a 32-bit Wine besides.
wine=$(command -v wine64 || { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || command -v wine || true)
if [ -z "$wine" ]; then
  echo "wine-run.sh: Wine is not installed (scripts/install-deps.sh --windows installs it)" >&2
  exit 127
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  # One creation at a time: ctest may start several tests at once.
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      "$wine" wineboot -i >/dev/null 2>&1 || true
      wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
      "$wineserver" -w 2>/dev/null || true
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec "$wine" "$@"
