#!/usr/bin/env bash
# Real X input on the real executable (xdotool, on a display of its own so
# no other test's window or pointer is in the way), without a script so the
# game reads the window system:
# - the pointer's place is read at start-up, before it ever moves;
# - a quick click (press and release in one event pump, here even before the
#   first frame) on the first splash is seen down once and up once and
#   reaches the main menu; a key tap shorter than a frame is seen once;
# - the cursor follows the pointer out past the window's right edge, clamps
#   there, and follows it back in.
set -euo pipefail
if ! command -v xdotool >/dev/null; then
  echo "SKIP: xdotool is not installed"
  exit 77
fi
if [ -z "${VEXMIRE_OWN_DISPLAY:-}" ]; then
  exec env VEXMIRE_OWN_DISPLAY=1 xvfb-run -a -s "-screen 0 1920x1080x24" bash "${BASH_SOURCE[0]}"
fi
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

# The window is centred on the 1920 x 1080 screen: client area from (360, 240).
left=360
top=240
out="$WORK/out.txt"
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
# Waits (up to two minutes, the game may load slowly on a busy machine)
# for a line of the game's trace.
wait_for() {
  local i
  for ((i = 0; i < 1200; ++i)); do
    grep -q -x -- "$1" "$out" 2>/dev/null && return 0
    kill -0 "$game" 2>/dev/null || fail "the game ended waiting for '$1'"
    sleep 0.1
  done
  fail "no '$1' in: $(grep -v cursor "$out" | tail -5)"
}

# The pointer waits at client pixel (1100, 100) before the game starts.
hold_pointer 1100 100
sleep 0.5
"$VEXMIRE_BIN" --windowed --trace-input --trace-cursor 1 --frames 100000 \
  >"$out" 2>"$WORK/err.txt" &
game=$!
# The click comes as soon as the window is there: the game is still loading,
# so press and release reach it together in its first pump.
# A window that comes and goes while the search walks the tree (SDL makes
# one while it picks the GL visual) ends that search with BadWindow: search
# again.
clicked=
for ((i = 0; i < 100; ++i)); do
  if xdotool search --sync --name '^Vexmire!$' click 1 >/dev/null 2>&1; then
    clicked=1
    break
  fi
  sleep 0.05
done
[ -n "$clicked" ] || fail "the game's window never showed"
wait_for "Frame [0-9]*: screen Main Menu"
xdotool key Return
wait_for "Frame [0-9]*: key 13 up"
# Out past the right edge, then back in.
hold_pointer 1400 260
wait_for "Frame [0-9]*: cursor 600 40"
hold_pointer 540 260
wait_for "Frame [0-9]*: cursor -60 40"
kill -TERM "$game"
wait "$game" || true
game=

count() { grep -c -x "Frame [0-9]*: $1" "$out" || true; }
[ "$(count 'key 1 down')" -eq 1 ] || fail "click pressed $(count 'key 1 down') times: $(grep key "$out")"
[ "$(count 'key 1 up')" -eq 1 ] || fail "click released $(count 'key 1 up') times"
[ "$(count 'key 13 down')" -eq 1 ] || fail "Enter tap pressed $(count 'key 13 down') times"
[ "$(count 'key 13 up')" -eq 1 ] || fail "Enter tap released $(count 'key 13 up') times"
grep -q -x "Frame [0-9]*: screen Main Menu" "$out" || fail "the click did not reach the main menu"
grep -q "screen Splash 2" "$out" && fail "the second splash ran: the click came too late"
up=$(sed -n 's/^Frame \([0-9]*\): key 1 up$/\1/p' "$out")
menu=$(sed -n 's/^Frame \([0-9]*\): screen Main Menu$/\1/p' "$out")
[ "$menu" -le $((up + 1)) ] || fail "main menu at frame $menu, click released at $up"

# Cursor in view units: client (x, y) -> (x - 600, 300 - y), clamped.
grep -q -x "Frame 0: cursor 500 200" "$out" ||
  fail "start-up cursor: $(grep -m1 'cursor' "$out")"
positions=$(sed -n 's/^Frame [0-9]*: cursor //p' "$out" | uniq | tr '\n' '|')
echo "cursor positions: $positions"
case "$positions" in
  *"500 200|"*"600 40|"*"-60 40|"*) ;;
  *) fail "cursor did not follow the pointer out, clamp and come back: $positions" ;;
esac
echo ok
