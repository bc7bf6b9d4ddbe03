#!/usr/bin/env bash
# The built-in player through the real executable:
# - level 1 played by the balanced strategy without a window is won, and
#   the stars it reports are the ones saved in the open profile;
# - the same level, seed and strategy give the same game drawn in a window
#   (drawing only the frame shot) as without one: the same key changes at
#   the same frames and the same result, over a short stretch.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

"$VEXMIRE_BIN" --headless --seed 7 --start 1 --autoplay balanced --profile 1 --frames 100000 \
  >"$WORK/win.txt" 2>&1 || fail "headless run: exit status $?: $(tail -3 "$WORK/win.txt")"
result=$(grep "^Autoplay result: " "$WORK/win.txt") || fail "no result: $(tail -3 "$WORK/win.txt")"
echo "$result"
[[ "$result" == *" outcome=victory "* ]] || fail "level 1 not won: $result"
stars=$(sed -n 's/.* stars=\([0-9]*\) .*/\1/p' <<<"$result")
[ "$stars" -ge 1 ] && [ "$stars" -le 3 ] || fail "stars: $stars"
profile="$VEXMIRE_PROFILE_DIR/Vexmire!/playerdata1.txt"
[ -f "$profile" ] || profile=$(find "$VEXMIRE_PROFILE_DIR" -name playerdata1.txt | head -1)
[ -f "$profile" ] || fail "no profile written"
tr -d '\r' <"$profile" | grep -qx "Levels_Complete: 1" || fail "profile: $(cat "$profile")"
saved=$(tr -d '\r' <"$profile" | sed -n 's/^Level_Stars: \([0-9]*\).*/\1/p')
[ "$saved" = "$stars" ] || fail "profile has $saved stars for level 1, the run reported $stars"
grep -qE "can't be opened|^Progress cannot be saved" "$WORK/win.txt" && fail "the profile was not saved"

# Drawn and headless: the same game.
frames=1500
common=(--fixed-step --seed 21 --start 2 --autoplay balanced --frames "$frames" --trace-input)
"$VEXMIRE_BIN" --headless "${common[@]}" >"$WORK/headless.txt" 2>&1 ||
  fail "headless stretch: exit status $?"
run_game --windowed --draw-only-screenshots "${common[@]}" \
  --screenshot "$((frames - 1)):$WORK/drawn.png" >"$WORK/drawn.txt" 2>&1 ||
  fail "drawn stretch: exit status $?: $(tail -3 "$WORK/drawn.txt")"
game_lines() { grep -E "^(Frame|Autoplay|Kids|Grandmas|Frames)" "$1"; }
grep -q "key [0-9]* down" "$WORK/headless.txt" || fail "the player pressed nothing"
diff <(game_lines "$WORK/headless.txt") <(game_lines "$WORK/drawn.txt") >&2 ||
  fail "the drawn run differs from the headless one"
[ -s "$WORK/drawn.png" ] || fail "no screenshot of the drawn run"
b=$(brightness "$WORK/drawn.png")
less_than 0.2 "$b" || fail "drawn frame too dark ($b)"
echo ok
