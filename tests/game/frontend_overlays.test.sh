#!/usr/bin/env bash
# Overlays over a real level: pause (the quit question and its no, restart,
# quit to the level select), the victory panel's next level, and the defeat
# panel, with screenshots of each.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"
FRONTEND_DRAW_ONLY=1
source "$(dirname "${BASH_SOURCE[0]}")/frontend_lib.sh"
P="$VEXMIRE_PROFILE_DIR"

# n taps of key $2 from frame $1, one every two frames.
taps() {
  local f=$1 key=$2 n=$3
  for ((i = 0; i < n; i++)); do echo "$((f + 2 * i)) key $key down"; echo "$((f + 2 * i + 1)) key $key up"; done
}
# The developer keys below need the developer option.
DEV=--dev-keys
U=85       # a developer hit on the kids' base
COMMA=188  # a developer hit on the grannies' base
P_KEY=80

# From the player select: profile 1, then at once level 1 by its key (a
# fade); the level is on screen from about frame 60.
to_level_1() { tap 3 0x31; tap 8 0x31; }

# --- Pause: quit question and no, restart, quit and yes -------------------
# Two hits on the kids' base before the restart and one after: a restarted
# level starts again from full health.
run pause 300 "$(taps 30 $U 2; tap 40 $P_KEY; click_at 60 0 -190; click_at 80 100 -50; \
  click_at 100 100 -90; taps 165 $U 1; tap 175 $P_KEY; click_at 190 0 -190; \
  click_at 205 -100 -50; tap 285 8)" \
  --start 1 $DEV --screenshot 55:"$WORK/pause.png" --screenshot 75:"$WORK/pause-question.png" \
  --screenshot 95:"$WORK/pause-after-no.png" --screenshot 170:"$WORK/level1-restarted.png"
[ "$(count_lines pause "Kids Hit! HP Left: 19")" -eq 2 ] || fail "pause: restart did not start level 1 afresh"
has_line pause "Kids Hit! HP Left: 18"
has_line pause "Going to player select"  # quit and yes led to the level select
b_pause=$(brightness "$WORK/pause.png")
b_after=$(brightness "$WORK/pause-after-no.png")
awk -v a="$b_pause" -v b="$b_after" 'BEGIN { d = a - b; exit !(d < 0.01 && d > -0.01) }' \
  || fail "no does not restore the pause menu ($b_pause vs $b_after)"

# --- Victory: stars, then the next level -----------------------------------
run victory 225 "$(to_level_1; taps 65 $U 20; click_at 120 0 -200; taps 178 $U 20)" \
  --start 12 $DEV --screenshot 112:"$WORK/victory-panel.png"
has_line victory "Loading level 1"
[ "$(count_lines victory "Kids Hit! HP Left: 0")" -eq 2 ] || fail "victory: two wins expected"
# The second win was level 2's: the profile says so.
grep -q "^Levels_Complete: 2"$'\r'"$" "$P/playerdata1.txt" || fail "victory: level 2 not recorded"
grep -q "^Level_Stars: 3 3 0 0 0 0 0 0 0 0 "$'\r'"$" "$P/playerdata1.txt" \
  || fail "victory: stars not recorded: $(sed -n 5p "$P/playerdata1.txt")"

# --- Defeat: the panel, then the level select -----------------------------
run defeat 130 "$(taps 5 $COMMA 20; click_at 60 -100 -125; tap 120 8)" \
  --start 1 $DEV --screenshot 52:"$WORK/defeat-panel.png"
has_line defeat "Grandmas Hit! HP Left: 0"
has_line defeat "Going to player select"

# --- Defeat under a held mouse button: its release is no click -------------
# The button goes down on the battle, over where the panel's level-select
# button will open, and comes up on the panel: the panel stays.
run held 130 "$(taps 5 $COMMA 19; echo 44 mouse 500 425; echo 45 key 1 down; tap 47 $COMMA; \
  echo 60 key 1 up)" --start 1 $DEV --trace-input
has_line held "Grandmas Hit! HP Left: 0"
! grep -q "screen Level Select" "$WORK/held.log" || fail "held: a release begun on the battle left the panel"

# --- Defeat, then play again: level 1 afresh, lost again --------------------
run again 200 "$(taps 5 $COMMA 20; click_at 60 0 -125; taps 140 $COMMA 1)" --start 1 $DEV
[ "$(count_lines again "Grandmas Hit! HP Left: 19")" -eq 2 ] \
  || fail "again: play again after the defeat did not start level 1 afresh"

# --- Without the developer option the keys do nothing ---------------------
run nodev 80 "$(taps 5 $U 20; taps 50 $COMMA 1)" --start 1
lacks_line nodev "Kids Hit! HP Left: 19"
lacks_line nodev "Grandmas Hit! HP Left: 19"

# --- The paused battle stands still: two frames a second apart match -------
# Two grannies on the road when the pause comes; every frame drawn, as walk
# cycles step in the drawing.
FRONTEND_DRAW_ONLY= run frozen 220 "$(echo 10 mouse 300 100; tap 12 73; tap 20 0x31; tap 40 0x32; \
  tap 100 $P_KEY)" --start 1 $DEV \
  --screenshot 140:"$WORK/paused-a.png" --screenshot 200:"$WORK/paused-b.png"
[ "$(compare -metric AE "$WORK/paused-a.png" "$WORK/paused-b.png" null: 2>&1)" = 0 ] \
  || fail "frozen: the paused battle moved"
echo ok
