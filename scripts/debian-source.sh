# Sourced (not run) by the scripts that build a library for another platform
# (Windows, the browser) from Debian's own source package into a cache shared
# by every checkout.

# The command prefix that makes a command run as root: nothing for root.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

# make_cache DIR: creates DIR, as root where the caller may not, owned by the
# caller.
make_cache() {
  mkdir -p "$1" 2>/dev/null || {
    "${as_root[@]}" mkdir -p "$1"
    "${as_root[@]}" chown "$(id -u):$(id -g)" "$1"
  }
}

# fetch_debian_source PACKAGE VERSION DEST STAMP: Debian's source of PACKAGE
# at VERSION, with Debian's patches applied, in DEST (the folder apt-get
# source unpacks, moved there). Only once: the file STAMP says it is done.
# apt-get source needs a deb-src entry; one is added for the archive the
# machine already uses.
fetch_debian_source() {
  local package=$1 version=$2 dest=$3 stamp=$4
  local fetch
  fetch=$(dirname "$dest")/fetch
  if [ -f "$stamp" ]; then
    return 0
  fi
  if ! apt-get source --print-uris "$package=$version" >/dev/null 2>&1; then
    local list=/etc/apt/sources.list.d/downhill-deb-src.sources
    echo "$(basename "$0"): adding $list"
    sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources |
      sed 's/^Types: deb$/Types: deb-src/' | "${as_root[@]}" tee "$list" >/dev/null
    "${as_root[@]}" apt-get update -qq
  fi
  rm -rf "$dest" "$fetch"
  mkdir -p "$fetch"
  (cd "$fetch" && apt-get source -qq "$package=$version")
  mv "$fetch"/*/ "$dest"
  rm -rf "$fetch"
  touch "$stamp"
}
