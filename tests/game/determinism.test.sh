#!/usr/bin/env bash
# The same script and seed give the same run, frame for frame: identical
# console output and identical screenshots.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
# wander, click on the splash, skip it with Space, quit from the menu
5 mouse 100 100
9 mouse 1199 599
10 click
20 key 32 down
60 key 32 up
62 mouse 600 300
89 mouse 1050 520
90 click
99 mouse 450 450
100 click
SCRIPT
shots=(3 15 30 61 64 80 92)
for run in a b; do
  args=()
  for s in "${shots[@]}"; do args+=(--screenshot "$s:$WORK/$run-$s.png"); done
  run_game --windowed --fixed-step --seed 1234 --frames 140 --script "$WORK/script.txt" \
    --log "$WORK/$run.txt" "${args[@]}" >/dev/null 2>&1 || fail "run $run failed"
done
cmp "$WORK/a.txt" "$WORK/b.txt" || fail "console output differs"
grep -qx "Frames run: 103" "$WORK/a.txt" || fail "unexpected run: $(tail -1 "$WORK/a.txt")"
for s in "${shots[@]}"; do
  [ -s "$WORK/a-$s.png" ] || fail "no screenshot of frame $s"
  cmp -s "$WORK/a-$s.png" "$WORK/b-$s.png" || fail "screenshot of frame $s differs"
done
# The screenshots show a changing run, not one still picture.
cmp -s "$WORK/a-3.png" "$WORK/a-30.png" && fail "frames 3 and 30 are identical"
echo ok
