#!/usr/bin/env bash
# The emscripten SDK folder that Qt 6.4's CMake for WebAssembly insists on,
# made for Debian's emscripten, which has none.
#
#   scripts/web-emsdk.sh               make it (once) and print its path last
#   scripts/web-emsdk.sh COMMAND ...   run COMMAND with EMSDK and NODE_PATH set
#
# Finalising any qt_add_executable for WebAssembly reads $EMSDK/.emscripten
# for EMSCRIPTEN_ROOT and runs $EMSDK/<EMSCRIPTEN_ROOT>/emcc --version; its
# toolchain file looks for <EMSCRIPTEN_ROOT>/cmake/Modules/Platform/
# Emscripten.cmake there too (a project build still names Debian's file as
# QT_CHAINLOAD_TOOLCHAIN_FILE: Debian's Emscripten.cmake finds emscripten
# relative to its real place, not through a link). So the folder holds a
# .emscripten naming /emscripten and an emscripten/ of links to Debian's
# emcc and cmake modules. It lives in $DOWNHILL_CACHE (default
# /var/cache/downhill)/emsdk-debian.
#
# NODE_PATH: Debian's emscripten runs its JavaScript optimiser under the
# installed node, which finds Debian's acorn only in /usr/share/nodejs.
set -euo pipefail

# shellcheck source=debian-source.sh
. "$(dirname "$0")/debian-source.sh"

emsdk=${DOWNHILL_CACHE:-/var/cache/downhill}/emsdk-debian

if [ ! -x /usr/bin/emcc ] || [ ! -d /usr/share/emscripten/cmake ]; then
  echo "web-emsdk: no emscripten; run scripts/install-deps.sh --web" >&2
  exit 1
fi

# Made beside and moved into place, so that it is whole or absent.
if [ ! -f "$emsdk/.emscripten" ]; then
  make_cache "$(dirname "$emsdk")"
  staging=$(mktemp -d "$emsdk.XXXXXX")
  mkdir "$staging/emscripten"
  echo "EMSCRIPTEN_ROOT = '/emscripten'" >"$staging/.emscripten"
  ln -s /usr/bin/emcc "$staging/emscripten/emcc"
  ln -s /usr/share/emscripten/cmake "$staging/emscripten/cmake"
  chmod 755 "$staging"
  rm -rf "$emsdk"
  mv "$staging" "$emsdk"
fi

if [ $# -eq 0 ]; then
  echo "$emsdk"
  exit 0
fi
export EMSDK=$emsdk
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
exec "$@"
