#!/usr/bin/env bash
# The developer tools in full screen on a 1920 x 1080 display of its own,
# where the game's 1200 x 600 picture shows at 1.6 between 60-pixel bars:
# - a screenshot of a run that draws only that frame is the same picture,
#   pixel for pixel, as the one of a run that draws every frame, and the
#   picture inside its bars, scaled to 1200 x 600, matches the windowed
#   run's screenshot of the same frame (text is drawn at the shown size, so
#   they differ only a little);
# - a driver script's mouse lines and the driver's pad put the game's cursor
#   on the same view pixels, frame for frame, as in a 1200 x 600 window;
# - the built-in player, whose clicks go through the letterbox as every
#   tool's do, wins level 7 as it does in a window.
set -euo pipefail
if [ -z "${VEXMIRE_OWN_DISPLAY:-}" ]; then
  exec env VEXMIRE_OWN_DISPLAY=1 xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0"
fi
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

shot=40
common=(--fixed-step --seed 3 --start 7 --frames $((shot + 1)))
"$VEXMIRE_BIN" "${common[@]}" --draw-only-screenshots --screenshot "$shot:$WORK/only.png" \
  >"$WORK/only.txt" 2>&1 || fail "draw-only run: exit status $?: $(tail -3 "$WORK/only.txt")"
"$VEXMIRE_BIN" "${common[@]}" --screenshot "$shot:$WORK/every.png" \
  >"$WORK/every.txt" 2>&1 || fail "drawn run: exit status $?: $(tail -3 "$WORK/every.txt")"
"$VEXMIRE_BIN" "${common[@]}" --windowed --screenshot "$shot:$WORK/window.png" \
  >"$WORK/window.txt" 2>&1 || fail "windowed run: exit status $?: $(tail -3 "$WORK/window.txt")"
for f in only every; do
  size=$(identify -format '%wx%h' "$WORK/$f.png")
  [ "$size" = 1920x1080 ] || fail "$f.png is $size, not full screen"
done
differ=$(compare -metric AE "$WORK/only.png" "$WORK/every.png" null: 2>&1 || true)
echo "draw-only against every frame drawn: $differ pixels differ"
[ "$differ" = 0 ] || fail "the draw-only screenshot differs in $differ pixels"
convert "$WORK/only.png" -crop 1920x960+0+60 +repage -filter Triangle -resize 1200x600 \
  "$WORK/scaled.png"
rmse=$(compare -metric RMSE "$WORK/scaled.png" "$WORK/window.png" null: 2>&1 |
  sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' || true)
echo "full screen scaled to 1200 x 600 against the window: RMSE $rmse"
less_than "$rmse" 0.06 || fail "the full-screen picture does not match the window's (RMSE $rmse)"

cat >"$WORK/pointer.script" <<'EOF'
0 mouse 600 300
10 pad leftx 32767
40 pad leftx 0
50 mouse 90 545
60 pad lefty -32768
75 pad lefty 0
80 pad leftx -20000
100 pad leftx 0
110 mouse 1199 599
EOF
pointer=(--fixed-step --start 1 --frames 120 --trace-cursor 1 --draw-only-screenshots
  --script "$WORK/pointer.script")
"$VEXMIRE_BIN" "${pointer[@]}" >"$WORK/fs_pointer.txt" 2>&1 ||
  fail "full-screen pointer run: exit status $?: $(tail -3 "$WORK/fs_pointer.txt")"
"$VEXMIRE_BIN" "${pointer[@]}" --windowed >"$WORK/win_pointer.txt" 2>&1 ||
  fail "windowed pointer run: exit status $?: $(tail -3 "$WORK/win_pointer.txt")"
cursor_lines() { grep -E "^Frame [0-9]*: cursor " "$1"; }
grep -qx "Frame 35: cursor 250 0" "$WORK/win_pointer.txt" ||
  fail "the pad did not steer: $(grep "^Frame 35: cursor" "$WORK/win_pointer.txt")"
diff <(cursor_lines "$WORK/win_pointer.txt") <(cursor_lines "$WORK/fs_pointer.txt") >&2 ||
  fail "the script's cursor in full screen differs from the window's"

"$VEXMIRE_BIN" --fixed-step --seed 7 --start 7 --autoplay balanced --frames 100000 \
  --draw-only-screenshots --screenshot "600:$WORK/battle.png" >"$WORK/auto.txt" 2>&1 ||
  fail "autoplay run: exit status $?: $(tail -3 "$WORK/auto.txt")"
[ "$(identify -format '%wx%h' "$WORK/battle.png")" = 1920x1080 ] || fail "autoplay not in full screen"
result=$(grep "^Autoplay result: " "$WORK/auto.txt") || fail "no result: $(tail -3 "$WORK/auto.txt")"
echo "$result"
[[ "$result" == *" outcome=victory "* ]] || fail "level 7 not won in full screen: $result"
echo ok
