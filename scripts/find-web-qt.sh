#!/usr/bin/env bash
# Finds a Qt for WebAssembly for the browser build and prints its prefix as
# the last line of its output; CI uses it. In this order:
#
#   1. the Qt that scripts/build-web-qt.sh built, when it is finished with
#      that script's current options;
#   2. the ready-built prefix kept beside the checkout
#      (../shared/qt-wasm/qt6-6.4.2-wasm-prefix.tar.xz), or the archive named
#      by DOWNHILL_WEB_QT_ARCHIVE: its sha256 must be the one below (or
#      DOWNHILL_WEB_QT_ARCHIVE_SHA256), and it must hold the host's Qt
#      version (the host's moc, uic and rcc build the code). It is unpacked
#      once into $DOWNHILL_CACHE (default /var/cache/downhill)/
#      qt6-<version>-wasm-shared/prefix; a stamp makes later calls instant,
#      and an interrupted unpack starts over.
#
# When neither is there, it prints one line on standard output saying why
# (CI shows it as "browser stage skipped: ...") and ends with status 1.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
# The archive built with build-web-qt.sh's options from Debian's 6.4.2 source.
archive=${DOWNHILL_WEB_QT_ARCHIVE:-$(dirname "$here")/shared/qt-wasm/qt6-6.4.2-wasm-prefix.tar.xz}
expected_sum=${DOWNHILL_WEB_QT_ARCHIVE_SHA256:-67aca398b4d0bdc6b8b2242f28e94064d0311f06eeb6accd8215c47a683ba068}

not_found() {
  echo "no Qt for WebAssembly found: $*"
  exit 1
}

if "$here/scripts/build-web-qt.sh" --cached 2>/dev/null; then
  exit 0
fi
# shellcheck source=qt-source-build.sh
. "$here/scripts/qt-source-build.sh"
find_host_qt 2>/dev/null || not_found "the host's Qt tools are not installed (qt6-base-dev-tools)"
shared=${DOWNHILL_CACHE:-/var/cache/downhill}/qt6-$qt_version-wasm-shared
prefix=$shared/prefix
if [ "$(cat "$shared/unpacked.stamp" 2>/dev/null)" = "$expected_sum" ] &&
  "$here/scripts/build-web-qt.sh" "$prefix" 2>/dev/null; then
  exit 0
fi
if [ ! -f "$archive" ]; then
  not_found "none finished in ${DOWNHILL_CACHE:-/var/cache/downhill}/qt6-$qt_version-wasm" \
    "(scripts/build-web-qt.sh builds one) and no archive $archive"
fi

sum=$(sha256sum "$archive" | cut -d' ' -f1)
if [ "$sum" != "$expected_sum" ]; then
  not_found "refused $archive: its sha256 is $sum, not $expected_sum"
fi

echo "find-web-qt: unpacking $archive into $prefix" >&2
make_cache "$shared"
rm -rf "$prefix" "$shared/unpacked.stamp" "$shared/unpacking"
mkdir "$shared/unpacking"
tar -xJf "$archive" -C "$shared/unpacking" ||
  not_found "$archive does not unpack"
version_file=$shared/unpacking/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake
version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$version_file" 2>/dev/null || true)
if [ "$version" != "$qt_version" ]; then
  rm -rf "$shared/unpacking"
  not_found "$archive holds Qt ${version:-of no known version}, the host's Qt tools are $qt_version"
fi
mv "$shared/unpacking" "$prefix"
if ! "$here/scripts/build-web-qt.sh" "$prefix" >/dev/null 2>&1; then
  not_found "$archive holds no Qt Widgets for WebAssembly"
fi
echo "$expected_sum" >"$shared/unpacked.stamp"
echo "$prefix"
