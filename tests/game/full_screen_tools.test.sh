#!/usr/bin/env bash
# The developer tools in full screen on a 1920 x 1080 display of its own,
# where the game's 1200 x 600 picture shows at 1.6 between 60-pixel bars:
# - a screenshot of a run that draws only that frame is the same picture,
#   pixel for pixel, as the one of a run that draws every frame, and the
#   picture inside its bars, scaled to 1200 x 600, matches the windowed
#   run's screenshot of the same frame (text is drawn at the shown size, so
#   they differ only a little);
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

"$VEXMIRE_BIN" --fixed-step --seed 7 --start 7 --autoplay balanced --frames 100000 \
  --draw-only-screenshots --screenshot "600:$WORK/battle.png" >"$WORK/auto.txt" 2>&1 ||
  fail "autoplay run: exit status $?: $(tail -3 "$WORK/auto.txt")"
[ "$(identify -format '%wx%h' "$WORK/battle.png")" = 1920x1080 ] || fail "autoplay not in full screen"
result=$(grep "^Autoplay result: " "$WORK/auto.txt") || fail "no result: $(tail -3 "$WORK/auto.txt")"
echo "$result"
[[ "$result" == *" outcome=victory "* ]] || fail "level 7 not won in full screen: $result"
echo ok
