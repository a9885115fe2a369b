#!/usr/bin/env bash
# Runs the real game under a virtual X server and drives it as a player would.
# Usage: play.sh GAME CLOSE_WINDOW
set -euo pipefail

fail() { echo "FAILED: $*" >&2; exit 1; }

# The stage is 1280 x 720 px; the interface is laid out in logical units from the screen centre,
# scaled by force_game_scale = short side / 480 = 1.5.
readonly WIDTH=1280 HEIGHT=720 SCALE_NUM=3 SCALE_DEN=2
# Play offline sits at (0, mhh2 - 46) in landscape, where mhh2 = HEIGHT / SCALE / 2 = 240.
readonly OFFLINE_X=$((WIDTH / 2)) OFFLINE_Y=$((HEIGHT / 2 + (240 - 46) * SCALE_NUM / SCALE_DEN))

# The game's own screenshots (the space bar), newest last.
screenshots() { ls -1 "$XDG_DESKTOP_DIR"/qelto/ss*.png 2>/dev/null | sort || true; }

# Takes one screenshot with the space bar and waits until the new file is there.
shoot() {
  local before
  before=$(screenshots | wc -l)
  xdotool key space
  for _ in $(seq 50); do
    (($(screenshots | wc -l) > before)) && { sleep 0.5; return; }
    sleep 0.1
  done
  fail "the space bar wrote no screenshot"
}

inside() {
  "$GAME" --size ${WIDTH}x${HEIGHT} 2>"$WORK/stderr" &
  local pid=$! window
  window=$(timeout 60 xdotool search --sync --name '^Noodleboop$' | head -1) ||
    fail "no window appeared"
  sleep 5  # The scene is built once the window has its size.
  kill -0 "$pid" 2>/dev/null || fail "the game ended by itself"

  # Play offline, then steer: hold the mouse down and drag it to the right.
  xdotool mousemove --window "$window" $OFFLINE_X $OFFLINE_Y click 1
  sleep 1.5
  kill -0 "$pid" 2>/dev/null || fail "the game ended when Play offline was clicked"
  shoot
  xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) mousedown 1
  for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$window" $((WIDTH / 2 + 40 * step)) $((HEIGHT / 2 + 10 * step))
    sleep 0.1
  done
  sleep 0.5
  shoot
  xdotool mouseup 1
  local first second
  first=$(screenshots | head -1)
  second=$(screenshots | tail -1)
  [[ $first != "$second" ]] || fail "only one screenshot was written"
  for shot in "$first" "$second"; do
    (($(stat -c %s "$shot") > 20000)) || fail "the screenshot $shot is blank"
  done
  cmp -s "$first" "$second" && fail "the picture did not change while the snake was steered"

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
export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export XDG_DESKTOP_DIR=$work/desktop
# The game finds the desktop folder as every desktop program does, in user-dirs.dirs.
mkdir -p "$XDG_CONFIG_HOME"
echo "XDG_DESKTOP_DIR=\"$XDG_DESKTOP_DIR\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
# The GL driver is unloaded before the leak check runs, and its leftovers have no module to
# name; leaks are the unit tests' to find.
export ASAN_OPTIONS=detect_leaks=0
export GAME=$1 CLOSE_WINDOW=$2 WORK=$work
xvfb-run -a -s '-screen 0 1280x720x24' "$0" --inside
