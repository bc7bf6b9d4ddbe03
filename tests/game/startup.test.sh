#!/usr/bin/env bash
# Start-up: the first splash fades in from black, Escape skips to the main
# menu, its quit button and the question's yes reach the quit state and the
# program ends cleanly.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
40 key 27 down
41 key 27 up
69 mouse 1050 520
70 click
79 mouse 450 450
80 click
SCRIPT
status=0
run_game --windowed --fixed-step --seed 7 --frames 200 --script "$WORK/script.txt" \
  --screenshot 0:"$WORK/f0.png" --screenshot 12:"$WORK/f12.png" \
  --screenshot 24:"$WORK/f24.png" --screenshot 60:"$WORK/f60.png" \
  --log "$WORK/log.txt" >/dev/null 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"

for f in f0 f12 f24 f60; do
  [ -s "$WORK/$f.png" ] || fail "screenshot $f missing"
  [ "$(identify -format '%wx%h' "$WORK/$f.png")" = "1200x600" ] || fail "$f is not 1200x600"
done
b0=$(brightness "$WORK/f0.png")
b12=$(brightness "$WORK/f12.png")
b24=$(brightness "$WORK/f24.png")
echo "brightness: frame 0 $b0, frame 12 $b12, frame 24 $b24"
less_than "$b0" 0.08 || fail "frame 0 is not black ($b0)"
less_than "$(awk -v a="$b0" 'BEGIN { print a + 0.05 }')" "$b12" || fail "no fade-in by frame 12"
less_than "$b12" "$b24" || fail "still darkening at frame 24"

grep -qx "Quorin Engine version: 3.05" "$WORK/log.txt" || fail "no engine banner"
# Quit and yes on the main menu end the run well before the 200-frame limit.
frames=$(sed -n 's/^Frames run: //p' "$WORK/log.txt")
[ -n "$frames" ] && [ "$frames" -lt 90 ] || fail "did not quit from the main menu (frames: $frames)"
echo "ok: quit after $frames frames"
