#!/usr/bin/env bash
# Runs the real game under a virtual X server and plays offline as a player would.
# Usage: play.sh GAME CLOSE_WINDOW
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[[ ${1:-} == --inside ]] || export GAME=$1 CLOSE_WINDOW=$2

# Play offline sits at (0, mhh2 - 46) in landscape, where mhh2 = HEIGHT / 1.5 / 2 = 240.
readonly OFFLINE_X=$((WIDTH / 2)) OFFLINE_Y=$((HEIGHT / 2 + (240 - 46) * 3 / 2))

inside() {
  start_game
  click $OFFLINE_X $OFFLINE_Y
  local first second
  first=$(shoot)
  # Steer: hold the mouse down and drag it to the right.
  xdotool mousemove --window "$WINDOW" $((WIDTH / 2)) $((HEIGHT / 2)) mousedown 1
  for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$WINDOW" $((WIDTH / 2 + 40 * step)) $((HEIGHT / 2 + 10 * step))
    sleep 0.1
  done
  sleep 0.5
  second=$(shoot)
  xdotool mouseup 1
  [[ $first != "$second" ]] || fail "only one screenshot was written"
  for shot in "$first" "$second"; do
    (($(stat -c %s "$shot") > 20000)) || fail "the screenshot $shot is blank"
  done
  cmp -s "$first" "$second" && fail "the picture did not change while the snake was steered"
  close_game
  echo "1 passed, 0 failed"
}

e2e_main "$@"
