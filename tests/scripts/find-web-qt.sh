#!/usr/bin/env bash
# scripts/find-web-qt.sh's choices, on small fakes of Qt for WebAssembly in a
# private cache: a finished build is taken when its stamp matches the current
# options; else the ready-built archive when its sha256 is right and it holds
# the host's Qt version, unpacked once; else status 1 and one line saying why.
#   find-web-qt.sh SCRIPTS_DIR
set -euo pipefail
scripts=$1

version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null) || {
  echo "SKIP: needs the host's Qt tools (qt6-base-dev-tools)"
  exit 77
}
version=${version%%+*}
version=${version#*:}

# shellcheck source=../support/fail.sh
source "$(dirname "$0")/../support/fail.sh"
keep_going=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DOWNHILL_CACHE=$work/cache
built=$DOWNHILL_CACHE/qt6-$version-wasm
shared=$DOWNHILL_CACHE/qt6-$version-wasm-shared

# fake_prefix DIR VERSION: the files by which a prefix counts as a Qt Widgets
# for WebAssembly of VERSION.
fake_prefix() {
  mkdir -p "$1/lib/cmake/Qt6Widgets" "$1/lib/cmake/Qt6" "$1/plugins/platforms"
  touch "$1/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" "$1/lib/cmake/Qt6/qt.toolchain.cmake" \
    "$1/plugins/platforms/libqwasm.a"
  echo "set(PACKAGE_VERSION \"$2\")" >"$1/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake"
}

# fake_archive FILE VERSION: an archive of such a prefix, as the shared one is
# made (the prefix's contents at its top).
fake_archive() {
  fake_prefix "$work/packing" "$2"
  tar -cJf "$1" -C "$work/packing" .
  rm -rf "$work/packing"
}
fake_archive "$work/good.tar.xz" "$version"
fake_archive "$work/other-version.tar.xz" 6.0.0
good_sum=$(sha256sum "$work/good.tar.xz" | cut -d' ' -f1)
wrong_sum=$(printf '0%.0s' {1..64})
other_sum=$(sha256sum "$work/other-version.tar.xz" | cut -d' ' -f1)

# The cases' fixtures, each on an empty cache.
built_matching() {
  fake_prefix "$built/prefix" "$version"
  "$scripts/build-web-qt.sh" --stamp >"$built/installed.stamp"
}
built_stale() {
  fake_prefix "$built/prefix" "$version"
  echo "options of an older build" >"$built/installed.stamp"
}
unpack_interrupted() {
  mkdir -p "$shared/unpacking" "$shared/prefix"
  touch "$shared/unpacking/half-a-file"
}

# name | fixture | archive | its expected sum | status | last line of output
cases=(
  "a finished build|built_matching|$work/good.tar.xz|$good_sum|0|$built/prefix"
  "a finished build with a wrong archive|built_matching|$work/good.tar.xz|0000|0|$built/prefix"
  "a stale build, no archive|built_stale|$work/none.tar.xz|$good_sum|1|no Qt for WebAssembly found: none finished in $built * and no archive $work/none.tar.xz"
  "nothing at all|:|$work/none.tar.xz|$good_sum|1|no Qt for WebAssembly found: *"
  "a stale build, a good archive|built_stale|$work/good.tar.xz|$good_sum|0|$shared/prefix"
  "an archive with a wrong sha256|:|$work/good.tar.xz|$wrong_sum|1|no Qt for WebAssembly found: refused $work/good.tar.xz: its sha256 is $good_sum, not *"
  "an archive of another Qt|:|$work/other-version.tar.xz|$other_sum|1|no Qt for WebAssembly found: * holds Qt 6.0.0, the host's Qt tools are $version"
  "an interrupted unpack|unpack_interrupted|$work/good.tar.xz|$good_sum|0|$shared/prefix"
)

# run_find ARCHIVE SUM: runs the script; status, stdout and stderr in $work.
run_find() {
  local status=0
  DOWNHILL_WEB_QT_ARCHIVE=$1 DOWNHILL_WEB_QT_ARCHIVE_SHA256=$2 \
    "$scripts/find-web-qt.sh" >"$work/out" 2>"$work/err" || status=$?
  echo "$status" >"$work/status"
}

for row in "${cases[@]}"; do
  IFS='|' read -r name fixture archive sum want_status want_line <<<"$row"
  failure_context() { echo "$name"; }
  rm -rf "$DOWNHILL_CACHE"
  mkdir -p "$DOWNHILL_CACHE"
  $fixture
  run_find "$archive" "$sum"
  status=$(cat "$work/status")
  line=$(tail -n 1 "$work/out")
  [ "$status" = "$want_status" ] || fail "status $status, not $want_status; $(cat "$work/out" "$work/err")"
  # shellcheck disable=SC2053 # the expected line is a pattern
  [[ $line == $want_line ]] || fail "last line '$line', not '$want_line'"
  if [ "$want_status" = 1 ] && [ "$(wc -l <"$work/out")" != 1 ]; then
    fail "the reason is not one line: $(cat "$work/out")"
  fi
  [ ! -e "$shared/unpacking" ] || fail "a half-unpacked folder is left behind"
  echo "ok: $name"
done
unset -f failure_context

# Unpacked once: a second call finds the stamp and neither checks nor unpacks
# the archive again, so it goes on even when the archive is gone.
rm -rf "$DOWNHILL_CACHE"
run_find "$work/good.tar.xz" "$good_sum"
grep -q unpacking "$work/err" || fail "the first call did not unpack the archive"
run_find "$work/none.tar.xz" "$good_sum"
if [ "$(cat "$work/status")" != 0 ] || [ "$(tail -n 1 "$work/out")" != "$shared/prefix" ] ||
  grep -q unpacking "$work/err"; then
  fail "the second call did not take the unpacked copy: $(cat "$work/out" "$work/err")"
fi

[ "$failures" -eq 0 ] || exit 1
echo PASS
