#!/usr/bin/env bash
# Every battle, the tutorial included, opens straight from the driver and
# runs at double speed without an error; a screenshot of each shows its map
# (set VEXMIRE_KEEP_SHOTS to a folder to keep them). The long stretches of
# game time run in-process (level_screens_test); here each level runs a
# hundred-odd frames, two at a time.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

frames=120
cat > "$WORK/script.txt" <<'SCRIPT'
# double speed, the pointer resting mid-screen
1 mouse 600 250
2 key 9 down
3 key 9 up
SCRIPT

run_level() {
  local n=$1 status=0
  run_game --windowed --draw-only-screenshots --fixed-step --seed "$((100 + n))" --start "$n" \
    --frames "$frames" \
    --script "$WORK/script.txt" --screenshot "$((frames - 1)):$WORK/level$n.png" \
    --log "$WORK/log$n.txt" >/dev/null 2>"$WORK/err$n.txt" || status=$?
  echo "$status" > "$WORK/status$n"
}

for pair in "0 1" "2 3" "4 5" "6 7" "8 9" "10"; do
  for n in $pair; do run_level "$n" & done
  wait
done

if [ -n "${VEXMIRE_KEEP_SHOTS:-}" ]; then
  mkdir -p "$VEXMIRE_KEEP_SHOTS"
  cp "$WORK"/level*.png "$WORK"/log*.txt "$VEXMIRE_KEEP_SHOTS"/ 2>/dev/null || true
fi
for n in $(seq 0 10); do
  [ "$(cat "$WORK/status$n")" = 0 ] || fail "level $n: exit status $(cat "$WORK/status$n"): $(tail -3 "$WORK/err$n.txt")"
  grep -qx "Frames run: $frames" "$WORK/log$n.txt" || fail "level $n ended early: $(tail -2 "$WORK/log$n.txt")"
  grep -q "QN_\|CHECK_GL_ERROR\|out_of_range\|terminate" "$WORK/log$n.txt" "$WORK/err$n.txt" &&
    fail "level $n: error reported"
  [ -s "$WORK/level$n.png" ] || fail "level $n: no screenshot"
  # A map on grass, not a black or empty screen.
  b=$(brightness "$WORK/level$n.png")
  less_than 0.2 "$b" || fail "level $n: screen too dark ($b)"
done
echo ok
