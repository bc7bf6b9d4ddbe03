#!/usr/bin/env bash
# The tutorial from page 1 to level 1, as a new player meets it: profile 1
# chosen in the player select, Space in the level select, six pages clicked
# away, a shooter sent with its button, a page clicked, a tower built on
# the build spot, the last three pages clicked, and the fade into level 1
# with the tutorial marked complete in the saved profile.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

mkdir -p "$VEXMIRE_PROFILE_DIR"
printf '%s\r\n' "Stars_Collected: 0" "Stars_Awarded: 0" "Levels_Complete: 0" \
  "Tutorial_Complete: 0" "Level_Stars: 0 0 0 0 0 0 0 0 0 0 " "Money_Rate_Upgrade: 0" \
  "Shooter_Upgrade: 0" "Tank_Upgrade: 0" "Speed_Upgrade: 0" "Saboteur_Upgrade: 0" \
  "Slow_Upgrade: 0" "Bruiser_Upgrade: 0" "Stun_Upgrade: 0" "Heal_Upgrade: 0" \
  "Buff_Upgrade: 0" > "$VEXMIRE_PROFILE_DIR/playerdata1.txt"

# Level 0 is up (after the level select's fade) by frame B; the guide's
# steps count from there. Client pixel (x + 600, 300 - y) is view (x, y):
# the shooter button is at view (-300, -230), the build spot shows at about
# (-100, 75) and its cookie oven choice 15 left of it and 30 above.
B=130
at() { echo "$((B + $1)) ${*:2}"; }
{
  echo "30 key 0x31 down"
  echo "31 key 0x31 up"
  echo "60 key 0x20 down"
  echo "61 key 0x20 up"
  at 20 mouse 800 100
  for f in 30 40 50 60 70 80; do at $f click; done  # pages 1 to 6
  at 230 mouse 300 530                               # page 7: the shooter
  at 240 click
  at 250 mouse 800 100
  at 260 click                                       # page 8
  at 270 mouse 500 225                               # page 9: the build spot
  at 280 click
  at 290 mouse 485 195                               # the cookie oven
  at 300 click
  at 310 mouse 800 100
  for f in 320 330 340; do at $f click; done         # pages 10 to 12
} > "$WORK/script.txt"

status=0
run_game --windowed --fixed-step --draw-only-screenshots --seed 5 --start 12 --frames $((B + 420)) \
  --script "$WORK/script.txt" \
  --screenshot $((B + 100)):"$WORK/tut_page7.png" --screenshot $((B + 295)):"$WORK/tut_ring.png" \
  --screenshot $((B + 315)):"$WORK/tut_page10.png" --screenshot $((B + 410)):"$WORK/tut_level1.png" \
  --log "$WORK/log.txt" >/dev/null 2>"$WORK/err.txt" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
if [ -n "${TUTORIAL_SHOTS:-}" ]; then cp "$WORK"/tut_*.png "$WORK/log.txt" "$TUTORIAL_SHOTS"/; fi

grep -qx "Loading level 0" "$WORK/log.txt" || fail "the tutorial was not started"
! grep -qE "can't be opened|^Progress cannot be saved" "$WORK/err.txt" || fail "a save failed"
file="$VEXMIRE_PROFILE_DIR/playerdata1.txt"
[ "$(sed -n 4p "$file")" = $'Tutorial_Complete: 1\r' ] || fail "tutorial not marked complete"
[ "$(wc -l < "$file")" -eq 15 ] || fail "profile file is not fifteen lines"
for f in tut_page7 tut_ring tut_page10 tut_level1; do
  [ "$(identify -format '%wx%h' "$WORK/$f.png")" = "1200x600" ] || fail "$f screenshot"
done
# A page is a light card in the upper left; level 1 has grass there.
card() { convert "$1" -crop 300x120+120+60 -colorspace gray -format "%[fx:mean]" info:; }
less_than 0.78 "$(card "$WORK/tut_page10.png")" || fail "no page shown on page 10"
less_than "$(card "$WORK/tut_level1.png")" 0.72 || fail "a page is still shown in level 1"
echo "ok: tutorial completed into level 1"
