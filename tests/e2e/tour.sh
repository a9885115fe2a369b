#!/usr/bin/env bash
# Runs the real game beside the stand-in under a virtual X server and visits every screen as a
# player would: the skin screen with the accessory picker and the builder, the settings panel,
# the server list with the keypad, the nickname keyboard, and then an online game.
# Usage: tour.sh GAME CLOSE_WINDOW PICTURE_CHANGE STANDIN
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[[ ${1:-} == --inside ]] || export GAME=$1 CLOSE_WINDOW=$2 PICTURE_CHANGE=$3 STANDIN=$4

# Stage pixels of the buttons at 1280 x 720, where a logical unit is 1.5 px from the centre.
readonly CHANGE_SKIN="145 620" SETTINGS="1155 70" CHOOSE_SERVER="1135 620" NICKNAME="640 390"
readonly PLAY_ONLINE="637 515"
readonly ACCESSORIES="1172 80" CROWN="235 323" PICKER_OK="640 650"
readonly BUILD_SKIN="1168 615" FIRST_COLOUR="227 105" SECOND_COLOUR="310 200" BUILDER_OK="640 650"
readonly SKIN_OK="100 640" SETTINGS_OK="70 640"
readonly ENTER_CODE="465 620" KEYPAD_CANCEL="1166 654" LIST_CLOSE="1228 58"
readonly KEY_B="664 565" KEY_O="806 408" KEY_P="863 408" KEYBOARD_OK="820 643"

# The share of the picture that changed from one screenshot to the next.
change() { "$PICTURE_CHANGE" "$1" "$2"; }
# Expects a new screen: most of the picture differs from the one before.
expect_new_screen() {
  local moved
  moved=$(change "$1" "$2")
  echo "$3: $moved of the picture changed"
  awk -v m="$moved" 'BEGIN { exit !(m >= 0.15) }' || fail "$3 did not open ($moved changed)"
}
# Expects the same screen again: little of the picture differs from the one given.
expect_same_screen() {
  local moved
  moved=$(change "$1" "$2")
  echo "$3: $moved of the picture changed"
  awk -v m="$moved" 'BEGIN { exit !(m < 0.15) }' || fail "$3 did not come back ($moved changed)"
}

inside() {
  "$STANDIN" --service-out "$WORK/service.toml" >"$WORK/standin.log" 2>&1 &
  STANDIN_PID=$!
  trap 'kill $STANDIN_PID 2>/dev/null || true' EXIT
  for _ in $(seq 100); do [[ -f $WORK/service.toml ]] && break; sleep 0.1; done
  [[ -f $WORK/service.toml ]] || fail "the stand-in wrote no service file"
  start_game --service "$WORK/service.toml"

  local menu shot last
  menu=$(shoot)
  click $CHANGE_SKIN
  shot=$(shoot); expect_new_screen "$menu" "$shot" "the skin screen"; last=$shot
  click $ACCESSORIES
  shot=$(shoot); expect_new_screen "$last" "$shot" "the accessory picker"; last=$shot
  click $CROWN 0.5
  click $PICKER_OK
  shot=$(shoot); expect_new_screen "$last" "$shot" "closing the accessory picker"; last=$shot
  click $BUILD_SKIN
  shot=$(shoot); expect_new_screen "$last" "$shot" "the skin builder"; last=$shot
  click $FIRST_COLOUR 0.5
  click $SECOND_COLOUR 0.5
  click $BUILDER_OK
  click $SKIN_OK 2.5
  shot=$(shoot); expect_same_screen "$menu" "$shot" "the menu after the skin screen"

  click $SETTINGS
  shot=$(shoot); expect_new_screen "$menu" "$shot" "the settings panel"
  click $SETTINGS_OK 2.5
  shot=$(shoot); expect_same_screen "$menu" "$shot" "the menu after the settings"

  click $CHOOSE_SERVER 3
  shot=$(shoot); expect_new_screen "$menu" "$shot" "the server list"; last=$shot
  click $ENTER_CODE
  shot=$(shoot); expect_new_screen "$last" "$shot" "the keypad"; last=$shot
  click $KEYPAD_CANCEL
  click $LIST_CLOSE 2.5
  shot=$(shoot); expect_same_screen "$menu" "$shot" "the menu after the server list"

  click $NICKNAME
  shot=$(shoot); expect_new_screen "$menu" "$shot" "the keyboard"
  for key in "$KEY_B" "$KEY_O" "$KEY_O" "$KEY_P"; do click $key 0.3; done
  click $KEYBOARD_OK 2.5
  shot=$(shoot); expect_same_screen "$menu" "$shot" "the menu after the keyboard"

  click $PLAY_ONLINE 6
  local game steered moved
  game=$(shoot); expect_new_screen "$menu" "$game" "the online game"
  xdotool mousemove --window "$WINDOW" $((WIDTH / 2)) $((HEIGHT / 2)) mousedown 1
  for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$WINDOW" $((WIDTH / 2 - 40 * step)) $((HEIGHT / 2 - 10 * step))
    sleep 0.1
  done
  sleep 0.5
  steered=$(shoot)
  xdotool mouseup 1
  cmp -s "$game" "$steered" && fail "the online game stood still while the snake was steered"
  # The camera follows the snake over the background, so the game's picture may change all over
  # while it is steered; what matters is that the game is still on and the menu has not come back.
  moved=$(change "$menu" "$steered")
  echo "the online game while steering: $moved of the picture differs from the menu"
  awk -v m="$moved" 'BEGIN { exit !(m >= 0.15) }' || fail "the menu came back while steering"

  close_game
  echo "1 passed, 0 failed"
}

e2e_main "$@"
