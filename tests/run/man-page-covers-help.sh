#!/usr/bin/env bash
# The manual page is the full reference of downhill-run: every option and
# every exit status that `downhill-run --help` names must be in it.
# usage: man-page-covers-help.sh DOWNHILL_RUN MAN_PAGE_SOURCE
set -euo pipefail
program=$1
page=$2

help=$("$program" --help)
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page")
# The paragraph tags of the EXIT STATUS section: ".TP", then ".B <status>".
statuses=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$page" | grep -oE '^\.B [0-9]+$' | cut -c4- || true)

missing=()
for option in $(grep -oE -- '--[a-z][a-z-]+' <<<"$help" | sort -u); do
  grep -qF -- "$option" <<<"$manual" || missing+=("option $option")
done
help_statuses=$(sed -n '/^Exit status:/,$p' <<<"$help" | grep -oE '^ +[0-9]+ ' | tr -d ' ' || true)
[ -n "$help_statuses" ] || missing+=("(the help lists no exit status)")
for status in $help_statuses; do
  grep -qx "$status" <<<"$statuses" || missing+=("exit status $status")
done
for status in $statuses; do
  grep -qx "$status" <<<"$help_statuses" || missing+=("exit status $status in the help")
done

if [ ${#missing[@]} -gt 0 ]; then
  for gap in "${missing[@]}"; do
    echo "FAIL: $page does not document $gap" >&2
  done
  exit 1
fi
echo "every option and exit status of the help is in $page, and the help names every exit status"
