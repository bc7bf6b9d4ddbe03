#!/usr/bin/env bash
# A recording made in full screen on 1920 x 1080 with real X input (the
# picture at 1.6 between 60-pixel bars) holds the cursor as the game read
# it, in view pixels: replayed in a 1200 x 600 window it puts the game's
# cursor where the recording had it, frame for frame, with the same key
# changes.
source "$(dirname "${BASH_SOURCE[0]}")/xdotool_lib.sh"
# Full screen: client pixels are the screen's.
left=0
top=0

frames=240
wait_for() {  # a line of the recording run's output
  local i
  for ((i = 0; i < 2400; ++i)); do
    grep -q -x -- "$1" "$WORK/rec.txt" 2>/dev/null && return 0
    kill -0 "$game" 2>/dev/null || fail "the game ended waiting for '$1': $(tail -3 "$WORK/rec.txt")"
    sleep 0.05
  done
  fail "no '$1' in: $(tail -5 "$WORK/rec.txt")"
}
run_args=(--start 1 --frames "$frames" --trace-input --trace-cursor 1 --draw-only-screenshots)

hold_pointer 960 540
sleep 0.3
"$VEXMIRE_BIN" "${run_args[@]}" --record "$WORK/rec.script" >"$WORK/rec.txt" 2>&1 &
game=$!
find_game_window
wait_for "Frame 30: cursor 0 0"
# The level-up button (view pixel 90, 545), clicked; then a bar and the
# picture's far corner.
hold_pointer 144 932
wait_for "Frame [0-9]*: cursor -510 -245"
xdotool click 1
wait_for "Frame [0-9]*: key 1 up"
hold_pointer 1000 20
wait_for "Frame [0-9]*: cursor 25 300"
hold_pointer 1919 1019
wait "$game" || fail "the recording run failed: $(tail -3 "$WORK/rec.txt")"
game=
grep -qx "Frames run: $frames" "$WORK/rec.txt" || fail "recording ended early: $(tail -2 "$WORK/rec.txt")"
grep -q " mouse 90 545$" "$WORK/rec.script" || fail "the cursor was not recorded in view pixels"

"$VEXMIRE_BIN" "${run_args[@]}" --windowed --fixed-step --script "$WORK/rec.script" \
  >"$WORK/replay.txt" 2>&1 || fail "replay: exit status $?: $(tail -3 "$WORK/replay.txt")"
game_lines() { grep -E "^(Frame|Frames)" "$1"; }
diff <(game_lines "$WORK/rec.txt") <(game_lines "$WORK/replay.txt") >&2 ||
  fail "the windowed replay differs from the full-screen recording"
echo ok
