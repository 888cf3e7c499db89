# shellcheck shell=bash disable=SC2154
# Sourced (not run) by the scripts that build Qt's base module for another
# platform (build-windows-qt.sh, build-web-qt.sh) from Debian's own source
# package of the host's Qt into a cache shared by every checkout.
#
# The caller calls find_host_qt, sets cache, src, build, prefix, jobs and the
# array options (the configure options), and defines two functions:
#   check_prefix PREFIX   fails, saying why, when PREFIX is no usable Qt
#   qt_toolchain          prints the CMake toolchain file to configure with;
#                         called only when the build is configured
# then calls build_qt_cached.

# shellcheck source=debian-source.sh
. "$(dirname "${BASH_SOURCE[0]}")/debian-source.sh"

# find_host_qt: sets qt_host_version (Debian's) and qt_version (Qt's) of the
# host's Qt. Its tools (moc, uic, rcc) build the other platform's code, and
# both must agree exactly, so the version built is the host's.
find_host_qt() {
  qt_host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools) || return
  qt_version=${qt_host_version%%+*}
  qt_version=${qt_version#*:}
}

# qt_options_stamp: what a build finished with the current options carries;
# other options make it stale.
qt_options_stamp() {
  printf '%s\n' "${options[@]}" | sha256sum | cut -d' ' -f1
}

# qt_cached_prefix: true when the cached build is finished with the current
# options and its prefix is usable.
qt_cached_prefix() {
  [ -f "$cache/installed.stamp" ] &&
    [ "$(cat "$cache/installed.stamp")" = "$(qt_options_stamp)" ] &&
    check_prefix "$prefix" 2>/dev/null
}

# build_qt_cached: builds (or finishes building) the cached Qt and prints its
# prefix as the last line. A finished build with the current options is only
# checked.
build_qt_cached() {
  local wanted toolchain_file
  wanted=$(qt_options_stamp)
  if qt_cached_prefix; then
    echo "$prefix"
    return 0
  fi
  rm -f "$cache/installed.stamp"

  make_cache "$cache"

  # 1. Debian's source, with Debian's patches applied.
  fetch_debian_source qt6-base "$qt_host_version" "$src" "$cache/source.stamp"

  # 2. Configure. An interrupted first configure starts over (its cache may
  #    hold half a decision); a build made with other options is configured
  #    again in place, so ninja rebuilds only what the change touches.
  if [ ! -f "$build/build.ninja" ]; then
    rm -rf "$build"
    mkdir -p "$build"
  fi
  if [ ! -f "$build/build.ninja" ] || [ "$(cat "$cache/configured-with" 2>/dev/null)" != "$wanted" ]; then
    toolchain_file=$(qt_toolchain)
    cmake -G Ninja -S "$src" -B "$build" \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" "${options[@]}" 2>&1
    echo "$wanted" >"$cache/configured-with"
  fi

  # 3. Build (ninja resumes where it stopped) and install.
  ninja -C "$build" -j "$jobs"
  ninja -C "$build" install >/dev/null
  check_prefix "$prefix"
  echo "$wanted" >"$cache/installed.stamp"
  echo "$prefix"
}
