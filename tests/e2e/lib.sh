# What the end-to-end scripts share: a home of their own, the virtual X server, the game's own
# screenshots and a clean ending. A script sources this, defines `inside`, and calls `e2e_main`.

fail() { echo "FAILED: $*" >&2; exit 1; }

# The stage is 1280 x 720 px; the interface is laid out in logical units from the screen centre,
# scaled by force_game_scale = short side / 480 = 1.5.
readonly WIDTH=1280 HEIGHT=720

# The game's own screenshots (the space bar), newest last.
screenshots() { ls -1 "$XDG_DESKTOP_DIR"/qelto/ss*.png 2>/dev/null | sort || true; }

# Takes one screenshot with the space bar, waits until the new file is there and prints its path.
shoot() {
  local before
  before=$(screenshots | wc -l)
  xdotool key space
  for _ in $(seq 50); do
    if (($(screenshots | wc -l) > before)); then
      local shot size=-1
      shot=$(screenshots | tail -1)
      # The game writes the file as it encodes it: wait until it stops growing.
      while [[ $(stat -c %s "$shot") != "$size" ]]; do
        size=$(stat -c %s "$shot")
        sleep 0.5
      done
      echo "$shot"
      return
    fi
    sleep 0.1
  done
  fail "the space bar wrote no screenshot"
}

# Clicks at a stage position and gives the screen time to open or close.
click() {
  xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
  sleep "${3:-1.5}"
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after the click at $1, $2"
}

# Starts the game with the given options and waits for its window: sets GAME_PID and WINDOW.
start_game() {
  "$GAME" --size ${WIDTH}x${HEIGHT} "$@" 2>"$WORK/stderr" &
  GAME_PID=$!
  WINDOW=$(timeout 60 xdotool search --sync --name '^Noodleboop$' | head -1) ||
    fail "no window appeared"
  sleep 5  # The scene is built once the window has its size.
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"
}

# Closes the window as a window manager does and expects a clean exit with nothing on stderr.
close_game() {
  "$CLOSE_WINDOW" "$WINDOW"
  local code=0
  timeout 10 tail --pid="$GAME_PID" -f /dev/null || fail "the game did not end when its window closed"
  wait "$GAME_PID" || code=$?
  [[ $code == 0 ]] || fail "closing the window exited with $code"
  [[ ! -s $WORK/stderr ]] || fail "a good run printed: $(head -3 "$WORK/stderr")"
}

# Runs the script's `inside` under a virtual X server, in a home of its own so that the player's
# store and desktop stay untouched.
e2e_main() {
  if [[ ${1:-} == --inside ]]; then
    inside
    exit
  fi
  local work
  work=$(mktemp -d)
  trap "rm -rf '$work'" EXIT
  export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
  export XDG_DESKTOP_DIR=$work/desktop
  # The game finds the desktop folder as every desktop program does, in user-dirs.dirs.
  mkdir -p "$XDG_CONFIG_HOME"
  echo "XDG_DESKTOP_DIR=\"$XDG_DESKTOP_DIR\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
  # The GL driver is unloaded before the leak check runs, and its leftovers have no module to
  # name; leaks are the unit tests' to find.
  export ASAN_OPTIONS=detect_leaks=0
  export WORK=$work
  xvfb-run -a -s "-screen 0 ${WIDTH}x${HEIGHT}x24" "$0" --inside
}
