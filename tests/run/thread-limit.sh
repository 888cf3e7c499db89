#!/usr/bin/env bash
# A series under a limit on processes (ulimit -u, a service's task limit):
# with fewer threads than asked for, the series still runs whole on those it
# got; with none at all, the program says so, keeps the old file as it was
# and leaves no temporary file. Needs root, to run the program as an
# unprivileged user, whom the limit binds (root is exempt from it).
# usage: thread-limit.sh DOWNHILL_RUN
set -euo pipefail
program=$1
skip() {
  echo "SKIP: $*"
  exit 77
}
[ "$(id -u)" = 0 ] || skip "not root"
command -v setpriv >/dev/null || skip "no setpriv"
id nobody >/dev/null 2>&1 || skip "no user nobody"
setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$program" ||
  skip "nobody cannot run $program"

work=$(mktemp -d "${TMPDIR:-/tmp}/downhill-threads.XXXXXX")
trap 'rm -rf "$work"' EXIT
chown nobody "$work"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs the program as nobody with at most $1 processes (threads count) for
# that user; the program replaces the shell, so it is the only one.
run_limited() {
  local limit=$1
  shift
  # Leak checking at exit would need a thread of its own.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
    bash -c 'ulimit -u "$1"; shift; exec "$@"' limited "$limit" "$program" "$@"
}

series=(--gradient 20:30 --max-time 0.5 --jobs 8)
"$program" "${series[@]}" --csv "$work/expected.csv" >/dev/null 2>&1 || true

# One worker thread for eight asked: the whole table.
status=0
run_limited 2 "${series[@]}" --csv "$work/fewer.csv" >"$work/fewer.out" 2>"$work/fewer.err" || status=$?
[ "$status" = 3 ] || fail "with one thread: status $status, expected 3 ($(cat "$work/fewer.err"))"
cmp -s "$work/expected.csv" "$work/fewer.csv" || fail "with one thread: the table differs"

# No worker thread at all: a clear message, the old file untouched, no
# temporary file left.
echo "old table" >"$work/old.csv"
chown nobody "$work/old.csv"
status=0
run_limited 1 "${series[@]}" --csv "$work/old.csv" >"$work/none.out" 2>"$work/none.err" || status=$?
[ "$status" = 1 ] || fail "without threads: status $status, expected 1 ($(cat "$work/none.err"))"
grep -q "^downhill-run: cannot go on: " "$work/none.err" || fail "without threads: said $(cat "$work/none.err")"
[ "$(cat "$work/old.csv")" = "old table" ] || fail "without threads: the old file changed"
leftover=$(find "$work" -name '*.partial')
[ -z "$leftover" ] || fail "without threads: left $leftover"

[ "$failures" = 0 ] || exit 1
echo "PASS"
