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
source "$(dirname "${BASH_SOURCE[0]}")/xdotool_lib.sh"

out="$WORK/out.txt"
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
find_game_window click 1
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
