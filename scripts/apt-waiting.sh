# apt_waiting ARGUMENTS...: runs apt-get ARGUMENTS (through sudo when not root)
# and, while another package manager holds the lock of dpkg or of apt's
# package lists, says so and tries again every few seconds, for up to
# $apt_lock_wait seconds (five minutes unless set). On a desktop that is common
# right after boot, when the automatic updates run. Sourced, not run.
#
# apt-get itself gives up at once on a held lock, or, asked to wait for dpkg's
# (DPkg::Lock::Timeout), waits silently under -qq and never for the lists'
# lock of "apt-get update"; so the waiting is done here, for both.
apt_lock_wait=${apt_lock_wait:-300}
apt_lock_retry_interval=${apt_lock_retry_interval:-5}

# apt-get's own words for a held lock (in the C locale, where it is run).
readonly APT_LOCK_MESSAGES='Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock directory'

apt_waiting() {
  local sudo_cmd=() log status holder said="" deadline=$((SECONDS + apt_lock_wait))
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  log=$(mktemp)
  while true; do
    status=0
    # apt's output goes on to the terminal as it comes, but for the lock's
    # complaints, which the waiting below speaks for.
    {
      "${sudo_cmd[@]}" env LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>&1 |
        tee "$log" | grep -Ev "$APT_LOCK_MESSAGES"
      status=${PIPESTATUS[0]}
    } || true
    holder=$(grep -m 1 -o 'Could not get lock .*' "$log" || true)
    if [ "$status" -eq 0 ] || [ -z "$holder" ]; then
      break
    fi
    if [ $SECONDS -ge $deadline ]; then
      echo "apt-get: ${holder}" >&2
      echo "Another package manager still holds the lock after $apt_lock_wait s;" \
        "try again once it has finished." >&2
      break
    fi
    if [ -z "$said" ]; then
      echo "Another package manager is at work: ${holder#Could not get lock }" >&2
      echo "Waiting up to $apt_lock_wait s for it to finish ..." >&2
      said=1
    fi
    sleep "$apt_lock_retry_interval"
  done
  rm -f "$log"
  if [ -n "$said" ] && [ "$status" -eq 0 ]; then
    echo "The other package manager has finished; apt-get went on." >&2
  fi
  return "$status"
}
