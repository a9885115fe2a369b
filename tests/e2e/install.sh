#!/usr/bin/env bash
# Installs the build into a fresh prefix whose path has a blank, checks that the desktop entry,
# the icon and the assets are where desktops and the game look, and plays the installed game.
# Usage: install.sh BUILD_DIR CLOSE_WINDOW
set -euo pipefail
fail() { echo "FAILED: $*" >&2; exit 1; }
build=$1 close_window=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/installed game"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "$(tail -3 "$work/install.log")"

for file in bin/noodleboop bin/noodleboop-standin share/applications/noodleboop.desktop \
  share/icons/hicolor/256x256/apps/noodleboop.png share/noodleboop/assets/sheets/placement.txt \
  share/noodleboop/assets/library/app_icon.png share/noodleboop/assets/fonts/Nunito_700Bold.ttf; do
  [[ -s "$prefix/$file" ]] || fail "$file was not installed"
done
[[ ! -e "$prefix/share/noodleboop/assets/CMakeFiles" ]] || fail "the build's own files were installed"
grep -qx 'Exec=noodleboop' "$prefix/share/applications/noodleboop.desktop" ||
  fail "the desktop entry does not start the game"
grep -qx 'Icon=noodleboop' "$prefix/share/applications/noodleboop.desktop" ||
  fail "the desktop entry names another icon"

# The installed game has no assets beside it: it must find those under share/.
"$(dirname "$0")/play.sh" "$prefix/bin/noodleboop" "$close_window"
