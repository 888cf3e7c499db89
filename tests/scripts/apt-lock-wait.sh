#!/usr/bin/env bash
# While another package manager holds dpkg's lock, the dependency installer
# (scripts/apt-waiting.sh, used by install-deps.sh and so by ./run.sh and
# ./test.sh) says so and waits for it instead of failing at once; when the
# lock is held longer than it waits, it fails and says why. The lock is held
# as dpkg and apt hold it (a POSIX record lock on /var/lib/dpkg/lock-frontend);
# apt-get is asked to install a package that is installed, so nothing changes.
#   apt-lock-wait.sh SCRIPTS_DIR
set -euo pipefail
scripts=$1
lock=/var/lib/dpkg/lock-frontend

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null || [ ! -e "$lock" ]; then
  echo "SKIP: needs root and apt to hold dpkg's lock"
  exit 77
fi

# shellcheck source=../support/fail.sh
source "$(dirname "$0")/../support/fail.sh"
work=$(mktemp -d)
holder=""
trap 'if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || true; fi; rm -rf "$work"' EXIT

# hold_lock SECONDS: holds the lock for that long, returning once it is held.
hold_lock() {
  rm -f "$work/held"
  python3 -c '
import fcntl, pathlib, sys, time
lock = open(sys.argv[1], "w")
fcntl.lockf(lock, fcntl.LOCK_EX)
pathlib.Path(sys.argv[2]).touch()
time.sleep(float(sys.argv[3]))' "$lock" "$work/held" "$1" &
  holder=$!
  until [ -e "$work/held" ]; do
    kill -0 "$holder" 2>/dev/null || fail "could not take $lock"
    sleep 0.1
  done
}

install_installed() {
  # shellcheck source=../../scripts/apt-waiting.sh
  (source "$scripts/apt-waiting.sh" && apt_waiting install -y -qq --no-install-recommends dpkg)
}

# Held for a few seconds: the installer waits, says so, and goes on.
hold_lock 8
started=$SECONDS
status=0
install_installed >"$work/out" 2>&1 || status=$?
waited=$((SECONDS - started))
cat "$work/out"
[ "$status" -eq 0 ] || fail "apt-get failed (status $status) instead of waiting for the lock"
grep -q "Another package manager is at work: $lock" "$work/out" ||
  fail "it did not say that it waits for another package manager"
grep -q "has finished" "$work/out" || fail "it did not say that it went on"
echo "waited $waited s for the lock"
wait "$holder" || true
holder=""

# Held longer than it waits: a failure that names the cause.
hold_lock 60
status=0
(export apt_lock_wait=3 apt_lock_retry_interval=1; install_installed) >"$work/out" 2>&1 || status=$?
cat "$work/out"
[ "$status" -ne 0 ] || fail "apt-get reported success while the lock was held"
grep -q "still holds the lock after 3 s" "$work/out" || fail "the failure does not name the lock"

[ "$failures" -eq 0 ] || exit 1
echo PASS
