#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Idempotent: asks apt only when something is missing. Extra package names
# given as arguments are installed too (scripts/build-matrix.sh asks for clang);
# --windows adds what cross-building for Windows and testing under Wine need;
# --web what building for the browser (WebAssembly), testing the core under
# Node and the window in a headless browser need (Debian's Selenium drives it;
# tesseract reads the screenshots).
set -euo pipefail

windows_packages=(
  g++-mingw-w64-x86-64-posix googletest
  wine wine64
  e2fsprogs bsdutils
)
web_packages=(
  emscripten googletest
  chromium chromium-driver python3-selenium tesseract-ocr
)
extra=()
for argument in "$@"; do
  case $argument in
    --windows) extra+=("${windows_packages[@]}") ;;
    --web) extra+=("${web_packages[@]}") ;;
    *) extra+=("$argument") ;;
  esac
done

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev libfmt-dev libfast-float-dev
  fonts-liberation fonts-dejavu-core fonts-dejavu-extra
  xvfb xdotool x11-apps imagemagick
  openbox x11-utils
  dbus-bin dbus-daemon at-spi2-core python3-pyatspi
  dpkg-dev desktop-file-utils appstream man-db lintian
  clang-format python3 python3-pil strace
  "${extra[@]}"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
# shellcheck source=apt-waiting.sh
source "$(dirname "$0")/apt-waiting.sh"
apt_waiting update -qq
apt_waiting install -y -qq --no-install-recommends "${missing[@]}"
