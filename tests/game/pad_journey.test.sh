#!/usr/bin/env bash
# The new player's way of the mouse journey by game pad alone: the driver's
# virtual pad (read through SDL's game-controller mapping) steers the cursor
# with its left stick and clicks with A through the first splash, PLAY, a
# new profile, the level-1 button and the whole tutorial; in level 1 Back
# doubles the speed, X sends the granny in the highlighted slot (the d-pad
# moves the highlight between the shooter and the tank) and Y tries the
# level-up; A on the victory panel's level-select button ends it at the
# level select, where level 1 now shows its stars. The script holds no
# mouse or key event. Set JOURNEY_SHOTS to a folder to keep the screenshots.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"
PLAN="$(dirname "${BASH_SOURCE[0]}")/pad_script.py"

# Window pixels; the cursor starts at (0, 0). Waits after each press as in
# the mouse journey.
{
  echo "move 600 300"; echo "click 20"      # the first splash
  echo "move 150 520"; echo "click +40"     # PLAY
  echo "move 250 400"; echo "click +40"     # slot 1: a new profile
  echo "move 225 139"; echo "mark before"   # the level-1 button: the tutorial
  echo "click +70"
  # The tutorial: six pages, the shooter, a page, the build spot and its
  # cookie oven, the last three pages.
  echo "move 800 100"; echo "click +100"
  for _ in 1 2 3 4 5; do echo "click +10"; done
  echo "move 300 530"; echo "click +160"
  echo "move 800 100"; echo "click +20"
  echo "move 500 225"; echo "click +20"
  echo "move 485 195"; echo "click +20"
  echo "move 800 100"; echo "click +20"; echo "click +10"; echo "click +10"
  # Level 1 (up about 55 frames after the last page): double speed, then a
  # send every 34 frames (two shooters, then the tank in the next slot, 37) and
  # a level-up try 6 frames after each.
  echo "press back +80"
  echo "press x +20"; echo "press y +6"
  for ((k = 1; k < 152; k++)); do
    if ((k % 3 < 2)); then
      echo "press x +28"
    else
      echo "press dpright +25"; echo "press x +3"; echo "press dpleft +3"
    fi
    echo "press y +6"
  done
  echo "move 500 400"; echo "mark back"; echo "click +60"   # the victory panel's level select
  echo "wait +240"; echo "mark end"
} | python3 "$PLAN" > "$WORK/script.txt"

mark() { sed -n "s/^# mark $1 //p" "$WORK/script.txt"; }
BEFORE=$(mark before) BACK=$(mark back) FRAMES=$(mark end)
! grep -vE '^(#|[0-9]+ pad )' "$WORK/script.txt" || fail "the script holds more than pad events"

shots=("$BEFORE" 900 $((BACK - 10)) $((FRAMES - 20)))
args=()
for s in "${shots[@]}"; do args+=(--screenshot "$s:$WORK/f$s.png"); done
status=0
run_game --windowed --fixed-step --draw-only-screenshots --seed 5 --frames "$FRAMES" --trace-input \
  --trace-cursor 1 --script "$WORK/script.txt" --log "$WORK/log.txt" "${args[@]}" >/dev/null \
  2>"$WORK/err.txt" || status=$?
if [ -n "${JOURNEY_SHOTS:-}" ]; then
  mkdir -p "$JOURNEY_SHOTS"
  cp "$WORK"/f*.png "$WORK/log.txt" "$WORK/script.txt" "$JOURNEY_SHOTS"/ 2>/dev/null || true
fi
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$WORK/err.txt")"
for s in "${shots[@]}"; do [ -s "$WORK/f$s.png" ] || fail "no screenshot of frame $s"; done
[ "$(sed -n 's/^Frames run: //p' "$WORK/log.txt")" = "$FRAMES" ] || fail "the run ended early"

expected=("screen Splash 1" "screen Main Menu" "screen Player Select" "file does not exist"
  "screen Level Select" "screen Level 0" "screen Level 1" "Kids Hit! HP Left: 0"
  "screen Level Select")
seen=$(sed -E 's/^Frame [0-9]+: //' "$WORK/log.txt" | grep -xF -f <(printf '%s\n' "${expected[@]}"))
[ "$seen" = "$(printf '%s\n' "${expected[@]}")" ] ||
  fail "screens out of order:"$'\n'"$seen"
! grep -q "Grandmas Hit! HP Left: 0$" "$WORK/log.txt" || fail "the grannies' base fell"
! grep -qE "can't be opened|^Progress cannot be saved" "$WORK/err.txt" || fail "a save failed"
# Keys the game saw: pad buttons (195..208) and what they stand in for
# (1 left click, 9 Tab); nothing else.
! grep -E "^Frame [0-9]+: key ([02-8]|1[0-9]|[2-9][0-9]|1[0-8][0-9]|19[0-4]|209|2[1-9][0-9]) " \
  "$WORK/log.txt" || fail "a key the pad does not give"
grep -qE "^Frame [0-9]+: key 197 down" "$WORK/log.txt" || fail "X was never seen"
# The stick steered the cursor: on PLAY's frame it is on PLAY (view -450, -220).
play=$(grep -m2 -E "^Frame [0-9]+: key 1 down" "$WORK/log.txt" | tail -1 | sed -E 's/^Frame ([0-9]+):.*/\1/')
grep -qx "Frame $play: cursor -450 -220" "$WORK/log.txt" || fail "the cursor is not on PLAY at its click"

profile="$VEXMIRE_PROFILE_DIR/playerdata1.txt"
grep -q $'^Tutorial_Complete: 1\r$' "$profile" || fail "tutorial not complete in the profile"
grep -q $'^Levels_Complete: 1\r$' "$profile" || fail "level 1 not complete in the profile"
stars=$(sed -n 's/^Level_Stars: \([0-9]*\) .*/\1/p' "$profile")
[ -n "$stars" ] && [ "$stars" -gt 0 ] || fail "no stars for level 1: $(grep Level_Stars "$profile")"

# The level-1 button's stars, grey before the win, lit after it.
crop_diff() {
  convert "$1" -crop "$3" +repage "$WORK/crop-a.png"
  convert "$2" -crop "$3" +repage "$WORK/crop-b.png"
  compare -metric AE -fuzz 10% "$WORK/crop-a.png" "$WORK/crop-b.png" null: 2>&1 | cut -d' ' -f1 || true
}
before="$WORK/f$BEFORE.png" after="$WORK/f$((FRAMES - 20)).png"
[ "$(crop_diff "$before" "$after" "110x45+170+155")" -gt 500 ] || fail "the level-1 button shows no new stars"
echo "ok: splash to a won level 1 and back, by pad ($stars stars)"
