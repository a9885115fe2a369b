#!/usr/bin/env bash
# Runs the real game under a virtual X server and drives it as a player would.
# Usage: play.sh GAME CLOSE_WINDOW
set -euo pipefail

fail() { echo "FAILED: $*" >&2; exit 1; }

inside() {
  "$GAME" --size 1280x720 2>"$WORK/stderr" &
  local pid=$! window
  window=$(timeout 60 xdotool search --sync --name '^Noodleboop$' | head -1) ||
    fail "no window appeared"
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "the game ended by itself"
  "$CLOSE_WINDOW" "$window"
  local code=0
  timeout 10 tail --pid="$pid" -f /dev/null || fail "the game did not end when its window closed"
  wait "$pid" || code=$?
  [[ $code == 0 ]] || fail "closing the window exited with $code"
  [[ ! -s $WORK/stderr ]] || fail "a good run printed: $(head -3 "$WORK/stderr")"
  echo "1 passed, 0 failed"
}
if [[ ${1:-} == --inside ]]; then
  inside
  exit
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A home of its own, so that the player's store and desktop stay untouched.
export HOME=$work XDG_DATA_HOME=$work/data XDG_DESKTOP_DIR=$work/desktop
# The GL driver is unloaded before the leak check runs, and its leftovers have no module to
# name; leaks are the unit tests' to find.
export ASAN_OPTIONS=detect_leaks=0
export GAME=$1 CLOSE_WINDOW=$2 WORK=$work
xvfb-run -a -s '-screen 0 1280x720x24' "$0" --inside
