#!/usr/bin/env bash
# Makes the Debian package from the build tree, as a packager would, and checks
# what it holds and declares, that lintian finds nothing to complain about,
# that its desktop files pass the freedesktop validators, that its man pages
# format cleanly, and that the programs in it answer --version with the
# project's version.
#   check-package.sh BUILD_DIR WORK_DIR VERSION APP_ID
set -euo pipefail
build=$1 work=$2 version=$3 app_id=$4

# Every check runs; the script ends failed if any failed.
keep_going=1
# shellcheck source=../support/fail.sh
source "$(dirname "$0")/../support/fail.sh"

rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >cpack.log 2>&1) ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb=$work/downhill_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $deb" >&2; ls "$work" >&2; exit 1; }

# Exactly these files, nothing else (no helper tools, tests or libraries).
expected=$(sort <<LIST
./usr/bin/downhill
./usr/bin/downhill-run
./usr/share/applications/downhill.desktop
./usr/share/doc/downhill/changelog.gz
./usr/share/doc/downhill/copyright
./usr/share/icons/hicolor/scalable/apps/downhill.svg
./usr/share/man/man1/downhill-run.1.gz
./usr/share/man/man1/downhill.1.gz
./usr/share/metainfo/$app_id.metainfo.xml
LIST
)
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[ "$files" = "$expected" ] || fail "package files differ:
$(diff <(echo "$expected") <(echo "$files"))"

# The control data: name and version, and dependencies that dpkg-shlibdeps
# computed from the binaries (versioned, on the Qt and C++ libraries they link),
# and Qt's translations, which the window loads.
info=$(dpkg-deb -I "$deb")
field() { sed -n "s/^ $1: //p" <<<"$info"; }
[ "$(field Package)" = downhill ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
depends=$(field Depends)
depended=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-translations-l10n; do
  grep -qxF "$library" <<<"$depended" || fail "Depends lacks $library: $depends"
done
grep -q '(>= ' <<<"$depends" || fail "Depends carries no versions, so it was not computed: $depends"
# CMake takes ";" for a list separator; the description keeps it as text.
grep -qF "of adjustable gradient;" <<<"$info" || fail "description mangled: $info"

# What Debian's own checker says of it, at every level but the informational
# one (docs/packaging.md says which of those remain, and why).
if ! lintian_output=$(lintian --pedantic --fail-on error,warning,pedantic "$deb" 2>&1); then
  fail "lintian: $lintian_output"
fi
echo "lintian, informational tags:"
lintian --info --pedantic "$deb" 2>/dev/null | grep '^I: ' || echo "  (none)"

root=$work/root
dpkg-deb -x "$deb" "$root"

# Built with Debian's hardening: position-independent, relocations read-only
# and bound at start, the stack protected. (Fortified libc functions show only
# where a call's buffer size is known; the window has no such call.)
for program in downhill downhill-run; do
  binary=$root/usr/bin/$program
  readelf -d "$binary" | grep 'FLAGS_1.*NOW.*PIE' >/dev/null || fail "$program: not PIE with bindnow"
  readelf -lW "$binary" | grep GNU_RELRO >/dev/null || fail "$program: no RELRO"
  nm -D "$binary" | grep ' U __stack_chk_fail@' >/dev/null || fail "$program: no stack protector"
done
nm -D "$root/usr/bin/downhill-run" | grep ' U __[a-z]*printf_chk@' >/dev/null ||
  fail "downhill-run: its formatted output is not fortified"

# Validators: any remark at all counts, hints included.
output=$(desktop-file-validate "$root/usr/share/applications/downhill.desktop" 2>&1) ||
  fail "desktop-file-validate failed"
[ -z "$output" ] || fail "desktop-file-validate: $output"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate"
# The whole tree: the entry's launchable names the installed desktop entry.
appstreamcli validate-tree --no-net "$root" >/dev/null || fail "appstreamcli validate-tree"

# Man pages format without a warning; every option of downhill-run's help is
# documented in its page.
for page in downhill downhill-run; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
    "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$root/usr/share/man/man1/downhill-run.1.gz")
for option in $("$root/usr/bin/downhill-run" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
  grep -qF -- "$option" <<<"$manual" || fail "downhill-run.1 does not document $option"
done

# The packaged (stripped) programs run and know their version, even the
# window's without a display.
for program in downhill downhill-run; do
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --version) ||
    fail "$program --version failed"
  [ "$got" = "$program $version" ] || fail "$program --version printed \"$got\""
done

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb") checked"
