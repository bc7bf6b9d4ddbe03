#!/usr/bin/env bash
# A new player's way by mouse alone, in one run: the first splash clicked
# away, PLAY on the main menu, a new profile in slot 1, the level-1 button
# (the tutorial, as the tutorial is not done), the tutorial's pages, shooter
# and tower clicked through into level 1, level 1 won at double speed by
# sending grannies with their buttons, and the victory panel's level-select
# button back to the level select, where level 1 now shows its stars. Set
# JOURNEY_SHOTS to a folder to keep the screenshots and the log.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

# Script lines in view units (x right, y up, origin at the centre): window
# pixel (x + 600, 300 - y).
point() { echo "$1 mouse $(($2 + 600)) $((300 - $3))"; }
click_at() {
  point $(($1 - 1)) "$2" "$3"
  echo "$1 click"
}

LEVEL1=660      # level 1 is up (after the tutorial's fade) by frame 635
LAST_SEND=6710  # the kids' base falls at about frame 6490
BACK=6760       # the victory panel's level-select button
FRAMES=7000
{
  click_at 20 0 0              # the first splash
  click_at 60 -450 -220        # PLAY
  click_at 100 -350 -100       # slot 1: a new profile
  click_at 170 -375 161        # the level-1 button: the tutorial
  # The tutorial's steps, from level 0's start at about frame 225 (as in
  # tutorial.test.sh): six pages, the shooter, a page, the build spot and
  # its cookie oven, the last three pages.
  B=240
  at() { echo "$((B + $1)) ${*:2}"; }
  at 20 mouse 800 100
  for f in 30 40 50 60 70 80; do at $f click; done
  at 230 mouse 300 530
  at 240 click
  at 250 mouse 800 100
  at 260 click
  at 270 mouse 500 225
  at 280 click
  at 290 mouse 485 195
  at 300 click
  at 310 mouse 800 100
  for f in 320 330 340; do at $f click; done
  # Level 1: double speed, then two shooters and a tank in turn, one try
  # every 40 frames (a try without the money does nothing), and a try at
  # the level-up button; the cursor rests mid-field between tries.
  click_at $LEVEL1 470 250
  k=0
  for ((f = LEVEL1 + 20; f <= LAST_SEND; f += 40)); do
    if ((k++ % 3 < 2)); then click_at $f -300 -230; else click_at $f -225 -230; fi
    click_at $((f + 6)) -510 -245
    point $((f + 8)) 0 60
  done
  click_at $BACK -100 -100
} > "$WORK/script.txt"

shots=(150 $((BACK - 10)) $((FRAMES - 20)))
args=()
for s in "${shots[@]}"; do args+=(--screenshot "$s:$WORK/f$s.png"); done
status=0
run_game --windowed --fixed-step --draw-only-screenshots --seed 5 --frames $FRAMES --trace-input \
  --script "$WORK/script.txt" --log "$WORK/log.txt" "${args[@]}" >/dev/null 2>"$WORK/err.txt" || status=$?
if [ -n "${JOURNEY_SHOTS:-}" ]; then
  mkdir -p "$JOURNEY_SHOTS"
  cp "$WORK"/f*.png "$WORK/log.txt" "$JOURNEY_SHOTS"/ 2>/dev/null || true
fi
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$WORK/err.txt")"
for s in "${shots[@]}"; do [ -s "$WORK/f$s.png" ] || fail "no screenshot of frame $s"; done
[ "$(sed -n 's/^Frames run: //p' "$WORK/log.txt")" = $FRAMES ] || fail "the run ended early"

# The screens in the order the player meets them, with the new profile made
# and the kids' base taken down on the way; the mouse's button is the only
# key the game saw.
expected=("screen Splash 1" "screen Main Menu" "screen Player Select" "file does not exist"
  "screen Level Select" "screen Level 0" "screen Level 1" "Kids Hit! HP Left: 0"
  "screen Level Select")
seen=$(sed -E 's/^Frame [0-9]+: //' "$WORK/log.txt" | grep -xF -f <(printf '%s\n' "${expected[@]}"))
[ "$seen" = "$(printf '%s\n' "${expected[@]}")" ] ||
  fail "screens out of order:"$'\n'"$seen"
! grep -E "^Frame [0-9]+: key ([02-9]|[1-9][0-9]+) " "$WORK/log.txt" || fail "a key other than the mouse button"
! grep -q "Grandmas Hit! HP Left: 0$" "$WORK/log.txt" || fail "the grannies' base fell"
! grep -qE "can't be opened|^Progress cannot be saved" "$WORK/err.txt" || fail "a save failed"

# The win is saved: level 1 complete, with stars.
profile="$VEXMIRE_PROFILE_DIR/playerdata1.txt"
grep -q $'^Tutorial_Complete: 1\r$' "$profile" || fail "tutorial not complete in the profile"
grep -q $'^Levels_Complete: 1\r$' "$profile" || fail "level 1 not complete in the profile"
stars=$(sed -n 's/^Level_Stars: \([0-9]*\) .*/\1/p' "$profile")
[ -n "$stars" ] && [ "$stars" -gt 0 ] || fail "no stars for level 1: $(grep Level_Stars "$profile")"

# The level-1 button's stars, grey before the win, lit after it (the button
# at view (-375, 162); its row of stars in its lower part).
before="$WORK/f150.png" after="$WORK/f$((FRAMES - 20)).png"
star_row="110x45+170+155"
crop_diff() {
  convert "$1" -crop "$3" +repage "$WORK/crop-a.png"
  convert "$2" -crop "$3" +repage "$WORK/crop-b.png"
  compare -metric AE -fuzz 10% "$WORK/crop-a.png" "$WORK/crop-b.png" null: 2>&1 | cut -d' ' -f1 || true
}
[ "$(crop_diff "$before" "$after" "$star_row")" -gt 500 ] || fail "the level-1 button shows no new stars"
# Level 3 stays locked: the same level select as before.
[ "$(crop_diff "$before" "$after" "130x190+530+42")" -lt 300 ] || fail "level 3's button changed"
echo "ok: splash to a won level 1 and back, by mouse ($stars stars)"
