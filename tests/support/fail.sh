# The test scripts' one way to report a failed check. Sourced, not run.
#
# fail MESSAGE: prints "FAIL: MESSAGE" to standard error ("FAIL (CONTEXT): ..."
# when the script defines failure_context, which prints CONTEXT), runs the
# script's on_failure if it defines one (to keep a screenshot, show a log),
# and ends the script with status 1.
#
# A script that checks on after a failure, to report every one in a run, sets
# keep_going=1: fail then counts the failure in $failures and returns, and the
# script ends with `[ "$failures" -eq 0 ]`.

failures=0
keep_going=${keep_going:-}

fail() {
  local context=""
  if declare -F failure_context >/dev/null; then
    context=" ($(failure_context))"
  fi
  echo "FAIL$context: $*" >&2
  failures=$((failures + 1))
  [ -z "$keep_going" ] || return 0
  if declare -F on_failure >/dev/null; then
    on_failure || true
  fi
  exit 1
}
