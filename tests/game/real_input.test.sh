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
# One xdotool process for the whole scene: on Xvfb its pointer moves are
# undone when it exits. The pointer waits at client pixel (1100, 100) before
# the game starts; the click comes as soon as the window is there (the game
# is still loading, so press and release reach it in its first pump).
xdotool mousemove $((left + 1100)) $((top + 100)) \
  search --sync --name '^Vexmire!$' click 1 sleep 4 \
  key Return sleep 1 \
  mousemove $((left + 1400)) $((top + 260)) sleep 1 \
  mousemove $((left + 540)) $((top + 260)) sleep 1 &
actor=$!
sleep 0.5
"$VEXMIRE_BIN" --windowed --trace-input --trace-cursor 1 --frames 6000 \
  >"$WORK/out.txt" 2>"$WORK/err.txt" &
game=$!
wait "$actor" || fail "xdotool failed"
kill -TERM "$game" 2>/dev/null || true
wait "$game" || true

out="$WORK/out.txt"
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
