#!/usr/bin/env bash
# Draws assets/downhill.ico, the icon of downhill.exe, from the shapes of
# assets/downhill.svg (ImageMagick's own renderer: Debian's has no SVG reader
# without extra packages). Run it after changing the SVG and commit the result.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=(256 48 32 16)
for size in "${sizes[@]}"; do
  scale=$(python3 -c "print($size / 64)")
  convert -size "${size}x${size}" xc:none -draw "scale $scale,$scale \
    fill #ffffff roundrectangle 0,0 63.9,63.9 8,8 \
    stroke #000000 stroke-width 2 stroke-linejoin round \
    fill #c0c0c0 polygon 4,18 4,58 60,58 \
    stroke-width 1.2 fill #0000ff \
    polygon 14.4,20.5 16.7,17.2 20.8,20.1 26.1,17.8 32.6,22.5 32.2,28.3 35.4,30.6 33.1,33.9 \
    stroke none fill #ffffff polygon 26.1,19.6 31.3,23.4 31.2,27.0 22.7,20.9 \
    fill #000000 circle 17.9,24.2 20.9,24.2 circle 28.4,31.8 31.4,31.8" "$work/$size.png"
done
pictures=()
for size in "${sizes[@]}"; do
  pictures+=("$work/$size.png")
done
convert "${pictures[@]}" "$here/assets/downhill.ico"
