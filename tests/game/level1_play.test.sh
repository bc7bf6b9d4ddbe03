#!/usr/bin/env bash
# Level 1 played through the real executable: a shooter sent by its key and
# a tank by a click, a tower bought on the first build spot, a level-up,
# the pause key and back, double speed by Tab, then the kids' base taken
# down with the developer key, the victory saved to the profile. Screenshots
# show each step as a player sees it; set VEXMIRE_KEEP_SHOTS to a folder to
# keep them.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

# View units to window pixels: px = x + 600, py = 300 - y. With the camera
# at rest on level 1 the first build spot's plate shows at (-350, -100) and
# its single-target choice at (-365, -95). From frame 90 the pointer rests
# on the bottom edge, which pans the view down the road to the walkers.
{
  cat <<'SCRIPT'
5 key 73 down
6 key 73 up
10 key 49 down
11 key 49 up
15 mouse 375 530
16 click
30 key 73 down
31 key 73 up
40 mouse 250 400
41 click
50 mouse 235 395
51 click
60 key 73 down
61 key 73 up
70 mouse 90 545
71 click
90 mouse 700 595
100 key 9 down
101 key 9 up
120 key 80 down
121 key 80 up
125 key 80 down
126 key 80 up
SCRIPT
  # Twenty hits on the kids' base, one every other frame.
  for i in $(seq 0 19); do
    echo "$((150 + 2 * i)) key 85 down"
    echo "$((151 + 2 * i)) key 85 up"
  done
} > "$WORK/script.txt"

shots=(38 45 56 80 95 130 188)
args=()
for s in "${shots[@]}"; do args+=(--screenshot "$s:$WORK/f$s.png"); done
status=0
run_game --windowed --draw-only-screenshots --fixed-step --seed 11 --profile 1 --start 1 --frames 260 --dev-keys \
  --script "$WORK/script.txt" --log "$WORK/log.txt" "${args[@]}" >/dev/null 2>&1 || status=$?
if [ -n "${VEXMIRE_KEEP_SHOTS:-}" ]; then
  mkdir -p "$VEXMIRE_KEEP_SHOTS"
  cp "$WORK"/f*.png "$WORK/log.txt" "$VEXMIRE_KEEP_SHOTS"/ 2>/dev/null || true
fi
[ "$status" -eq 0 ] || fail "exit status $status"
for s in "${shots[@]}"; do [ -s "$WORK/f$s.png" ] || fail "no screenshot of frame $s"; done

# Pixels that differ between two frames inside a view-unit box
# (x0 y0 x1 y1, y up).
changed() {
  local a=$1 b=$2 x0=$3 y0=$4 x1=$5 y1=$6
  local geo="$((x1 - x0))x$((y1 - y0))+$((x0 + 600))+$((300 - y1))"
  compare -metric AE -fuzz 10% <(convert "$a" -crop "$geo" png:-) \
    <(convert "$b" -crop "$geo" png:-) null: 2>&1 | cut -d' ' -f1
}
more_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# The ring opens over the build spot, and a tower stands there afterwards.
more_than "$(changed "$WORK/f38.png" "$WORK/f45.png" -400 -120 -300 -70)" 200 ||
  fail "the build spot's ring did not open"
more_than "$(changed "$WORK/f38.png" "$WORK/f80.png" -390 -122 -310 -60)" 200 ||
  fail "no tower on the build spot"
# The level-up button turns from offered to locked once taken.
more_than "$(changed "$WORK/f56.png" "$WORK/f80.png" -545 -265 -475 -225)" 200 ||
  fail "the level-up button did not change"
# The speed button shows its double-speed picture after Tab.
more_than "$(changed "$WORK/f95.png" "$WORK/f130.png" 445 225 495 275)" 200 ||
  fail "the speed button did not change"

grep -q "^Kids Hit! HP Left: 19$" "$WORK/log.txt" || fail "the developer key hit nothing"
grep -q "^Kids Hit! HP Left: 0$" "$WORK/log.txt" || fail "the kids' base did not fall"
grep -q "QN_\|CHECK_GL_ERROR\|out_of_range" "$WORK/log.txt" && fail "error in the log"
# The victory is saved: level 1 complete, its three stars (all 20 of the
# grannies' hit points left) in the profile file.
profile="$VEXMIRE_PROFILE_DIR/playerdata1.txt"
grep -q $'^Levels_Complete: 1\r$' "$profile" || fail "level 1 not complete in the profile"
grep -q $'^Level_Stars: 3 ' "$profile" || fail "no three stars for level 1: $(grep Level_Stars "$profile")"
grep -q $'^Stars_Collected: 3\r$' "$profile" || fail "stars not collected: $(grep Stars_Collected "$profile")"
frames=$(sed -n 's/^Frames run: //p' "$WORK/log.txt")
[ "$frames" = 260 ] || fail "the run ended early (frames: $frames)"
echo ok
