# Set-up of the tests that drive the game with real X input through
# xdotool (sourced first, instead of driver_lib.sh): each runs on an Xvfb
# display of its own, so no other test's window or pointer is in the way.
set -euo pipefail
if ! command -v xdotool >/dev/null; then
  echo "SKIP: xdotool is not installed"
  exit 77
fi
if [ -z "${VEXMIRE_OWN_DISPLAY:-}" ]; then
  exec env VEXMIRE_OWN_DISPLAY=1 xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0"
fi
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

# The window is centred on the 1920 x 1080 screen: client area from (360, 240).
left=360
top=240
holders=()
game=
cleanup() {
  for pid in "${holders[@]}" $game; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# On Xvfb a pointer move by xdotool is undone when that xdotool process
# exits: each position is held by an xdotool that sleeps until we let go.
hold_pointer() {  # client x, client y
  xdotool mousemove $((left + $1)) $((top + $2)) sleep 600 &
  holders+=($!)
}

# Waits for the game's window and runs the given xdotool commands on it
# (e.g. click 1). A window that comes and goes while the search walks the
# tree (SDL makes one while it picks the GL visual) ends a search with
# BadWindow: search again.
find_game_window() {
  local i
  for ((i = 0; i < 100; ++i)); do
    xdotool search --sync --name '^Vexmire!$' "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  fail "the game's window never showed"
}
