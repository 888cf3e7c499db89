#!/usr/bin/env bash
# Runs a Windows program under Wine with DOWNHILL_UNWRITABLE_FOLDER naming (as
# Windows sees it, on drive Z:) a folder where no file can be created. Wine
# keeps no Windows access rights of its own, so the folder is made so on the
# Linux side: immutable for root (chattr +i: root may write anywhere else),
# without write permission for any other user. unwritable-folder.sh
# PROGRAM.exe [ARGS]; exit status 77 when no such folder can be made here.
set -euo pipefail
wine_run=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run.sh
base=$(mktemp -d)
folder=$base/locked
mkdir "$folder"
trap 'chattr -i "$folder" 2>/dev/null || true; chmod -R u+w "$base"; rm -rf "$base"' EXIT
if [ "$(id -u)" = 0 ]; then
  chattr +i "$folder" 2>/dev/null || true
else
  chmod a-w "$folder"
fi
if touch "$folder/probe" 2>/dev/null; then
  echo "unwritable-folder.sh: cannot make a folder that refuses new files here (root without chattr +i)"
  exit 77
fi
DOWNHILL_UNWRITABLE_FOLDER="Z:${folder//\//\\}" "$wine_run" "$@"
