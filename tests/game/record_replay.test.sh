#!/usr/bin/env bash
# --record through the real input path (xdotool on a display of its own, no
# script): a level 1 session with a hotkey send, a click on the level-up
# button and developer keys that hit both bases until the kids' base falls
# (which saves the profile). Replaying the recording with --script gives the
# same console lines (key trace included), the same profile file and the
# same picture of the last frame (set VEXMIRE_KEEP_SHOTS to a folder to keep
# the recording, its output and both pictures). A recording with one event dropped, or one
# moved by a frame, does not.
source "$(dirname "${BASH_SOURCE[0]}")/xdotool_lib.sh"

frames=900
shot=$((frames - 1))
wait_for() {  # a line of the recording run's output
  local i
  for ((i = 0; i < 2400; ++i)); do
    grep -q -x -- "$1" "$WORK/rec.txt" 2>/dev/null && return 0
    kill -0 "$game" 2>/dev/null || fail "the game ended waiting for '$1': $(tail -3 "$WORK/rec.txt")"
    sleep 0.05
  done
  fail "no '$1' in: $(tail -5 "$WORK/rec.txt")"
}

# Both runs: level 1 with profile 1 open, every key change traced, only the
# last frame drawn.
run_args=(--windowed --start 1 --profile 1 --frames "$frames" --trace-input
  --draw-only-screenshots --dev-keys)

hold_pointer 700 200
sleep 0.3
VEXMIRE_PROFILE_DIR="$WORK/rec_profiles" "$VEXMIRE_BIN" "${run_args[@]}" \
  --record "$WORK/rec.script" --screenshot "$shot:$WORK/rec.png" >"$WORK/rec.txt" 2>&1 &
game=$!
find_game_window
wait_for "Frame 0: screen Level 1"
xdotool key 1
wait_for "Frame [0-9]*: key 49 up"
# The level-up button, clicked (it buys nothing this early: a refused click).
hold_pointer 90 545
sleep 0.2
xdotool click 1
wait_for "Frame [0-9]*: key 1 up"
hold_pointer 600 250
# Five hits on the grannies' base, then the kids' base down, one key at a
# time (the input merges away taps that pile up faster than frames run).
for hp in 19 18 17 16 15; do
  xdotool key comma
  wait_for "Grandmas Hit! HP Left: $hp"
done
for hp in $(seq 19 -1 0); do
  xdotool key u
  wait_for "Kids Hit! HP Left: $hp"
done
wait "$game" || fail "the recording run failed: $(tail -3 "$WORK/rec.txt")"
game=
grep -qx "Frames run: $frames" "$WORK/rec.txt" || fail "recording ended early: $(tail -2 "$WORK/rec.txt")"
grep -q "^# seed [0-9]*$" "$WORK/rec.script" || fail "no seed in the recording"
grep -q "mouse" "$WORK/rec.script" || fail "no cursor moves recorded"
rec_profile="$WORK/rec_profiles/playerdata1.txt"
[ -f "$rec_profile" ] || fail "the recording saved no profile"

replay() {  # script, name
  VEXMIRE_PROFILE_DIR="$WORK/$2_profiles" "$VEXMIRE_BIN" "${run_args[@]}" --fixed-step \
    --script "$1" --screenshot "$shot:$WORK/$2.png" >"$WORK/$2.txt" 2>&1 ||
    fail "replay $2: exit status $?: $(tail -3 "$WORK/$2.txt")"
}
same_game() {  # name: true when the replay matches the recording
  cmp -s "$WORK/rec.txt" "$WORK/$1.txt" &&
    cmp -s "$rec_profile" "$WORK/$1_profiles/playerdata1.txt" &&
    [ "$(compare -metric AE "$WORK/rec.png" "$WORK/$1.png" null: 2>&1)" = 0 ]
}

replay "$WORK/rec.script" same
if [ -n "${VEXMIRE_KEEP_SHOTS:-}" ]; then
  mkdir -p "$VEXMIRE_KEEP_SHOTS"
  cp "$WORK"/rec.* "$WORK"/same.* "$VEXMIRE_KEEP_SHOTS"/
fi
diff "$WORK/rec.txt" "$WORK/same.txt" >&2 || fail "the replay's console differs"
cmp "$rec_profile" "$WORK/same_profiles/playerdata1.txt" || fail "the replay's profile differs"
same_game same || fail "the replay's picture differs"

# One event dropped: the first press of the developer key U.
grep -n " key 85 down$" "$WORK/rec.script" | head -1 | cut -d: -f1 > "$WORK/line"
sed "$(cat "$WORK/line")d" "$WORK/rec.script" > "$WORK/dropped.script"
replay "$WORK/dropped.script" dropped
same_game dropped && fail "a replay with one event dropped matched the recording"

# One event moved a frame later: the hotkey send's press.
awk '!done && / key 49 down$/ { $1 = $1 + 1; done = 1 } { print }' "$WORK/rec.script" \
  > "$WORK/moved.script"
replay "$WORK/moved.script" moved
same_game moved && fail "a replay with one event moved by a frame matched the recording"
echo ok
